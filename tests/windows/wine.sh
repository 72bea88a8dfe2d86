# shellcheck shell=bash
# SPDX-FileCopyrightText: 2026 Tessavorn contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows tests' library: Windows programs under Wine (64-bit only, as
# Debian's wine64 runs them), each test run in a Wine prefix, an Xvfb server
# and an openbox of its own, all ended and removed when the script exits.
# It sources the display tests' library (../display/display.sh), which
# starts the X server and the window manager here as for the display tests,
# and whose user's steps, waits, window look-ups and chart comparisons work
# on Wine's windows as on Qt's. Sourcing it only defines functions; a script
# starts with
#
#   . "$here/wine.sh"
#   display_init SUITE
#   wine_require TOOL... && wine_start [OPTIONS]
#
#   wine_require TOOL...   finds wine64 and wineserver; exits 77 (skipped)
#                          unless they and the named tools are installed
#   wine_start [--dpi N] [--screen WxH] [--locale LOCALE] [--windows V]
#              [--join RUN]
#                          the prefix, the display and the window manager;
#                          N dots per inch (Windows' display scale: 96 is
#                          100 %, 192 is 200 %), a screen of 1280x1024 at 96
#                          dpi, as much larger as the scale, unless WxH;
#                          Windows' language and region from the glibc
#                          LOCALE (de_DE.UTF-8), else C.UTF-8, which Wine
#                          takes for US English; the Windows version V
#                          that Wine reports, 10 or 11 (10 unless told);
#                          sets DISPLAY, WINEPREFIX,
#                          wine_dir and the screen's size. With --join RUN
#                          (the wine_dir of the script that started this
#                          one), it shares that run's prefix, display and
#                          window manager when it asks for the same scale,
#                          screen and Windows and for the same locale or
#                          none: the
#                          programs it runs see what the first one installed.
#                          Otherwise it gets its own.
#   wine_locale LOCALE     the language and region of the programs started
#                          from here on
#   wine EXE ARGS...       runs a Windows program and waits for its end; run
#                          every Windows program through it, so that it
#                          gets the run's locale (start_app wine EXE starts
#                          one for display.sh's steps)
#   wine_wait [SECONDS]    waits until every program of the prefix has ended
#   wine_env NAME          an environment variable as Windows programs see it
#   windows_path PATH      the Windows name of a Linux path (Z:\...)
#   linux_path WINPATH     the Linux path of a Windows one (C:\... lies in
#                          the prefix)
#
# Steps of the script's own to run at exit go to display_on_exit; they run
# before Wine, the window manager and the X server are ended. fail and say
# come from display.sh, as for the display tests.
#
# The library's state, set by its functions only:
#   wine_loader, wine_server   wine64 and wineserver
#   wine_dir                   the run's folder, which holds the prefix
#   wine_owner                 1 where this script made the prefix
#   wine_locale_env            the locale of Wine's programs
#
# The prefix: Windows 10 or 11 (Wine reports Windows 7 unless told), neither Mono
# nor Gecko (Wine would offer to download them), no menu entries or file
# types on the Linux desktop for what installers create, a home folder of its
# own, so that Wine's links to the user's folders point into the run's
# folder, and Verdana, which Windows has and Wine does not, replaced by the
# face fontconfig draws for Verdana on Linux (DejaVu Sans on Debian), so that
# labels are drawn by the face the Linux build draws them with.

. "$(dirname "${BASH_SOURCE[0]}")/../display/display.sh"

# The font Windows programs ask for and Wine lacks.
readonly wine_replaced_font=Verdana
readonly wine_base_dpi=96 wine_base_screen_w=1280 wine_base_screen_h=1024
# The Windows a prefix reports unless asked for another, and the first
# build number of Windows 11, by which programs (Qt among them) tell 11
# from 10: both report major version 10.
readonly wine_base_windows=10 wine_windows11_build=22000
# Seconds wineboot may take to make a fresh prefix on a busy machine.
readonly wine_boot_seconds=180
# Seconds Wine's programs may take to end, and its server to write the
# registry, unless the caller says otherwise.
readonly wine_end_seconds=60
# Seconds Wine's server may take to end at exit once told to.
readonly wine_exit_seconds=30

# Most callers need no tool beyond those it checks always.
# shellcheck disable=SC2120
wine_require() {
    wine_loader=$(command -v wine64 || echo /usr/lib/wine/wine64)
    wine_server=$(command -v wineserver || echo /usr/lib/wine/wineserver)
    if [ ! -x "$wine_loader" ] || [ ! -x "$wine_server" ]; then
        echo "$display_suite: wine64 is not installed; skipped" >&2
        exit 77
    fi
    need Xvfb dbus-daemon openbox xprop xwininfo fc-match "$@"
}

# The locale of Wine's programs only: the script's own tools keep theirs.
wine() {
    env "${wine_locale_env[@]}" "$wine_loader" "$@"
}

# wine_wait [SECONDS]: waits until every program of the prefix has ended and
# Wine's server has written the registry; fails after SECONDS.
# Most callers leave SECONDS at that.
# shellcheck disable=SC2120
wine_wait() {
    local seconds=${1:-$wine_end_seconds}
    timeout "$seconds" "$wine_server" -w || fail "Wine's programs did not end within $seconds s"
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

# wine_stop: at exit, where this script made the prefix, Wine's programs of
# this prefix and its server; display.sh then ends the program, the window
# manager and the X server and removes the scratch folder, which holds the
# prefix.
wine_stop() {
    if [ -n "$wine_owner" ]; then
        "$wine_server" -k 2>/dev/null || true
        timeout "$wine_exit_seconds" "$wine_server" -w 2>/dev/null || true
    fi
}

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

# wine_joins RUN DPI WINDOWS SCREEN LOCALE: RUN, the folder of the run of
# the script that started this one, has that scale and Windows, that screen
# unless SCREEN is empty, and that locale unless LOCALE is empty. Its facts
# stand in RUN/run as wine_start wrote them: "DPI WINDOWS SCREEN LOCALE".
wine_joins() {
    local dpi windows screen locale
    [ -n "$1" ] && [ -f "$1/run" ] || return 1
    read -r dpi windows screen locale <"$1/run"
    [ "$dpi" = "$2" ] && [ "$windows" = "$3" ] && { [ -z "$4" ] || [ "$4" = "$screen" ]; } &&
        { [ -z "$5" ] || [ "$5" = "$locale" ]; }
}

# wine_reports_windows V: the prefix's registry tells programs Windows V.
wine_reports_windows() {
    local build
    build=$(wine reg query 'HKLM\Software\Microsoft\Windows NT\CurrentVersion' /v CurrentBuildNumber | tr -d '\r' |
        sed -n 's/.*CurrentBuildNumber *REG_SZ *\([0-9]*\).*/\1/p')
    [ -n "$build" ] || return 1
    case $1 in
        10) [ "$build" -lt "$wine_windows11_build" ] ;;
        11) [ "$build" -ge "$wine_windows11_build" ] ;;
        *) return 1 ;;
    esac
}

# Most callers take the usual screen, scale and locale.
# shellcheck disable=SC2120
wine_start() {
    local dpi=$wine_base_dpi windows=$wine_base_windows screen='' locale='' join=''
    while [ $# -gt 0 ]; do
        case $1 in
            --dpi) dpi=$2; shift 2 ;;
            --windows) windows=$2; shift 2 ;;
            --screen) screen=$2; shift 2 ;;
            --locale) locale=$2; shift 2 ;;
            --join) join=$2; shift 2 ;;
            *) fail "wine_start: unknown option $1" ;;
        esac
    done
    wine_owner=''
    wine_locale_env=(LC_ALL=C.UTF-8)
    display_on_exit wine_stop
    case $windows in
        10 | 11) ;;
        *) fail "wine_start: Windows $windows? 10 or 11" ;;
    esac
    if wine_joins "$join" "$dpi" "$windows" "$screen" "$locale"; then
        wine_dir=$join
        read -r _ _ screen locale <"$wine_dir/run"
        display_size "$screen"
        if [ -n "$locale" ]; then
            wine_locale "$locale"
        fi
        say "Wine: the prefix and display of the test that started this one ($DISPLAY)"
        return 0
    fi
    if [ -z "$screen" ]; then
        screen=$((wine_base_screen_w * dpi / wine_base_dpi))x$((wine_base_screen_h * dpi / wine_base_dpi))
    fi
    wine_dir=$display_work/wine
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
    export WINEPREFIX=$wine_dir/prefix WINEARCH=win64 WINELOADER=$wine_loader
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    export WINEDEBUG=${WINEDEBUG:--all}

    if [ -n "$locale" ]; then
        wine_locale "$locale"
    fi

    desktop "$screen" openbox
    local t0=$SECONDS
    timeout "$wine_boot_seconds" env "${wine_locale_env[@]}" "$wine_loader" wineboot -i >"$wine_dir/wineboot.log" 2>&1 ||
        fail "wineboot did not make the prefix: $(tail -n 5 "$wine_dir/wineboot.log")"
    wine winecfg -v "win$windows" >/dev/null 2>&1 || fail "winecfg -v win$windows failed"
    wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$wine_replaced_font" /t REG_SZ /d "$face" /f >/dev/null ||
        fail "the font replacement was not written"
    if [ "$dpi" != "$wine_base_dpi" ]; then
        wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null ||
            fail "LogPixels was not written"
    fi
    # Programs started from here on see the whole setup, read afresh.
    wine_wait
    wine_reports_windows "$windows" || fail "Wine does not report Windows $windows"
    say "Wine: a fresh prefix in $((SECONDS - t0)) s on $DISPLAY (Windows $windows, ${screen}, $dpi dpi, ${locale:-C.UTF-8}), $wine_replaced_font drawn as $face"

    # For a script started from this one, which joins the run with --join.
    printf '%s %s %s %s\n' "$dpi" "$windows" "$screen" "$locale" >"$wine_dir/run"
}
