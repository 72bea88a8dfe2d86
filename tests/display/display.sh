# shellcheck shell=bash
# SPDX-FileCopyrightText: 2026 Tessavorn contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# The one display driver of the tests, sourced by every script that puts a
# window on a screen: real_display.sh, desktops.sh and packaging.sh here,
# and windows/wine.sh for the Windows tests (window.sh, charts.sh,
# installer.sh, library.sh). It holds
#
#   - the window's layout as its layout file gives it (window_w, window_h,
#     chart_w, chart_h, panel_h and the controls' places), so that no script
#     writes a size or a place again;
#   - the screens: the scratch folder, the X server, the window managers;
#   - the user's steps: the program's start and its window found
#     (start_app), the pointer in the window (at), a drag (drag), a click on
#     a check square (click_check), into the years-back field (click_field),
#     typing into it (type_into_field), a click on "Darstellung"
#     (press_button), the window closed (close_app);
#   - the chart grabbed from the screen and compared with tessavorn-chart's
#     picture: once it has come (chart_on_screen), and at every look for a
#     while (chart_stays).
#
# The sourcing script sets run (the run's name) and suite (its own name, for
# the folders of kept pictures), app (the program, or a function that starts
# it), render (tessavorn-chart, or a function that runs it), and may set
# rest_x, rest_y (where the pointer rests at a start; the middle of the
# screen unless set), scale (the screen pixels of a window pixel, 1 unless
# set) and a function stop_others that ends what else it started.
#
# Every wait here is a deadline that tolerates errors on the way: on a busy
# machine a window manager, a window or a chart may take a while to come,
# and a window may go away while a tool looks at it.

. "$(dirname "${BASH_SOURCE[0]}")/../report.sh"
layout=$(dirname "${BASH_SOURCE[0]}")/../../app/fnform.ui

# Seconds a step may take on a busy machine before it counts as failed. On
# two cores shared with two compilers and other test runs, weston and Qt's
# wayland platform took longer than 30 s to show the chart at scale 2.
readonly patience=120
# Seconds a check that nothing changes watches the chart after the step:
# longer than a busy machine takes to handle a key and redraw.
readonly still_seconds=3

# ---- The window's layout, from its layout file.

# place NAME...: each widget's place in the window's client area, "x y width
# height", a line each, from the layout file.
place() {
    python3 - "$layout" "$@" <<'PYTHON'
import sys
import xml.etree.ElementTree as ET

def find(node, name, x, y, top):
    for widget in node.findall("widget"):
        rect = widget.find("property[@name='geometry']/rect")
        size = [int(rect.findtext(k)) for k in ("x", "y", "width", "height")] if rect is not None else [0] * 4
        left, upper = (0, 0) if top else (x + size[0], y + size[1])
        if widget.get("name") == name:
            return left, upper, size[2], size[3]
        found = find(widget, name, left, upper, False)
        if found:
            return found
    return None

root = ET.parse(sys.argv[1]).getroot()
for name in sys.argv[2:]:
    found = find(root, name, 0, 0, True)
    if found is None:
        sys.exit(f"no {name} in the layout file")
    print(*found)
PYTHON
}

# item_height NAME: the item height the layout file gives a list.
item_height() {
    python3 - "$layout" "$1" <<'PYTHON'
import sys
import xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
print(root.find(f".//widget[@name='{sys.argv[2]}']/property[@name='itemHeight']/number").text)
PYTHON
}

# The window (Tfnform), the chart (pb5), the control panel below it (P75),
# the check list (CL1), the years-back field (Rx6) and "Darstellung" (B3).
{
    read -r _ _ window_w window_h
    read -r _ _ chart_w chart_h
    read -r _ panel_y _ panel_h
    read -r list_x list_y _ _
    read -r field_x field_y _ field_h
    read -r button_x button_y button_w button_h
} < <(place Tfnform pb5 P75 CL1 Rx6 B3)
list_item_h=$(item_height CL1)
[ -n "${button_h:-}" ] && [ -n "$list_item_h" ] || fail "no places from the layout file $layout"
# The sourcing scripts read the window's and the chart's sizes.
# shellcheck disable=SC2034
readonly window_w window_h chart_w chart_h panel_y panel_h list_x list_y list_item_h
readonly field_x field_y field_h button_x button_y button_w button_h
# Inside the check list, the check square's middle from the list's left
# edge, and the list's frame above its first item.
readonly check_square_x=8 list_frame=1
# A click into the field lands this far from its left edge: on the text,
# left of the arrows.
readonly field_text_x=18
# The program on X11 at the display's own scale, with Qt's own texts in
# German whatever the user's language.
export QT_QPA_PLATFORM=xcb
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR WAYLAND_DISPLAY
export LANG=C LC_ALL=C

work=$(mktemp -d)
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

app_pid=
wm_pid=
wm_bus_pid=
session_bus_pid=
xvfb_pid=
# stop PID: ends a process this script started, forcibly when it does not
# end within five seconds of being asked (as a window manager may not).
stop() {
    if [ -n "$1" ]; then
        kill "$1" 2>/dev/null || true
        for _ in $(seq 50); do
            kill -0 "$1" 2>/dev/null || break
            sleep 0.1
        done
        kill -9 "$1" 2>/dev/null || true
        wait "$1" 2>/dev/null || true
    fi
}
# stop_window_manager: ends the window manager and the session bus it may
# have of its own, which ends by itself once its program has ended.
stop_window_manager() {
    stop "$wm_pid"
    if [ -n "$wm_bus_pid" ]; then
        for _ in $(seq 50); do
            kill -0 "$wm_bus_pid" 2>/dev/null || break
            sleep 0.1
        done
        stop "$wm_bus_pid"
    fi
    wm_pid='' wm_bus_pid=''
}
# stop_all: ends the program, whatever else the script started, the window
# manager and the X server.
stop_all() {
    stop "$app_pid"
    app_pid=
    if declare -F stop_others >/dev/null; then
        stop_others
    fi
    stop_window_manager
    stop "$session_bus_pid"
    session_bus_pid=
    stop "$xvfb_pid"
    xvfb_pid=
}
cleanup() {
    stop_all
    rm -rf "$work"
}
trap cleanup EXIT

now_ms() {
    echo $(($(date +%s%N) / 1000000))
}

# poll SECONDS COMMAND...: runs COMMAND until it succeeds, every poll_step
# seconds (0.05 unless the caller sets it); fails once SECONDS have passed.
# The time counts, not the tries, so that slow tries on a busy machine do
# not stretch the wait without end.
poll() {
    local deadline=$(($(now_ms) + $1 * 1000))
    shift
    until "$@"; do
        [ "$(now_ms)" -lt "$deadline" ] || return 1
        sleep "${poll_step:-0.05}"
    done
}

# x_server WxH: a fresh Xvfb of that size, once everything on the one before
# has ended; sets DISPLAY, screen_w and screen_h. Xvfb picks a free display
# number itself, skipping those whose lock or socket is in the way, and
# writes it out once it accepts clients, so that test runs side by side
# never share one. It does not reset when its last client leaves
# (-noreset): a client that connects during such a reset, as a window
# manager does right after a look at the screen, can fail to open the display,
# and the resources that xrdb sets would go.
x_server() {
    stop_all
    screen_w=${1%x*} screen_h=${1#*x}
    : >"$work/display"
    Xvfb -displayfd 1 -screen 0 "${1}x24" -nolisten tcp -noreset >"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    display_ready() {
        kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
        grep -q '^[0-9]' "$work/display"
    }
    poll "$patience" display_ready || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    DISPLAY=":$(head -n 1 "$work/display")"
    export DISPLAY
    session_bus
}

# session_bus: a session D-Bus for the display, as every desktop session
# has one; sets DBUS_SESSION_BUS_ADDRESS. Qt's programs ask it for the
# desktop's settings, and without a bus Qt 6.8 leaks what it set up for
# asking (LeakSanitizer finds it in QGenericUnixServices).
session_bus() {
    : >"$work/session-bus"
    dbus-daemon --session --nofork --nopidfile --print-address=1 >"$work/session-bus" 2>"$work/session-bus.log" &
    session_bus_pid=$!
    bus_ready() {
        kill -0 "$session_bus_pid" 2>/dev/null || fail "the session bus did not start: $(cat "$work/session-bus.log")"
        [ -s "$work/session-bus" ]
    }
    poll "$patience" bus_ready || fail "the session bus did not start: $(cat "$work/session-bus.log")"
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/session-bus")
    export DBUS_SESSION_BUS_ADDRESS
}

root_children() {
    xwininfo -root -children 2>/dev/null | grep -c '^ *0x' || true
}

# window_manager NAME: starts it on the display and waits until it manages
# the screen; fails when it ends or does not get there in time.
window_manager() {
    stop_window_manager
    local before
    before=$(root_children)
    case $1 in
        openbox) openbox --sm-disable >"$work/wm.log" 2>&1 & ;;
        # xfwm4 reads its settings through xfconf, which it reaches over a
        # session bus: without one it does not start. It gets one of its
        # own, which ends with it. The shell under the bus writes out its
        # pid, which xfwm4 takes over, so that it is xfwm4 that is stopped
        # and the bus then ends by itself; stopped first, the bus would
        # leave its daemon behind. No accessibility bus comes along:
        # nothing here reads xfwm4's.
        xfwm4)
            rm -f "$work/wm.pid"
            # The inner shell, not this one, expands $$ and $1.
            # shellcheck disable=SC2016
            NO_AT_BRIDGE=1 dbus-run-session -- bash -c 'echo $$ >"$1"; exec xfwm4 --compositor=off' \
                _ "$work/wm.pid" >"$work/wm.log" 2>&1 &
            wm_bus_pid=$!
            poll "$patience" test -s "$work/wm.pid" || return 1
            wm_pid=$(cat "$work/wm.pid")
            ;;
        fluxbox) fluxbox >"$work/wm.log" 2>&1 & ;;
        i3) i3 -c /dev/null >"$work/wm.log" 2>&1 & ;;
        twm) twm >"$work/wm.log" 2>&1 & ;;
    esac
    [ -n "$wm_bus_pid" ] || wm_pid=$!
    local wm=$1
    managing() {
        if [ "$wm" = twm ]; then
            # twm knows no EWMH: it is there once it has made its own windows.
            [ "$(root_children)" -gt "$before" ]
        else
            [[ $(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null) == *"window id"* ]]
        fi
    }
    # Managing the screen, or ended: either way there is nothing more to
    # wait for.
    wm_settled() {
        ! kill -0 "$wm_pid" 2>/dev/null || managing
    }
    poll "$patience" wm_settled && kill -0 "$wm_pid" 2>/dev/null || return 1
    if [ "$wm" = twm ]; then
        sleep 0.5 # twm goes on setting up after its first windows
    fi
}

# desktop WxH WM: a fresh X server of that size under the window manager.
# Now and then a window manager cannot open a display that has just come up
# while other test runs start and end theirs; it gets a new one then.
desktop() {
    for _ in 1 2 3; do
        x_server "$1"
        window_manager "$2" && return 0
        echo "$script: $run: $2 did not start on $DISPLAY: $(cat "$work/wm.log"); again on a new display" >&2
    done
    fail "$2 did not start"
}

# window_id XDOTOOL-SEARCH-OPTIONS...: the first visible window that
# xdotool's search finds now; fails when there is none. xdotool dies of an X
# error (BadWindow) when a window goes away while it looks at it, as the
# windows of a starting program or a window manager do: such a look finds
# nothing and the caller looks again.
window_id() {
    local found
    found=$(xdotool search --onlyvisible "$@" 2>/dev/null | head -n 1) || true
    [ -n "$found" ] && echo "$found"
}

# wait_window VARIABLE WHAT XDOTOOL-SEARCH-OPTIONS...: waits for the window
# and sets VARIABLE to its id; fails naming WHAT when it does not appear.
wait_window() {
    local variable=$1 what=$2 found=
    shift 2
    look() {
        found=$(window_id "$@")
    }
    poll "$patience" look "$@" || fail "$what did not appear"
    printf -v "$variable" '%s' "$found"
}

# shown_windows: the names of the windows on the screen, one a line.
shown_windows() {
    local id
    for id in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
        xdotool getwindowname "$id" 2>/dev/null || true
    done
}

# start_app [ARGUMENTS...]: starts the program (with the caller's variable
# assignments before the call in its environment) and waits for its window;
# sets wid. The pointer rests at the same place at every start.
# Its arguments are the program's, and most starts give none.
# shellcheck disable=SC2120
start_app() {
    stop "$app_pid"
    move_to "${rest_x:-$((screen_w / 2))}" "${rest_y:-$((screen_h / 2))}"
    "${app:?}" "$@" &
    app_pid=$!
    wid=
    appeared() {
        kill -0 "$app_pid" 2>/dev/null || fail "the program is gone"
        wid=$(window_id --name '^Tessavorn$')
    }
    poll "$patience" appeared ||
        fail "the window did not appear; on the screen: $(shown_windows | paste -s -d ';')"
}

# close_app: closes the window as a user does, with Alt+F4, and waits for
# the program's end. On a busy machine the key can come before the window
# has the focus: it is pressed again while the program runs.
close_app() {
    local end=$(($(now_ms) + patience * 1000))
    ended() {
        ! kill -0 "$app_pid" 2>/dev/null
    }
    until xdotool windowfocus "$wid" 2>/dev/null; xdotool key alt+F4; poll 5 ended; do
        [ "$(now_ms)" -lt "$end" ] || fail "the program did not end when its window was closed"
    done
    wait "$app_pid" 2>/dev/null || true
    app_pid=''
}

# is_active WINDOW: the window manager reports the window as the active one.
is_active() {
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]
}

# activate WINDOW: asks the window manager to activate the window until it
# is the active one: a request may come while it still maps the window, or
# the window may still be on its way.
activate() {
    local deadline=$(($(now_ms) + patience * 1000))
    until xdotool windowactivate "$1" 2>/dev/null; poll 2 is_active "$1"; do
        [ "$(now_ms)" -lt "$deadline" ] || fail "the window $1 did not become active"
    done
}

# has_focus WINDOW: the window holds the keyboard focus.
has_focus() {
    [ "$(xdotool getwindowfocus -f 2>/dev/null)" = "$1" ]
}

# focus WINDOW: gives the window the keyboard focus, as often as it takes.
focus() {
    local deadline=$(($(now_ms) + patience * 1000))
    until xdotool windowfocus "$1" 2>/dev/null; poll 2 has_focus "$1"; do
        [ "$(now_ms)" -lt "$deadline" ] || fail "the window $1 did not get the focus"
    done
}

# shown WINDOW: the window is on the screen.
shown() {
    [[ $(xwininfo -id "$1" 2>/dev/null) == *"Map State: IsViewable"* ]]
}

# pointer_at X Y: the pointer stands at the absolute position X, Y. (xdotool's
# own --sync waits for a move and hangs when the pointer is there already.)
pointer_at() {
    [[ $(xdotool getmouselocation 2>/dev/null) == "x:$1 y:$2 "* ]]
}

# move_to X Y: moves the pointer to the absolute position X, Y.
move_to() {
    xdotool mousemove "$1" "$2"
    poll "$patience" pointer_at "$1" "$2" || fail "the pointer did not reach $1,$2"
}

# client_place: the absolute position and the size of window wid's client
# area, in screen pixels, as win_x, win_y, win_w, win_h.
# The sourcing scripts read the width.
# shellcheck disable=SC2034
client_place() {
    local info
    info=$(xwininfo -id "$wid")
    win_x=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
    win_y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
    win_w=$(sed -n 's/^ *Width: *//p' <<<"$info")
    win_h=$(sed -n 's/^ *Height: *//p' <<<"$info")
}

# ---- The user's steps in the window whose client area client_place last
# found (or whose top left the caller set as win_x, win_y). Positions are
# window pixels from the client area's top left; each is scale screen pixels.
# The control panel stands at the bottom of the client area, at its height
# from the layout file, however tall the client area is (a window on a small
# screen shrinks its chart, not its panel).

# at X Y: the pointer at the window pixel X, Y.
at() {
    move_to $((win_x + $1 * ${scale:-1})) $((win_y + $2 * ${scale:-1}))
}

# on_panel X Y: the pointer at X, Y of the layout file, moved with the
# control panel to where it stands in the window now.
on_panel() {
    at "$1" $(($2 - panel_y + win_h / ${scale:-1} - panel_h))
}

# drag X Y PIXELS: a left-button drag from the window pixel X, Y, PIXELS
# window pixels to the right, in two moves. Each step gets a moment, for a
# compositor that passes the pointer on to its client.
drag() {
    at "$1" "$2"
    sleep 0.3
    xdotool mousedown 1
    sleep 0.1
    at $(($1 + $3 / 2)) "$2"
    sleep 0.1
    at $(($1 + $3)) "$2"
    sleep 0.1
    xdotool mouseup 1
}

# click_check ITEM: a click on the check square of the check list's item
# ITEM (0 is the first), inside the list's frame.
click_check() {
    on_panel $((list_x + check_square_x)) $((list_y + list_frame + $1 * list_item_h + list_item_h / 2))
    xdotool click 1
}

# click_field: a click into the years-back field, on its text.
click_field() {
    on_panel $((field_x + field_text_x)) $((field_y + field_h / 2))
    xdotool click 1
}

# type_into_field TEXT: TEXT typed over the field's text, which a click into
# the field and Ctrl+A select first.
type_into_field() {
    click_field
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 50 "$1"
}

# press_button: a click on the middle of "Darstellung".
press_button() {
    on_panel $((button_x + button_w / 2)) $((button_y + button_h / 2))
    xdotool click 1
}

# ---- The chart on the screen against tessavorn-chart's picture.

# kept_in STEP: where a failed step's pictures are kept.
kept_in() {
    echo "${TMPDIR:-/tmp}/tessavorn-${suite:?}-${run:?}-$1"
}

# keep STEP FILES...: saves the pictures of a failed step.
keep() {
    local dir
    dir=$(kept_in "$1")
    shift
    mkdir -p "$dir"
    cp "$@" "$dir/"
}

# The chart comparisons' pictures, set by expect_picture and grab_chart:
# tessavorn-chart's picture and its size, the chart area of the screen at
# the last look, and the number of pixels that differed there.
expected='' chart_size='' seen='' differing=''

# expect_picture SCALE TESSAVORN-CHART-OPTIONS...: tessavorn-chart's picture
# for those options on a screen at SCALE, into expected. A picture drawn
# once is taken again, so that a check that nothing changes looks at the
# screen right after the step, as the check before drew the same picture.
expect_picture() {
    local at_scale=$1 name
    shift
    name=$(printf '%s ' "$at_scale" "$@" | md5sum)
    expected=$work/expected-${name%% *}.png seen=$work/seen.png
    if [ ! -f "$expected" ]; then
        "${render:?}" "$@" --scale "$at_scale" -o "$expected" >/dev/null || fail "tessavorn-chart $*"
    fi
    chart_size=$(identify -format '%wx%h' "$expected")
}

# grab_chart X Y: a look at the screen; the chart_size area at X, Y equals
# the expected picture. Sets differing to the number of pixels that differ.
grab_chart() {
    kill -0 "$app_pid" 2>/dev/null || fail "the program is gone"
    differing=unknown
    import -silent -window root -crop "$chart_size+$1+$2" "$seen" &&
        differing=$(compare -alpha off -metric AE "$expected" "$seen" null: 2>&1)
}

# chart_failed STEP MESSAGE: keeps the expected picture, the last one seen,
# their difference (compare's: differing pixels red) and the whole screen
# now, prints where, and fails.
chart_failed() {
    local dir
    dir=$(kept_in "$1")
    mkdir -p "$dir"
    cp "$expected" "$dir/expected.png"
    import -silent -window root "$dir/screen.png" 2>/dev/null || true
    if [ -f "$seen" ]; then
        convert "$seen" +repage -alpha off "$dir/seen.png"
        compare -alpha off "$dir/expected.png" "$dir/seen.png" "$dir/difference.png" 2>/dev/null || true
    fi
    say "$1: kept the pictures:"
    local file
    for file in "$dir"/*.png; do
        say "  $file"
    done
    fail "$1: $2"
}

# chart_on_screen STEP X Y SCALE TESSAVORN-CHART-OPTIONS...: waits for the
# chart whose top left stands at X, Y on the screen to equal, pixel for
# pixel, tessavorn-chart's picture for those options on a screen at SCALE.
# A chart that does not come keeps its pictures.
chart_on_screen() {
    local step=$1 x=$2 y=$3 options="${*:5} --scale $4"
    expect_picture "${@:4}"
    local poll_step=0.2
    if poll "$patience" grab_chart "$x" "$y"; then
        say "$step: the $chart_size chart equals tessavorn-chart $options"
        return 0
    fi
    chart_failed "$step" "after $patience s still $differing pixels differ from tessavorn-chart $options"
}

# chart_stays STEP X Y SCALE TESSAVORN-CHART-OPTIONS...: the chart at X, Y
# equals tessavorn-chart's picture at every look for still_seconds: a change
# fails, even one that goes again. For a step that must change nothing.
chart_stays() {
    local step=$1 x=$2 y=$3 options="${*:5} --scale $4"
    expect_picture "${@:4}"
    local end=$(($(now_ms) + still_seconds * 1000)) looks=0
    while
        grab_chart "$x" "$y" ||
            chart_failed "$step" "at look $((looks + 1)), $differing pixels differ from tessavorn-chart $options"
        looks=$((looks + 1))
        [ "$(now_ms)" -lt "$end" ]
    do :; done
    say "$step: the $chart_size chart stayed tessavorn-chart $options through $looks looks in $still_seconds s"
}
