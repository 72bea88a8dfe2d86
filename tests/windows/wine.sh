# shellcheck shell=bash
# SPDX-FileCopyrightText: 2026 Tessavorn contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the Windows tests: Windows programs under Wine (64-bit only, as
# Debian's wine64 runs them), each test run in a Wine prefix, an Xvfb server
# and an openbox of its own, all ended and removed when the script exits.
# It sources the display tests' shared steps (../display.sh: poll, move_to,
# client_place, chart_on_screen, place, ...), which work on Wine's windows
# as on Qt's.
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

# shellcheck source=tests/display.sh
. "$(dirname "${BASH_SOURCE[0]}")/../display.sh"

wine64=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)

# The font Windows programs ask for and Wine lacks.
readonly wine_replaced_font=Verdana
readonly wine_base_dpi=96 wine_base_screen_w=1280 wine_base_screen_h=1024

wine_require() {
    local tool
    if [ ! -x "$wine64" ] || [ ! -x "$wineserver" ]; then
        echo "${suite:-wine}: wine64 is not installed; skipped" >&2
        exit 77
    fi
    for tool in Xvfb openbox xprop fc-match "$@"; do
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

# wine_wait [SECONDS]: waits until every program of the prefix has ended and
# Wine's server has written the registry; fails after SECONDS (60).
# shellcheck disable=SC2120 # SECONDS is for the sourcing scripts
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

wine_dir=
wine_owner=
wine_xvfb_pid=
wine_wm_pid=
# wine_detached LOG COMMAND...: starts COMMAND, its output into LOG, outside
# the script's own jobs, so that a plain `wait` in the sourcing script does
# not wait for the X server or the window manager; prints its process id.
wine_detached() {
    local log=$1
    shift
    ("$@" </dev/null >"$log" 2>&1 & echo $!)
}
# wine_stop_pid PID: ends a process wine_detached started and waits until it
# is gone (or only a zombie, which its new parent reaps).
wine_stop_pid() {
    if [ -n "$1" ]; then
        kill "$1" 2>/dev/null || true
        wine_gone() {
            [ ! -e "/proc/$1" ] || grep -q '^[0-9]* (.*) Z' "/proc/$1/stat" 2>/dev/null
        }
        poll 10 wine_gone "$1" || kill -KILL "$1" 2>/dev/null || true
    fi
}
wine_exit() {
    local step
    for step in "${wine_exit_steps[@]}"; do
        eval "$step" || true
    done
    if [ -n "$wine_owner" ]; then
        # Ends the programs of this prefix only, and its server.
        "$wineserver" -k 2>/dev/null || true
        timeout 30 "$wineserver" -w 2>/dev/null || true
        wine_stop_pid "$wine_wm_pid"
        wine_stop_pid "$wine_xvfb_pid"
        rm -rf "$wine_dir"
    fi
    # What display.sh's own exit step would do for a script here: the
    # program it started and its scratch folder.
    stop "${app_pid:-}"
    rm -rf "$work"
}
trap wine_exit EXIT

# wine_x_server WxH: an Xvfb server of that size on a display number it picks
# itself, with openbox; sets DISPLAY. Now and then a window manager cannot
# open a display that has just come up; it gets a new one then.
wine_x_server() {
    for _ in 1 2 3; do
        wine_stop_pid "$wine_wm_pid"
        wine_stop_pid "$wine_xvfb_pid"
        wine_wm_pid='' wine_xvfb_pid=''
        : >"$wine_dir/display"
        wine_xvfb_pid=$(wine_detached "$wine_dir/xvfb.log" Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp \
            3>"$wine_dir/display")
        wine_display_ready() {
            kill -0 "$wine_xvfb_pid" 2>/dev/null || fail "Xvfb did not start: $(cat "$wine_dir/xvfb.log")"
            grep -q '^[0-9]' "$wine_dir/display"
        }
        poll 20 wine_display_ready || fail "Xvfb did not start"
        DISPLAY=":$(head -n 1 "$wine_dir/display")"
        export DISPLAY
        wine_wm_pid=$(wine_detached "$wine_dir/wm.log" openbox --sm-disable)
        wine_wm_ready() {
            xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
        }
        if poll 20 wine_wm_ready; then
            return 0
        fi
        echo "${suite:-wine}: openbox did not start on $DISPLAY: $(cat "$wine_dir/wm.log"); again on a new display" >&2
    done
    fail "openbox did not start"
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
        # shellcheck disable=SC2034 # the screen's size, for the sourcing scripts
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
    # shellcheck disable=SC2034 # the screen's size, for the sourcing scripts
    screen_w=${screen%x*} screen_h=${screen#*x}

    wine_dir=$(mktemp -d "${TMPDIR:-/tmp}/tessavorn-wine.XXXXXX")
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

    wine_x_server "$screen"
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
