# shellcheck shell=bash
# SPDX-FileCopyrightText: 2026 Tessavorn contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the Windows tests: Windows programs under Wine (64-bit only, as
# Debian's wine64 runs them), each test run in a Wine prefix, an Xvfb server
# and an openbox of its own, all ended and removed when the script exits.
# It sources the display tests' driver (../display.sh), which starts the X
# server and the window manager here as for the display tests, and whose
# user's steps and chart comparisons work on Wine's windows as on Qt's.
#
#   wine_require TOOL...   exits 77 (skipped) unless wine64 and the named
#                          tools are installed
#   wine_start [--dpi N] [--screen WxH] [--locale LOCALE]
#                          the prefix, the display and the window manager;
#                          N dots per inch (Windows' display scale: 96 is
#                          100 %, 192 is 200 %), a screen of 1280x1024 at 96
#                          dpi, as much larger as the scale, unless WxH;
#                          Windows' language and region from the glibc
#                          LOCALE (de_DE.UTF-8), else C.UTF-8, which Wine
#                          takes for US English; sets DISPLAY, WINEPREFIX
#                          and the screen's size, screen_w and screen_h
#   wine_locale LOCALE     the language and region of the programs started
#                          from here on
#   wine EXE ARGS...       runs a Windows program and waits for its end; run
#                          every Windows program through it, so that it
#                          gets the run's locale
#   wine_program EXE       the program that display.sh's start_app starts
#   wine_wait [SECONDS]    waits until every program of the prefix has ended
#   wine_env NAME          an environment variable as Windows programs see it
#   windows_path PATH      the Windows name of a Linux path (Z:\...)
#   linux_path WINPATH     the Linux path of a Windows one (C:\... lies in
#                          the prefix)
#   wine_on_exit COMMAND   a step of the script's own to run at exit, before
#                          the harness ends Wine, the window manager and the
#                          X server (the harness owns the EXIT trap)
#
# fail and say come from display.sh, as for the display tests.
#
# A script started from a test that has started Wine (a script run by
# another, such as the window checks run by installer.sh) shares its prefix,
# display and window manager when it asks for the same scale and screen and
# for the same locale or none: the programs it runs see what the first one
# installed. Otherwise it gets its own.
#
# The prefix: Windows 10 (Wine reports Windows 7 unless told), neither Mono
# nor Gecko (Wine would offer to download them), no menu entries or file
# types on the Linux desktop for what installers create, a home folder of its
# own, so that Wine's links to the user's folders point into the run's
# folder, and Verdana, which Windows has and Wine does not, replaced by the
# face fontconfig draws for Verdana on Linux (DejaVu Sans on Debian), so that
# labels are drawn by the face the Linux build draws them with.

. "$(dirname "${BASH_SOURCE[0]}")/../display/display.sh"

wine64=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)

# The font Windows programs ask for and Wine lacks.
readonly wine_replaced_font=Verdana
readonly wine_base_dpi=96 wine_base_screen_w=1280 wine_base_screen_h=1024

# Most callers need no tool beyond those it checks always.
# shellcheck disable=SC2120
wine_require() {
    local tool
    if [ ! -x "$wine64" ] || [ ! -x "$wineserver" ]; then
        echo "${suite:-wine}: wine64 is not installed; skipped" >&2
        exit 77
    fi
    for tool in Xvfb dbus-daemon openbox xprop xwininfo fc-match "$@"; do
        if ! command -v "$tool" >/dev/null; then
            echo "${suite:-wine}: $tool is not installed; skipped" >&2
            exit 77
        fi
    done
}

# The locale of Wine's programs only: the script's own tools keep theirs.
wine_locale_env=(LC_ALL=C.UTF-8)
wine() {
    env "${wine_locale_env[@]}" "$wine64" "$@"
}

# wine_program EXE: the program that display.sh's start_app starts: EXE
# under Wine.
wine_program() {
    wine_program_exe=$1
    app=wine_run_program
}
wine_run_program() {
    wine "$wine_program_exe" "$@"
}

# wine_wait [SECONDS]: waits until every program of the prefix has ended and
# Wine's server has written the registry; fails after SECONDS (60).
# Most callers leave SECONDS at that.
# shellcheck disable=SC2120
wine_wait() {
    timeout "${1:-60}" "$wineserver" -w || fail "Wine's programs did not end within ${1:-60} s"
}

wine_env() {
    wine cmd /c echo "%$1%" | tr -d '\r'
}

windows_path() {
    local path
    path=$(realpath -m "$1")
    echo "Z:${path//\//\\}"
}

linux_path() {
    local drive=${1:0:1} rest=${1:2}
    rest=${rest//\\//}
    echo "$WINEPREFIX/dosdevices/${drive,,}:$rest"
}

wine_exit_steps=()
wine_on_exit() {
    wine_exit_steps+=("$*")
}

wine_dir=''
wine_owner=''
# At exit: the script's own steps; then, where this script made the prefix,
# Wine's programs of this prefix and its server; then what display.sh ends
# (the program, the window manager, the X server) and the scratch folder,
# which holds the prefix.
wine_exit() {
    local step
    for step in "${wine_exit_steps[@]}"; do
        eval "$step" || true
    done
    if [ -n "$wine_owner" ]; then
        "$wineserver" -k 2>/dev/null || true
        timeout 30 "$wineserver" -w 2>/dev/null || true
    fi
    cleanup
}
trap wine_exit EXIT

# Wine takes a program's language and region from its glibc locale. The
# locale's data are made for the run alone (LOCPATH), from the sources of
# Debian's locales package, so that nothing of the machine changes.
wine_locale() {
    local locale=$1 charset=UTF-8
    case $locale in
        C | C.* | POSIX) # glibc's own
            wine_locale_env=(LC_ALL="$locale")
            return 0 ;;
    esac
    [[ $locale == *.* ]] && charset=${locale#*.}
    if [ ! -d "$wine_dir/locale/$locale" ]; then
        mkdir -p "$wine_dir/locale"
        localedef -i "${locale%%.*}" -f "$charset" "$wine_dir/locale/$locale" >"$wine_dir/localedef.log" 2>&1 ||
            fail "no locale $locale: $(tail -n 3 "$wine_dir/localedef.log")"
    fi
    wine_locale_env=(LOCPATH="$wine_dir/locale" LC_ALL="$locale")
}

# Most callers take the usual screen, scale and locale.
# shellcheck disable=SC2120
wine_start() {
    local dpi=$wine_base_dpi screen='' locale=''
    while [ $# -gt 0 ]; do
        case $1 in
            --dpi) dpi=$2; shift 2 ;;
            --screen) screen=$2; shift 2 ;;
            --locale) locale=$2; shift 2 ;;
            *) fail "wine_start: unknown option $1" ;;
        esac
    done
    if [ -n "${TESSAVORN_WINE_DIR:-}" ] && [ "${TESSAVORN_WINE_DPI:-}" = "$dpi" ] &&
        { [ -z "$screen" ] || [ "$screen" = "${TESSAVORN_WINE_SCREEN:-}" ]; } &&
        { [ -z "$locale" ] || [ "$locale" = "${TESSAVORN_WINE_LOCALE:-}" ]; }; then
        wine_dir=$TESSAVORN_WINE_DIR
        screen=$TESSAVORN_WINE_SCREEN
        screen_w=${screen%x*} screen_h=${screen#*x}
        if [ -n "${TESSAVORN_WINE_LOCALE:-}" ]; then
            wine_locale "$TESSAVORN_WINE_LOCALE"
        fi
        say "Wine: the prefix and display of the test that started this one ($DISPLAY)"
        return 0
    fi
    if [ -z "$screen" ]; then
        screen=$((wine_base_screen_w * dpi / wine_base_dpi))x$((wine_base_screen_h * dpi / wine_base_dpi))
    fi
    wine_dir=$work/wine
    mkdir "$wine_dir"
    wine_owner=1
    local face
    face=$(fc-match -f '%{family[0]}' "$wine_replaced_font")
    [ -n "$face" ] || fail "fontconfig names no face for $wine_replaced_font"

    # Neither the user's home nor their X session is touched.
    export HOME=$wine_dir/home
    export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share XDG_CACHE_HOME=$HOME/.cache
    export XDG_RUNTIME_DIR=$wine_dir/runtime
    mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
    export WINEPREFIX=$wine_dir/prefix WINEARCH=win64 WINELOADER=$wine64
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    export WINEDEBUG=${WINEDEBUG:--all}

    if [ -n "$locale" ]; then
        wine_locale "$locale"
    fi

    desktop "$screen" openbox
    local t0=$SECONDS
    timeout 180 env "${wine_locale_env[@]}" "$wine64" wineboot -i >"$wine_dir/wineboot.log" 2>&1 ||
        fail "wineboot did not make the prefix: $(tail -n 5 "$wine_dir/wineboot.log")"
    wine winecfg -v win10 >/dev/null 2>&1 || fail "winecfg -v win10 failed"
    wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$wine_replaced_font" /t REG_SZ /d "$face" /f >/dev/null ||
        fail "the font replacement was not written"
    if [ "$dpi" != "$wine_base_dpi" ]; then
        wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null ||
            fail "LogPixels was not written"
    fi
    # Programs started from here on see the whole setup, read afresh.
    wine_wait
    local version
    version=$(wine reg query 'HKLM\Software\Microsoft\Windows NT\CurrentVersion' /v CurrentMajorVersionNumber | tr -d '\r')
    grep -q 'CurrentMajorVersionNumber.*0xa$' <<<"$version" || fail "Wine does not report Windows 10: $version"
    say "Wine: a fresh prefix in $((SECONDS - t0)) s on $DISPLAY (${screen}, $dpi dpi, ${locale:-C.UTF-8}), $wine_replaced_font drawn as $face"

    export TESSAVORN_WINE_DIR=$wine_dir TESSAVORN_WINE_DPI=$dpi TESSAVORN_WINE_SCREEN=$screen
    export TESSAVORN_WINE_LOCALE=$locale
}
