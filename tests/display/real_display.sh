#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tessavorn contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# The program on a real X display, driven with xdotool as a user would, in two
# runs on the same Xvfb server:
#
#   bare     no window manager: the client area centred; a drag on the chart,
#            a click on a check square, typing into the years-back field, a
#            click on "Darstellung", a right-button drag let go off the chart,
#            Esc and Enter; then a start with Qt's options on the command
#            line (-reverse, -style, -stylesheet FILE), which must look
#            exactly like a plain start.
#   openbox  under a window manager: the framed window centred from its
#            first appearance on, the caption in the title bar, the keyboard
#            focus on the check list once the window is active, the same
#            steps as the bare run, and a typed value that stands through its
#            context menu and a switch to another program and back.
#   screen-reader
#            under openbox, with a session D-Bus and the AT-SPI bus: a small
#            screen reader (screen_reader.py) reads the accessible tree,
#            toggles a check through its action, steps the field by one and
#            sets it through the Value interface, presses "Darstellung", and
#            hears the events of each change.
#   scaled   under openbox at the desktop's scale of 200 % (Xft.dpi 192):
#            the window twice its size in screen pixels, the chart in 2 x 2
#            blocks as tessavorn-chart --scale 2 draws it, drags of ten window
#            pixels and of ten screen pixels, and a click on "Darstellung".
#
# After each step the chart area of a screenshot must equal, pixel for pixel,
# tessavorn-chart's picture for the same inputs, drawn on the same display.
#
#   tests/display/real_display.sh TESSAVORN TESSAVORN-CHART [--window-png FILE]
#
# --window-png also saves a screenshot of the whole window at the bare start.
# Exits 77 (skipped) when a tool it needs is not installed.
set -euo pipefail

# The screen reader runs on Debian's own Python, which python3-pyatspi serves.
readonly reader_python=/usr/bin/python3
if ! "$reader_python" -c 'import pyatspi' 2>/dev/null; then
    echo "real_display: python3-pyatspi is not installed; skipped" >&2
    exit 77
fi

app=$1
render=$2
window_png=
if [ "${3:-}" = --window-png ]; then
    window_png=$4
fi

# The shared steps: the layout file's places, the X server, the program's
# start, the user's steps, the waits and the chart's comparison.
. "$(dirname "$0")/display.sh"
display_require xlogo openbox xrdb dbus-run-session dbus-send
# The chart's descriptions the screen reader must hear.
. "$(dirname "$0")/descriptions.sh"
display_init real-display
display_renderer "$render"
run=bare

# This script's own processes besides the program, the window manager and
# the X server: the other program, the screen reader and its session bus.
other_pid=''
reader_pid=''
bus_pid=''
# stop_session_bus: ends the screen-reader run's session bus. It lives as
# long as the placeholder command dbus-run-session runs in it; ending the
# placeholder ends the bus and whatever the bus started.
stop_session_bus() {
    if [ -n "$bus_pid" ]; then
        if [ -s "$display_work/bus.pid" ]; then
            kill "$(cat "$display_work/bus.pid")" 2>/dev/null || true
        fi
        wait "$bus_pid" 2>/dev/null || true
        bus_pid=''
    fi
}
# stop_others: ends them, at exit or once a run is done with them.
stop_others() {
    stop "$reader_pid"
    stop "$other_pid"
    reader_pid='' other_pid=''
    stop_session_bus
}
display_on_exit stop_others

x_server 1280x1024

# The largest years back, as tessavorn-chart prints it.
maximum=$("$render" --years-back 0 -o "$display_work/maximum.png")
[ -n "$maximum" ] || fail "tessavorn-chart printed no largest years back"

# expect_chart STEP TESSAVORN-CHART-OPTIONS...: the chart area of the window
# that client_place last found comes to equal tessavorn-chart's picture, at
# the scale client_place was given.
expect_chart() {
    chart_on_screen "$1" "$display_win_x" "$display_win_y" "$display_scale" "${@:2}"
}
# expect_still STEP TESSAVORN-CHART-OPTIONS...: it equals it at every look
# for a while: the step changed nothing.
expect_still() {
    chart_stays "$1" "$display_win_x" "$display_win_y" "$display_scale" "${@:2}"
}

# frame_reported WINDOW: the window manager reports the window's frame.
frame_reported() {
    [[ $(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null) == *"= "* ]]
}

# window_shot FILE: the client area as on the screen.
window_shot() {
    import -silent -window root "$display_work/root.png"
    convert "$display_work/root.png" -crop "${window_w}x${window_h}+${display_win_x}+${display_win_y}" +repage -alpha off "$1"
}

# The steps a user takes on the chart and the panel, in both runs; they start
# from a fresh program and end with years back 125 and the red curve off.
user_steps() {
    # A left-button drag of ten pixels to the right: ten years back.
    drag 500 300 10
    expect_chart drag --years-back 10

    # A click on the check square of "absolute Sonnenfleckenzahl", the second
    # item of the check list: the red curve goes.
    click_check 1
    expect_chart check-square --years-back 10 --no-monthly

    # A click into the years-back field redraws as it is; then 25 typed over
    # its text and a click on "Darstellung".
    click_field
    expect_chart field-click --years-back 10 --no-monthly
    type_into_field 25
    press_button
    expect_chart button --years-back 25 --no-monthly

    # A right-button drag let go below the chart ends there, a hundred pixels
    # to the right: moving over the chart afterwards with no button held
    # scrolls nothing.
    at 500 300
    xdotool mousedown 3
    at 505 300
    at 600 600
    xdotool mouseup 3
    pointer_passed
    expect_chart right-drag --years-back 125 --no-monthly
    at 700 300
    at 720 300
    expect_still moved-after-right-drag --years-back 125 --no-monthly

    # Esc and Enter do nothing and close nothing.
    xdotool key Escape Return KP_Enter
    expect_still esc-enter --years-back 125 --no-monthly
    shown "$display_wid" || fail "the window closed"
}

# ---- Bare run: no window manager, so no frame; the client area is centred.
start_app "$app"
client_place
[ "$display_win_w" -eq "$window_w" ] && [ "$display_win_h" -eq "$window_h" ] ||
    fail "window is ${display_win_w}x${display_win_h}, not ${window_w}x${window_h}"
[ "$display_win_x" -eq $(((display_screen_w - window_w) / 2)) ] && [ "$display_win_y" -eq $(((display_screen_h - window_h) / 2)) ] ||
    fail "window at $display_win_x,$display_win_y is not centred"

expect_chart start --years-back 0
window_shot "$display_work/plain.png"
if [ -n "$window_png" ]; then
    import -silent -window "$display_wid" "$window_png"
fi

# Keys go to the window that has the input focus.
focus_window focus "$display_wid"
user_steps
stop_app

# Qt's options on the command line change nothing: no mirrored layout, no
# other style, and the style sheet (which would paint everything red) is not
# read.
printf '* { background: red; color: red; }\n' >"$display_work/red.qss"
start_app "$app" -reverse -style windows -stylesheet "$display_work/red.qss"
client_place
expect_chart arguments-start --years-back 0
window_shot "$display_work/arguments.png"
differing=$(compare -alpha off -metric AE "$display_work/plain.png" "$display_work/arguments.png" null: 2>&1) || {
    keep arguments "$display_work/plain.png" "$display_work/arguments.png"
    fail "arguments: $differing pixels of the window differ from a plain start"
}
say "arguments: the window started with -reverse -style windows -stylesheet equals a plain start"
stop_app
say passed

# ---- Under openbox, in the same X server.
run=openbox
window_manager openbox || fail "openbox did not start: $(cat "$display_work/wm.log")"

start_app "$app"
client_place
first_x=$display_win_x first_y=$display_win_y
[ "$display_win_w" -eq "$window_w" ] && [ "$display_win_h" -eq "$window_h" ] ||
    fail "window is ${display_win_w}x${display_win_h}, not ${window_w}x${window_h}"

# The caption as the window manager reads it for the title bar.
caption=$(xprop -id "$display_wid" _NET_WM_NAME WM_NAME)
grep -q '^_NET_WM_NAME(UTF8_STRING) = "Tessavorn"$' <<<"$caption" &&
    grep -q '^WM_NAME(.*) = "Tessavorn"$' <<<"$caption" || fail "caption is not Tessavorn: $caption"

expect_chart start --years-back 0

# The framed window, frame extents as openbox reports them, stands in the
# middle of the screen, where the client stood from its first appearance.
retry_until "$display_step_seconds" frame_reported "$display_wid" || fail "openbox reports no frame"
read -r left right top bottom < <(xprop -id "$display_wid" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
client_place
[ "$display_win_x" -eq "$first_x" ] && [ "$display_win_y" -eq "$first_y" ] ||
    fail "the window jumped from $first_x,$first_y to $display_win_x,$display_win_y after it appeared"
frame_x=$((display_win_x - left)) frame_y=$((display_win_y - top))
frame_w=$((window_w + left + right)) frame_h=$((window_h + top + bottom))
off_x=$((2 * frame_x + frame_w - display_screen_w)) off_y=$((2 * frame_y + frame_h - display_screen_h))
# Twice the distance of the centres: at most 2 is within one pixel.
[ "${off_x#-}" -le 2 ] && [ "${off_y#-}" -le 2 ] ||
    fail "the frame ${frame_w}x${frame_h} at $frame_x,$frame_y is not centred"
[ "$top" -gt 0 ] || fail "no title bar above the window"
say "the frame ${frame_w}x${frame_h} at $frame_x,$frame_y is centred; caption Tessavorn"
if [ -n "$window_png" ]; then
    import -silent -window root "${window_png%.png}-openbox.png"
fi

# Once the window is active, the keys go to the check list: Down selects the
# first item and redraws, the space bar turns its blue curve off, Down again
# redraws without it; then back.
retry_until "$display_step_seconds" holds activate "$display_wid" || fail "the window did not become active"
xdotool key Down space Down
expect_chart list-focus --years-back 0 --no-smoothed
xdotool key Up space Down
expect_chart list-focus-back --years-back 0

user_steps

# 250 typed into the field stands through the field's context menu and a
# switch to another program and back; a click into the field then draws it.
type_into_field 250
field_menu_closed
xlogo &
other_pid=$!
other=$(wait_window xlogo --class '^xlogo$')
focus_window activate "$other"
focus_window activate "$display_wid"
click_field
expect_chart typed-kept --years-back 250 --no-monthly
# Moving on to "Darstellung" corrects it to the largest years back.
press_button
expect_chart typed-corrected --years-back "$maximum" --no-monthly

stop "$other_pid"
other_pid=''
say passed

# ---- With a screen reader, under openbox in the same X server: a session
# D-Bus of its own, the AT-SPI bus that at-spi2-core's launcher starts on it,
# and screen_reader.py, which reads the tree and works the controls as a
# screen reader does. Only the program is told to take part in AT-SPI
# whether or not a desktop asked for it.
run=screen-reader
reader=$(dirname "$0")/screen_reader.py
stop_app

# The inner shell, not this one, expands $$, $1, $2 and the bus address.
# shellcheck disable=SC2016
dbus-run-session -- bash -c 'echo $$ >"$1"; echo "$DBUS_SESSION_BUS_ADDRESS" >"$2"; exec sleep 600' \
    _ "$display_work/bus.pid" "$display_work/bus.address" >"$display_work/dbus.log" 2>&1 &
bus_pid=$!
retry_until "$display_step_seconds" wrote "$bus_pid" dbus-run-session "$display_work/dbus.log" "$display_work/bus.address" . ||
    fail "the session bus did not start"
DBUS_SESSION_BUS_ADDRESS=$(cat "$display_work/bus.address")
export DBUS_SESSION_BUS_ADDRESS
# The AT-SPI bus and its registry, up before the program looks for them.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null ||
    fail "the AT-SPI bus did not start: $(cat "$display_work/dbus.log")"

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 start_app "$app"
client_place
expect_chart start --years-back 0

coproc READER { exec "$reader_python" "$reader" 2>"$display_work/reader.log"; }
reader_pid=$!
# ask REQUEST ARGUMENTS...: one request to the reader, which must answer ok.
ask() {
    local IFS=$'\t' answer
    printf '%s\n' "$*" >&"${READER[1]}"
    read -r -t 60 answer <&"${READER[0]}" || fail "$1: no answer from the reader: $(cat "$display_work/reader.log")"
    [[ $answer == ok* ]] || fail "$1: ${answer#failed: }"
    say "$1: ${answer#ok }"
}
read -r -t 60 ready <&"${READER[0]}" || fail "the reader did not start: $(cat "$display_work/reader.log")"
[ "$ready" = "ok ready" ] || fail "${ready#failed: }"

ask tree "$description_both_0"
# The action changes the check as the space bar does, without a redraw; so
# does a step of the field.
ask toggle "absolute Sonnenfleckenzahl"
ask increase
expect_still no-redraw --years-back 0
ask set-value "$maximum"
ask press Darstellung "$description_smoothed_largest"
expect_chart press --years-back "$maximum" --no-monthly

stop_app
stop_others
unset DBUS_SESSION_BUS_ADDRESS
say passed

# ---- Under openbox at 200 %, as GNOME and KDE set it on X11 (Xft.dpi 192),
# on an X server of its own with a screen that holds the window at twice its
# size. Positions are in window pixels, as the user steps' are, and stand on
# the screen at twice their distance from the window's corner (display.sh's
# steps read scale).
scaled_run() {
    run=scaled
    local scale=2 # the desktop's, as Xft.dpi gives it
    x_server 2560x1600
    printf 'Xft.dpi: %d\n' $((96 * scale)) | xrdb -merge
    window_manager openbox || fail "openbox did not start: $(cat "$display_work/wm.log")"

    start_app "$app"
    client_place "$scale"
    [ "$display_win_w" -eq $((window_w * scale)) ] && [ "$display_win_h" -eq $((window_h * scale)) ] ||
        fail "window is ${display_win_w}x${display_win_h} screen pixels, not $((window_w * scale))x$((window_h * scale))"
    say "the window is ${display_win_w}x${display_win_h} screen pixels"
    expect_chart start --years-back 0
    if [ -n "$window_png" ]; then
        import -silent -window root "${window_png%.png}-scaled.png"
    fi

    # Ten window pixels to the right are twenty screen pixels: ten years.
    drag 500 300 10
    expect_chart drag --years-back 10
    # Five window pixels are ten screen pixels: five years more.
    drag 500 300 5
    expect_chart drag-screen-pixels --years-back 15

    # 25 typed into the field and a click on "Darstellung".
    focus_window focus "$display_wid"
    type_into_field 25
    press_button
    expect_chart button --years-back 25

    stop_app
    say passed
}
scaled_run
