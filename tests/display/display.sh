# shellcheck shell=bash
# SPDX-FileCopyrightText: 2026 Tessavorn contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# The display tests' library: X servers, window managers, the program's
# window and the user's steps in it, and the chart on the screen compared
# pixel for pixel with tessavorn-chart's picture. Sourced by the scripts in
# this folder (real_display.sh, desktops.sh, installed_package.sh), by
# ../windows/wine.sh for the Windows tests and by ../../bench/display_drag.sh.
# Sourcing it only defines functions; a script starts with
#
#   . "$(dirname "$0")/display.sh"
#   display_init my-suite              # scratch folder, exit trap, environment
#   x_server 1280x1024 && start_app PROGRAM && client_place
#
# and goes on with the steps below. Messages and failures go through
# ../report.sh's say and fail; the script names its runs there (run=NAME).
#
# Setting up
#   display_require [TOOL...]   skipped (77) unless the steps' tools and
#                               each TOOL are installed
#   display_init SUITE          the scratch folder (display_work), the exit
#                               trap that ends everything started here, the
#                               environment the program reads, the layout
#   display_renderer COMMAND    what draws the expected pictures:
#                               tessavorn-chart, or a function that runs it
#   display_on_exit FUNCTION    a function of the script's own, run at exit
#                               before the display's processes are ended
#   pointer_rest X Y            where the pointer rests at every start
#                               (the middle of the screen unless set)
# Screens
#   x_server WxH                a fresh Xvfb with a session bus; DISPLAY
#   display_size WxH            the size of the display in DISPLAY, started
#                               by another script
#   window_manager NAME         openbox, xfwm4, fluxbox, i3 or twm on it
#   desktop WxH NAME            both, on a new display if the manager fails
# Waiting
#   retry_until SECONDS CHECK...
#                               runs CHECK until it succeeds; fails once
#                               SECONDS have passed
#   stop PID                    ends a process started here
# The program and its windows
#   launch_app PROGRAM [ARGS...]   starts it (display_app_pid), its
#                                  standard error copied to app.log
#   start_app PROGRAM [ARGS...]    starts it and waits for its window
#                                  (display_wid)
#   stop_app                       ends it
#   program_gone                   fails with the exit status of a program
#                                  that has ended by itself
#   window_ids / window_id OPTIONS...   windows xdotool's search finds
#   wait_window WHAT OPTIONS...    waits for a window and prints its id
#   shown_windows, shown WINDOW    the windows on the screen
#   press_key WINDOW KEY           a key to a window, focused first
#   focus_window focus|activate WINDOW
#                                  the keyboard focus, or the window
#                                  manager's activation, until it holds
#   close_window WINDOW CHECK...   Alt+F4 until CHECK holds; close_app
#                                  for the program started here
# Steps in the window (positions are window pixels)
#   client_place [SCALE]   the program's client area (display_win_x, _y,
#                          _w, _h), SCALE screen pixels a window pixel
#   window_at X Y          steps from a top left found otherwise
#   move_to X Y, at X Y, drag X Y PIXELS, click BUTTON, click_check ITEM,
#   click_field, type_into_field TEXT, press_button, field_menu_closed
#   pointer_passed         waits until the window manager has passed the
#                          last click on (call it after a mouseup)
#   pointer_delivered FUNCTION   a check that the pointer's last move has
#                          reached the program, where it goes through a
#                          compositor
# The chart
#   starts_with_chart PROGRAM WHOSE             a first start shows the chart
#   chart_on_screen STEP X Y SCALE OPTIONS...   comes to equal the picture
#   chart_stays STEP X Y SCALE OPTIONS...       equals it at every look
#   kept_in STEP, keep STEP FILES...            a failed step's pictures
#
# Whatever fails, the exit trap keeps the logs of the run (the program's
# standard error, the X server's, the window manager's and the buses') and
# the screen in kept_in's folder of the step that failed.
#
# Every wait is a deadline, not a count of tries: on a busy machine a window
# manager, a window or a chart may take a while to come, and a window may go
# away while a tool looks at it; the checks tolerate errors on the way.
#
# The library's state, set by its functions only (scripts read them):
#   display_work        the scratch folder, removed at exit
#   display_suite       the suite's name, for the folders of kept pictures
#   display_render      the command that draws the expected pictures
#   display_app_pid     the program started last, while it runs
#   display_step        the step under way, or after-STEP once it passed
#   display_pointer_check   the check that pointer_delivered set
#   display_wid         its window
#   display_screen_w, display_screen_h   the screen's size
#   display_win_x, display_win_y, display_win_w, display_win_h
#                       the window's client area, in screen pixels
#   display_scale       screen pixels of a window pixel
#   display_rest_x, display_rest_y       where the pointer rests at a start
#   display_xvfb_pid, display_bus_pid, display_wm_pid, display_wm_bus_pid
#                       the X server, its session bus, the window manager
#                       and the manager's own bus
#   display_exit_steps  the scripts' functions to run at exit
#   display_expected, display_seen, display_chart_size, display_differing
#                       the last comparison: the expected picture, the
#                       screen's, its size, the pixels that differed
#   display_layout_file the window's layout file

. "$(dirname "${BASH_SOURCE[0]}")/../report.sh"

# Seconds a step may take on a busy machine before it counts as failed. On
# two cores shared with two compilers and other test runs, weston and Qt's
# wayland platform took longer than 30 s to show the chart at scale 2.
readonly display_step_seconds=120
# A window manager that cannot open a display that has just come up (as
# happens while other runs start and end theirs) gets a new display until
# this deadline: time for three slow starts.
readonly display_desktop_seconds=$((3 * display_step_seconds))
# A process asked to end that has not within this long is killed.
readonly display_stop_seconds=5
# After a key that should close a window, the time to wait for it before the
# key is pressed again: on a busy machine it can come before the focus.
readonly display_key_seconds=5
# After a request for the focus or the activation, the time to wait for it
# before it is asked again: the window may still be on its way.
readonly display_request_seconds=2
# Seconds a check that nothing changes watches the chart after the step:
# longer than a busy machine takes to handle a key and redraw.
readonly display_still_seconds=3
# The pause between two tries of a check.
readonly display_retry_pause=0.1
# Inside the check list, the check square's middle from the list's left
# edge, and the list's frame above its first item.
readonly check_square_x=8 list_frame=1
# A click into the field lands this far from its left edge: on the text,
# left of the arrows.
readonly field_text_x=18

# ---- Setting up.

# display_require [TOOL...]: the script ends with 77 (skipped) unless the
# tools of this library's steps, and each TOOL besides, are installed.
display_require() {
    need Xvfb xdotool xprop xwininfo import convert compare identify python3 dbus-daemon "$@"
}

# display_init SUITE: the scratch folder, the exit trap, the environment the
# program reads (X11 at the display's own scale, Qt's own texts in German
# whatever the user's language, a runtime folder of the run's own) and the
# window's places from its layout file.
display_init() {
    display_suite=$1
    display_render=''
    display_app_pid='' display_wid='' display_step='' display_pointer_check=''
    display_screen_w='' display_screen_h=''
    display_win_x='' display_win_y='' display_win_w='' display_win_h='' display_scale=1
    display_rest_x='' display_rest_y=''
    display_xvfb_pid='' display_bus_pid='' display_wm_pid='' display_wm_bus_pid=''
    display_exit_steps=()
    display_expected='' display_seen='' display_chart_size='' display_differing=''
    display_layout_file=$(dirname "${BASH_SOURCE[0]}")/../../app/fnform.ui

    display_work=$(mktemp -d)
    trap display_cleanup EXIT
    export QT_QPA_PLATFORM=xcb
    unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR WAYLAND_DISPLAY
    export LANG=C LC_ALL=C
    export XDG_RUNTIME_DIR=$display_work/runtime
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    read_layout
}

# read_layout: the window's sizes and the controls' places, as readonly
# globals, so that no script writes a size or a place again: the window
# (Tfnform: window_w, window_h), the chart (pb5: chart_w, chart_h), the
# control panel below it (P75: panel_x, panel_y, panel_w, panel_h), the
# check list (CL1: list_x, list_y, list_item_h), the years-back field (Rx6: field_x,
# field_y, field_h) and "Darstellung" (B3: button_x, button_y, button_w,
# button_h).
read_layout() {
    local places
    places=$(place Tfnform pb5 P75 CL1 Rx6 B3) || fail "no places from the layout file $display_layout_file"
    {
        read -r _ _ window_w window_h
        read -r _ _ chart_w chart_h
        read -r panel_x panel_y panel_w panel_h
        read -r list_x list_y _ _
        read -r field_x field_y _ field_h
        read -r button_x button_y button_w button_h
    } <<<"$places"
    list_item_h=$(item_height CL1)
    [ -n "${button_h:-}" ] && [ -n "$list_item_h" ] || fail "no places from the layout file $display_layout_file"
    # The scripts read the window's and the chart's sizes.
    # shellcheck disable=SC2034
    declare -gr window_w window_h chart_w chart_h panel_x panel_y panel_w panel_h list_x list_y list_item_h
    declare -gr field_x field_y field_h button_x button_y button_w button_h
}

# place NAME...: each widget's place in the window's client area, "x y width
# height", a line each, from the layout file.
place() {
    python3 - "$display_layout_file" "$@" <<'PYTHON'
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
    python3 - "$display_layout_file" "$1" <<'PYTHON'
import sys
import xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
print(root.find(f".//widget[@name='{sys.argv[2]}']/property[@name='itemHeight']/number").text)
PYTHON
}

# display_renderer COMMAND: what draws the expected pictures, called with
# tessavorn-chart's options and -o FILE last.
display_renderer() {
    display_render=$1
}

# display_on_exit FUNCTION: FUNCTION runs at exit, before the program, the
# window manager and the X server are ended, in the order given.
display_on_exit() {
    display_exit_steps+=("$1")
}

# pointer_rest X Y: where the pointer rests at every start.
pointer_rest() {
    display_rest_x=$1 display_rest_y=$2
}

# display_cleanup: the exit trap. After a failure it keeps the logs and the
# screen first, while everything still runs.
display_cleanup() {
    local status=$? step
    # A skip (77) is no failure: nothing to look at.
    if [ "$status" -ne 0 ] && [ "$status" -ne 77 ]; then
        keep_logs || true
    fi
    for step in "${display_exit_steps[@]}"; do
        "$step" || true
    done
    stop_all
    rm -rf "$display_work"
}

# keep_logs: the run's logs and the screen now, into kept_in's folder of the
# step under way (its pictures, if it kept any, stay there too).
keep_logs() {
    local dir
    # A failure before the script named its first run: the setting up's.
    run=${run:-setup}
    dir=$(kept_in "${display_step:-start}")
    mkdir -p "$dir"
    cp "$display_work"/*.log "$dir/" 2>/dev/null || true
    if [ -n "$display_xvfb_pid" ] && ! ended "$display_xvfb_pid"; then
        import -silent -window root "$dir/screen.png" 2>/dev/null || true
    fi
    echo "$script: $run: kept the logs and the screen in $dir" >&2
}

# ---- Waiting and ending.

now_ms() {
    echo $(($(date +%s%N) / 1000000))
}

# retry_until SECONDS CHECK...: runs CHECK until it succeeds; fails once
# SECONDS have passed. The time counts, not the tries, so that slow tries
# on a busy machine do not stretch the wait without end.
retry_until() {
    local deadline=$(($(now_ms) + $1 * 1000))
    shift
    until "$@"; do
        [ "$(now_ms)" -lt "$deadline" ] || return 1
        sleep "$display_retry_pause"
    done
}

# ended PID: the process is gone (or none was given).
ended() {
    [ -z "$1" ] || ! kill -0 "$1" 2>/dev/null
}

# stop PID: ends a process this script started, forcibly when it does not
# end soon after being asked (as a window manager may not).
stop() {
    if [ -n "$1" ]; then
        kill "$1" 2>/dev/null || true
        retry_until "$display_stop_seconds" ended "$1" || kill -9 "$1" 2>/dev/null || true
        wait "$1" 2>/dev/null || true
    fi
}

# stop_window_manager: ends the window manager and the session bus it may
# have of its own, which ends by itself once its program has ended.
stop_window_manager() {
    stop "$display_wm_pid"
    if [ -n "$display_wm_bus_pid" ]; then
        retry_until "$display_stop_seconds" ended "$display_wm_bus_pid" || true
        stop "$display_wm_bus_pid"
    fi
    display_wm_pid='' display_wm_bus_pid=''
}

# stop_all: ends the program, the window manager, the session bus and the
# X server.
stop_all() {
    stop_app
    stop_window_manager
    stop "$display_bus_pid"
    stop "$display_xvfb_pid"
    display_bus_pid='' display_xvfb_pid=''
}

# wrote PID WHAT LOG FILE PATTERN: the process has written a line matching
# PATTERN into FILE; fails the script, naming WHAT and showing LOG, when it
# has ended instead.
wrote() {
    if ended "$1"; then
        fail "$2 did not start: $(cat "$3")"
    fi
    grep -q -e "$5" "$4" 2>/dev/null
}

# ---- Screens.

# x_server WxH: a fresh Xvfb of that size, once everything on the one before
# has ended, with a session bus; sets DISPLAY and the screen's size. Xvfb
# picks a free display number itself, skipping those whose lock or socket
# is in the way, and writes it out once it accepts clients, so that test
# runs side by side never share one. It does not reset when its last client
# leaves (-noreset): a client that connects during such a reset, as a
# window manager does right after a look at the screen, can fail to open
# the display, and the resources that xrdb sets would go.
x_server() {
    stop_all
    display_size "$1"
    local number=$display_work/display log=$display_work/xvfb.log
    : >"$number"
    Xvfb -displayfd 1 -screen 0 "${1}x24" -nolisten tcp -noreset >"$number" 2>"$log" &
    display_xvfb_pid=$!
    retry_until "$display_step_seconds" wrote "$display_xvfb_pid" Xvfb "$log" "$number" '^[0-9]' ||
        fail "Xvfb did not start: $(cat "$log")"
    DISPLAY=":$(head -n 1 "$number")"
    export DISPLAY
    session_bus
}

# display_size WxH: the screen's size, for the display in DISPLAY.
display_size() {
    display_screen_w=${1%x*} display_screen_h=${1#*x}
}

# session_bus: a session D-Bus for the display, as every desktop session
# has one; sets DBUS_SESSION_BUS_ADDRESS. Qt's programs ask it for the
# desktop's settings, and without a bus Qt 6.8 leaks what it set up for
# asking (LeakSanitizer finds it in QGenericUnixServices).
session_bus() {
    local address=$display_work/session-bus log=$display_work/session-bus.log
    : >"$address"
    dbus-daemon --session --nofork --nopidfile --print-address=1 >"$address" 2>"$log" &
    display_bus_pid=$!
    retry_until "$display_step_seconds" wrote "$display_bus_pid" "the session bus" "$log" "$address" . ||
        fail "the session bus did not start: $(cat "$log")"
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$address")
    export DBUS_SESSION_BUS_ADDRESS
}

# root_children: the number of windows right below the root.
root_children() {
    xwininfo -root -children 2>/dev/null | grep -c '^ *0x' || true
}

# managing NAME ROOT-CHILDREN-BEFORE: the window manager manages the
# screen.
managing() {
    if [ "$1" = twm ]; then
        # twm knows no EWMH: it is there once it has made its own windows.
        [ "$(root_children)" -gt "$2" ]
    else
        [[ $(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null) == *"window id"* ]]
    fi
}

# wm_settled PID NAME ROOT-CHILDREN-BEFORE: the window manager manages the
# screen, or has ended: either way there is nothing more to wait for.
wm_settled() {
    ended "$1" || managing "$2" "$3"
}

# window_manager NAME: starts it on the display and waits until it manages
# the screen; fails (returns 1) when it ends or does not get there in time.
window_manager() {
    stop_window_manager
    local before log=$display_work/wm.log
    before=$(root_children)
    case $1 in
        openbox) openbox --sm-disable >"$log" 2>&1 & ;;
        # xfwm4 reads its settings through xfconf, which it reaches over a
        # session bus: without one it does not start. It gets one of its
        # own, which ends with it. The shell under the bus writes out its
        # pid, which xfwm4 takes over, so that it is xfwm4 that is stopped
        # and the bus then ends by itself; stopped first, the bus would
        # leave its daemon behind. No accessibility bus comes along:
        # nothing here reads xfwm4's.
        xfwm4)
            local pid_file=$display_work/wm.pid
            rm -f "$pid_file"
            # The inner shell, not this one, expands $$ and $1.
            # shellcheck disable=SC2016
            NO_AT_BRIDGE=1 dbus-run-session -- bash -c 'echo $$ >"$1"; exec xfwm4 --compositor=off' \
                _ "$pid_file" >"$log" 2>&1 &
            display_wm_bus_pid=$!
            retry_until "$display_step_seconds" test -s "$pid_file" || return 1
            display_wm_pid=$(cat "$pid_file")
            ;;
        fluxbox) fluxbox >"$log" 2>&1 & ;;
        i3) i3 -c /dev/null >"$log" 2>&1 & ;;
        twm) twm >"$log" 2>&1 & ;;
        *) fail "no window manager $1 here" ;;
    esac
    [ -n "$display_wm_bus_pid" ] || display_wm_pid=$!
    retry_until "$display_step_seconds" wm_settled "$display_wm_pid" "$1" "$before" &&
        ! ended "$display_wm_pid" || return 1
    if [ "$1" = twm ]; then
        sleep 0.5 # twm goes on setting up after its first windows
    fi
}

# desktop_try WxH NAME: a fresh X server under the window manager; says so
# and fails (returns 1) when the manager does not start.
desktop_try() {
    x_server "$1"
    window_manager "$2" && return 0
    echo "$script: ${run:+$run: }$2 did not start on $DISPLAY: $(cat "$display_work/wm.log"); again on a new display" >&2
    return 1
}

# desktop WxH NAME: a fresh X server of that size under the window manager.
# Now and then a window manager cannot open a display that has just come up
# while other test runs start and end theirs; it gets a new one then.
desktop() {
    retry_until "$display_desktop_seconds" desktop_try "$1" "$2" || fail "$2 did not start"
}

# ---- Windows.

# window_ids XDOTOOL-SEARCH-OPTIONS...: the visible windows that xdotool's
# search finds now, one a line. xdotool dies of an X error (BadWindow) when
# a window goes away while it looks at it, as the windows of a starting
# program or a window manager do: such a look finds nothing and the caller
# looks again.
window_ids() {
    xdotool search --onlyvisible "$@" 2>/dev/null || true
}

# window_id XDOTOOL-SEARCH-OPTIONS...: the first of them; fails when there
# is none.
window_id() {
    local found
    found=$(window_ids "$@" | head -n 1)
    [ -n "$found" ] && echo "$found"
}

# no_window XDOTOOL-SEARCH-OPTIONS...: no visible window matches.
no_window() {
    ! window_id "$@" >/dev/null
}

# wait_window WHAT XDOTOOL-SEARCH-OPTIONS...: waits for the window and
# prints its id; fails naming WHAT when it does not appear.
wait_window() {
    local what=$1
    shift
    retry_until "$display_step_seconds" window_id "$@" || fail "$what did not appear"
}

# shown_windows: the names of the windows on the screen, one a line.
shown_windows() {
    local id
    for id in $(window_ids --name '.'); do
        xdotool getwindowname "$id" 2>/dev/null || true
    done
}

# shown WINDOW: the window is on the screen.
shown() {
    [[ $(xwininfo -id "$1" 2>/dev/null) == *"Map State: IsViewable"* ]]
}

# press_key WINDOW KEY...: gives the window the focus, as far as it takes
# it, and presses the keys.
press_key() {
    xdotool windowfocus "$1" 2>/dev/null || true
    xdotool key "${@:2}"
}

# holds focus|activate WINDOW: the window holds the keyboard focus, or is
# the one the window manager reports as active.
holds() {
    case $1 in
        focus) [ "$(xdotool getwindowfocus -f 2>/dev/null)" = "$2" ] ;;
        activate) [ "$(xdotool getactivewindow 2>/dev/null)" = "$2" ] ;;
    esac
}

# ask_for focus|activate WINDOW: one request, and a short wait for it.
ask_for() {
    xdotool "window$1" "$2" 2>/dev/null || true
    retry_until "$display_request_seconds" holds "$1" "$2"
}

# focus_window focus|activate WINDOW: gives the window the keyboard focus,
# or asks the window manager to activate it, until it holds: a request may
# come while the manager still maps the window, or the window may still be
# on its way.
focus_window() {
    retry_until "$display_step_seconds" ask_for "$1" "$2" || fail "the window $2 did not get the $1"
}

# alt_f4 WINDOW CHECK...: Alt+F4 to the window, and a short wait for CHECK.
alt_f4() {
    press_key "$1" alt+F4
    retry_until "$display_key_seconds" "${@:2}"
}

# close_window WINDOW CHECK...: closes the window as a user does, with
# Alt+F4, until CHECK holds (the window is gone, or its program has ended).
# On a busy machine the key can come before the window has the focus: it is
# pressed again.
close_window() {
    retry_until "$display_step_seconds" alt_f4 "$@" || fail "the window $1 did not close with Alt+F4"
}

# ---- The program.

# launch_app PROGRAM [ARGUMENTS...]: starts the program (with the caller's
# variable assignments and redirections in its environment) and leaves it
# running; a program started before ends first. Its standard error goes
# where the caller's goes, and into app.log besides, which a failure keeps.
launch_app() {
    stop_app
    "$@" 2> >(tee "$display_work/app.log" >&2) &
    display_app_pid=$!
}

# program_gone: fails, for a program that has ended by itself, with its exit
# status and, where a signal ended it, the signal's name (143 is SIGTERM,
# 141 SIGPIPE, as when the X connection closes under libxcb).
program_gone() {
    local status=0 signal
    wait "$display_app_pid" 2>/dev/null || status=$?
    if [ "$status" -gt 128 ] && signal=$(kill -l $((status - 128)) 2>/dev/null); then
        fail "the program is gone (exit status $status, SIG$signal)"
    fi
    fail "the program is gone (exit status $status)"
}

# app_window: the program's window is on the screen; sets display_wid.
# Fails the script when the program has ended.
app_window() {
    if ended "$display_app_pid"; then
        program_gone
    fi
    display_wid=$(window_id --name '^Tessavorn$')
}

# start_app PROGRAM [ARGUMENTS...]: launch_app, with the pointer at its rest
# first, so that it stands at the same place at every start; waits for the
# window (display_wid).
start_app() {
    move_to "${display_rest_x:-$((display_screen_w / 2))}" "${display_rest_y:-$((display_screen_h / 2))}"
    launch_app "$@"
    display_wid=''
    retry_until "$display_step_seconds" app_window ||
        fail "the window did not appear; on the screen: $(shown_windows | paste -s -d ';');" \
            "the program's windows, shown or not: $(xdotool search --pid "$display_app_pid" 2>/dev/null | paste -s -d ' ')"
}

# stop_app: ends the program, if it runs.
stop_app() {
    stop "$display_app_pid"
    display_app_pid=''
}

# close_app: closes the program's window with Alt+F4 and waits for the
# program's end.
close_app() {
    close_window "$display_wid" ended "$display_app_pid"
    wait "$display_app_pid" 2>/dev/null || true
    display_app_pid=''
}

# starts_with_chart PROGRAM WHOSE: PROGRAM, started on a bare 1280x1024
# screen, shows the window of that process (WHOSE names it in the failure)
# with tessavorn-chart's chart at years back 0: an installed program's first
# start.
starts_with_chart() {
    x_server 1280x1024
    start_app "$1"
    [ "$(xdotool getwindowpid "$display_wid")" = "$display_app_pid" ] || fail "the window is not $2"
    # No window manager, so the client area's top left is the chart's.
    client_place
    chart_on_screen start "$display_win_x" "$display_win_y" 1 --years-back 0
}

# ---- The pointer and the user's steps in the window. Positions are window
# pixels from the client area's top left; each is display_scale screen
# pixels. The control panel stands at the bottom of the client area, at its
# height from the layout file, however tall the client area is (a window on
# a small screen shrinks its chart, not its panel).

# pointer_at X Y: the pointer stands at the absolute position X, Y. (xdotool's
# own --sync waits for a move and hangs when the pointer is there already.)
pointer_at() {
    [[ $(xdotool getmouselocation 2>/dev/null) == "x:$1 y:$2 "* ]]
}

# pointer_delivered FUNCTION: FUNCTION, called with a count it printed
# before a move, succeeds once the move has reached the program, and
# printed without arguments gives that count. For a compositor between the
# X server and the program (weston), which passes the pointer on in its own
# time; on X the server's order of events suffices.
pointer_delivered() {
    display_pointer_check=$1
}

# move_to X Y: moves the pointer to the absolute position X, Y, and waits
# for it to get there and, where a compositor passes it on, to the program.
move_to() {
    local before=''
    [ -z "$display_pointer_check" ] || before=$("$display_pointer_check")
    xdotool mousemove "$1" "$2"
    retry_until "$display_step_seconds" pointer_at "$1" "$2" || fail "the pointer did not reach $1,$2"
    if [ -n "$display_pointer_check" ]; then
        retry_until "$display_step_seconds" "$display_pointer_check" "$before" ||
            fail "the program did not see the pointer at $1,$2"
    fi
}

# pointer_passed: no client holds the pointer: the window manager has passed
# the last button's press and release on to the window, so that a key sent
# now comes after them. openbox takes each click on a window first
# (GrabModeSync) and holds it as long as it likes, while keys pass at once.
pointer_passed() {
    retry_until "$display_step_seconds" python3 "$(dirname "${BASH_SOURCE[0]}")/pointer_free.py" ||
        fail "the pointer is still held $display_step_seconds s after a click"
}

# click BUTTON: a click where the pointer stands, passed on to the window.
click() {
    xdotool click "$1"
    pointer_passed
}

# client_place [SCALE]: the absolute position and the size of the program's
# client area, in screen pixels, for the steps below, which count SCALE (1)
# screen pixels a window pixel. Most callers take the scale of 1; the
# scripts read the width.
# shellcheck disable=SC2120,SC2034
client_place() {
    local info
    info=$(xwininfo -id "$display_wid")
    display_win_x=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
    display_win_y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
    display_win_w=$(sed -n 's/^ *Width: *//p' <<<"$info")
    display_win_h=$(sed -n 's/^ *Height: *//p' <<<"$info")
    display_scale=${1:-1}
}

# window_at X Y: the steps below count from the absolute position X, Y, a
# client area's top left found otherwise than with client_place (a Wayland
# window's, in the compositor's picture).
window_at() {
    display_win_x=$1 display_win_y=$2 display_scale=1
}

# at X Y: the pointer at the window pixel X, Y.
at() {
    move_to $((display_win_x + $1 * display_scale)) $((display_win_y + $2 * display_scale))
}

# on_panel X Y: the pointer at X, Y of the layout file, moved with the
# control panel to where it stands in the window now.
on_panel() {
    at "$1" $(($2 - panel_y + display_win_h / display_scale - panel_h))
}

# drag X Y PIXELS: a left-button drag from the window pixel X, Y, PIXELS
# window pixels to the right, in two moves, passed on to the window.
drag() {
    at "$1" "$2"
    xdotool mousedown 1
    at $(($1 + $3 / 2)) "$2"
    at $(($1 + $3)) "$2"
    xdotool mouseup 1
    pointer_passed
}

# click_check ITEM: a click on the check square of the check list's item
# ITEM (0 is the first), inside the list's frame.
click_check() {
    on_panel $((list_x + check_square_x)) $((list_y + list_frame + $1 * list_item_h + list_item_h / 2))
    click 1
}

# on_field: the pointer on the years-back field's text.
on_field() {
    on_panel $((field_x + field_text_x)) $((field_y + field_h / 2))
}

# click_field: a click into the years-back field, on its text.
click_field() {
    on_field
    click 1
}

# type_into_field TEXT: TEXT typed over the field's text, which a click into
# the field and Ctrl+A select first. The click has reached the field before
# the keys go (click). No key or button is down here that xdotool's
# --clearmodifiers would have to lift, and it would press a button it found
# still down again afterwards.
type_into_field() {
    click_field
    xdotool key ctrl+a
    xdotool type --delay 50 "$1"
}

# press_button: a click on the middle of "Darstellung".
press_button() {
    on_panel $((button_x + button_w / 2)) $((button_y + button_h / 2))
    click 1
}

# popups: the program's windows on the screen besides its main window, one
# a line: its menus.
popups() {
    window_ids --pid "$display_app_pid" | grep -vx "$display_wid" || true
}

# popup_shown, no_popup: the program shows a menu, or none.
popup_shown() {
    [ -n "$(popups)" ]
}
no_popup() {
    [ -z "$(popups)" ]
}

# field_menu_closed: the field's context menu, opened with a right click on
# its text and closed with Esc: the key goes once the menu is on the screen,
# and the next step waits until it has gone. (The menu holds the pointer
# while it is open: its window on the screen is what shows that the click
# has come through.)
field_menu_closed() {
    on_field
    xdotool click 3
    retry_until "$display_step_seconds" popup_shown || fail "the field's context menu did not open"
    xdotool key Escape
    retry_until "$display_step_seconds" no_popup || fail "the field's context menu did not close with Esc"
}

# ---- The chart on the screen against tessavorn-chart's picture.

# kept_in STEP: where a failed step's pictures are kept.
kept_in() {
    echo "${TMPDIR:-/tmp}/tessavorn-$display_suite-${run:?}-$1"
}

# keep STEP FILES...: saves the pictures of a failed step.
keep() {
    local dir
    dir=$(kept_in "$1")
    shift
    mkdir -p "$dir"
    cp "$@" "$dir/"
}

# expect_picture SCALE TESSAVORN-CHART-OPTIONS...: tessavorn-chart's picture
# for those options on a screen at SCALE, into display_expected. A picture
# drawn once is taken again, so that a check that nothing changes looks at
# the screen right after the step, as the check before drew the same
# picture.
expect_picture() {
    local at_scale=$1 name
    shift
    name=$(printf '%s ' "$at_scale" "$@" | md5sum)
    display_expected=$display_work/expected-${name%% *}.png display_seen=$display_work/seen.png
    if [ ! -f "$display_expected" ]; then
        "${display_render:?display_renderer first}" "$@" --scale "$at_scale" -o "$display_expected" >/dev/null ||
            fail "tessavorn-chart $*"
    fi
    display_chart_size=$(identify -format '%wx%h' "$display_expected")
}

# grab_chart X Y: a look at the screen; the display_chart_size area at X, Y
# equals the expected picture. Sets display_differing to the number of
# pixels that differ.
grab_chart() {
    if ended "$display_app_pid"; then
        program_gone
    fi
    display_differing=unknown
    import -silent -window root -crop "$display_chart_size+$1+$2" "$display_seen" &&
        display_differing=$(compare -alpha off -metric AE "$display_expected" "$display_seen" null: 2>&1)
}

# chart_failed STEP MESSAGE: keeps the expected picture, the last one seen,
# their difference (compare's: differing pixels red) and the whole screen
# now, prints where, and fails.
chart_failed() {
    local dir file
    dir=$(kept_in "$1")
    # Only this failure's pictures: none an earlier run left there.
    rm -rf "$dir"
    mkdir -p "$dir"
    cp "$display_expected" "$dir/expected.png"
    import -silent -window root "$dir/screen.png" 2>/dev/null || true
    if [ -f "$display_seen" ]; then
        convert "$display_seen" +repage -alpha off "$dir/seen.png"
        compare -alpha off "$dir/expected.png" "$dir/seen.png" "$dir/difference.png" 2>/dev/null || true
    fi
    say "$1: kept the pictures:"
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
    display_step=$step
    expect_picture "${@:4}"
    if retry_until "$display_step_seconds" grab_chart "$x" "$y"; then
        say "$step: the $display_chart_size chart equals tessavorn-chart $options"
        display_step=after-$step
        return 0
    fi
    chart_failed "$step" \
        "after $display_step_seconds s still $display_differing pixels differ from tessavorn-chart $options"
}

# chart_stays STEP X Y SCALE TESSAVORN-CHART-OPTIONS...: the chart at X, Y
# equals tessavorn-chart's picture at every look for display_still_seconds:
# a change fails, even one that goes again. For a step that must change
# nothing. (A watch through the whole time, not a wait for something.)
chart_stays() {
    local step=$1 x=$2 y=$3 options="${*:5} --scale $4"
    display_step=$step
    expect_picture "${@:4}"
    local end=$(($(now_ms) + display_still_seconds * 1000)) looks=0
    while
        grab_chart "$x" "$y" ||
            chart_failed "$step" "at look $((looks + 1)), $display_differing pixels differ from tessavorn-chart $options"
        looks=$((looks + 1))
        [ "$(now_ms)" -lt "$end" ]
    do :; done
    say "$step: the $display_chart_size chart stayed tessavorn-chart $options through $looks looks in $display_still_seconds s"
    display_step=after-$step
}
