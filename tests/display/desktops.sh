#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tessavorn contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# The program on the screens and desktops users have besides the plain ones
# of real_display.sh, each run on an Xvfb server of its own, driven
# with xdotool:
#
#   small      a 1024x600 screen under openbox and under xfwm4, and an
#              800x600 one under xfwm4: the framed window inside the screen,
#              title bar included, with a smaller chart above the whole panel;
#              the chart equals tessavorn-chart's at that size after the start,
#              a drag and a click on "Darstellung".
#   fluxbox    lists the question for the frame but never answers it: the
#              window comes all the same, its frame in the middle to the
#              half pixel.
#   twm, i3    no answer to the question either (twm knows no EWMH, i3 does
#              not list it): the frame, twm's border included, in the middle
#              to the half pixel.
#   scale 2    openbox with QT_SCALE_FACTOR=2: the window 1932x1260 screen
#              pixels, its frame in the middle within one window pixel.
#   weston     Qt's Wayland platform under weston (its X11 backend inside
#              Xvfb, so that xdotool's input reaches it): the chart exact, a
#              drag, a click on the maximise button of Qt's title bar undone
#              at once; at --scale=2 the window twice as large.
#
#   tests/display/desktops.sh TESSAVORN TESSAVORN-CHART
#
# Exits 77 (skipped) when a tool it needs is not installed.
set -euo pipefail

app=$1
render=$2
find_chart=$(dirname "$0")/find_chart.py

# The shared steps: the layout file's places and sizes, the X servers, the
# window managers, the program's start, the user's steps, the waits and the
# chart's comparison.
. "$(dirname "$0")/display.sh"
display_require dbus-run-session openbox xfwm4 fluxbox twm i3 weston
display_init desktops
display_renderer "$render"
run=''

# Window managers keep their settings in the home folder: a scratch one.
export HOME=$display_work/home
mkdir -m 700 "$HOME"
# The pointer waits in the corner at every start, off the window.
pointer_rest 0 0

# frame_place: the frame around the window, as frame_x, frame_y, frame_w,
# frame_h: from its extents where the window manager reports them, else the
# window below the root that holds the window, borders included.
frame_place() {
    local left right top bottom
    if read -r left right top bottom < <(xprop -id "$display_wid" _NET_FRAME_EXTENTS | grep '= ' | sed 's/.*= //; s/,//g'); then
        frame_x=$((display_win_x - left)) frame_y=$((display_win_y - top))
        frame_w=$((display_win_w + left + right)) frame_h=$((display_win_h + top + bottom))
        return
    fi
    local window=$display_wid parent info border
    for _ in $(seq 10); do
        parent=$(xwininfo -children -id "$window" | sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p')
        xwininfo -children -id "$window" | grep -q '^ *Parent window id: .*(the root window)' && break
        window=$parent
    done
    [ "$window" != "$display_wid" ] || fail "the window has no frame"
    info=$(xwininfo -id "$window")
    border=$(sed -n 's/^ *Border width: *//p' <<<"$info")
    # xwininfo's upper-left corner is the border's.
    frame_x=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
    frame_y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
    frame_w=$(($(sed -n 's/^ *Width: *//p' <<<"$info") + 2 * border))
    frame_h=$(($(sed -n 's/^ *Height: *//p' <<<"$info") + 2 * border))
}

# expect_centred SLACK: the frame stands in the middle of the screen; SLACK
# is twice the distance of the centres allowed, in screen pixels (2 is one
# pixel).
expect_centred() {
    local off_x off_y
    off_x=$((2 * frame_x + frame_w - display_screen_w)) off_y=$((2 * frame_y + frame_h - display_screen_h))
    [ "${off_x#-}" -le "$1" ] && [ "${off_y#-}" -le "$1" ] ||
        fail "the frame ${frame_w}x${frame_h} at $frame_x,$frame_y is not in the middle of ${display_screen_w}x${display_screen_h}"
    say "the frame ${frame_w}x${frame_h} at $frame_x,$frame_y stands in the middle"
}

# settled: the window stands still, where it was at the last look.
settled() {
    local x=$display_win_x y=$display_win_y
    sleep 0.3
    client_place
    [ "$display_win_x" -eq "$x" ] && [ "$display_win_y" -eq "$y" ]
}

# expect_chart STEP X Y W H TESSAVORN-CHART-OPTIONS...: the W x H area at X,
# Y of the screen equals tessavorn-chart's picture at that size.
expect_chart() {
    chart_on_screen "$1" "$2" "$3" 1 --width "$4" --height "$5" "${@:6}"
}

# ---- Small screens: the window fits into the screen with a smaller chart.
small_screen() { # small_screen WM WxH
    run="small-$1-$2"
    desktop "$2" "$1"
    start_app "$app"
    client_place
    retry_until "$display_step_seconds" settled || fail "the window does not stand still"
    frame_place
    [ "$frame_x" -ge 0 ] && [ "$frame_y" -ge 0 ] &&
        [ $((frame_x + frame_w)) -le "$display_screen_w" ] && [ $((frame_y + frame_h)) -le "$display_screen_h" ] ||
        fail "the frame ${frame_w}x${frame_h} at $frame_x,$frame_y is not inside the screen"
    [ "$display_win_y" -gt "$frame_y" ] || fail "no title bar above the window"
    [ "$display_win_h" -lt "$window_h" ] && [ "$display_win_w" -le "$window_w" ] ||
        fail "the window is ${display_win_w}x${display_win_h}, not smaller than ${window_w}x${window_h}"
    say "the window ${display_win_w}x${display_win_h} in the frame ${frame_w}x${frame_h} at $frame_x,$frame_y, inside the screen"
    local small_h=$((display_win_h - panel_h))
    expect_chart start "$display_win_x" "$display_win_y" "$display_win_w" "$small_h" --years-back 0
    import -silent -window root "$display_work/$run.png"

    drag 500 300 10
    expect_chart drag "$display_win_x" "$display_win_y" "$display_win_w" "$small_h" --years-back 10

    # 25 typed into the field and a click on "Darstellung", both on the
    # panel at their usual places from its top.
    type_into_field 25
    press_button
    expect_chart button "$display_win_x" "$display_win_y" "$display_win_w" "$small_h" --years-back 25
    say passed
}

small_screen openbox 1024x600
small_screen xfwm4 1024x600
small_screen xfwm4 800x600

# ---- Window managers that do not tell the frame before the window shows.
# How long a start takes is not judged here (no test asserts a time): the
# program's wait for an answer that never comes ends at a bound of its own.
for wm in fluxbox twm i3; do
    run=$wm
    desktop 1280x1024 "$wm"
    start_app "$app"
    client_place
    retry_until "$display_step_seconds" settled || fail "the window does not stand still"
    [ "$display_win_w" -eq "$window_w" ] && [ "$display_win_h" -eq "$window_h" ] ||
        fail "the window is ${display_win_w}x${display_win_h}, not ${window_w}x${window_h}"
    frame_place
    # Whole pixels put the frame's centre within half a pixel of the
    # screen's; a side of the frame missed, such as twm's 2-pixel border on
    # the left and top, puts it a pixel or more off.
    expect_centred 1
    expect_chart start "$display_win_x" "$display_win_y" "$chart_w" "$chart_h" --years-back 0
done

# ---- Qt's own scale factor: the frame, in screen pixels, around a window
# twice as large.
run=openbox-scale-2
desktop 2560x1600 openbox
QT_SCALE_FACTOR=2 start_app "$app"
client_place
retry_until "$display_step_seconds" settled || fail "the window does not stand still"
[ "$display_win_w" -eq $((2 * window_w)) ] && [ "$display_win_h" -eq $((2 * window_h)) ] ||
    fail "the window is ${display_win_w}x${display_win_h} screen pixels, not $((2 * window_w))x$((2 * window_h))"
frame_place
expect_centred 4
stop_app

# ---- Wayland: weston inside Xvfb, Qt's wayland platform.
# Qt's own title bar on Wayland: its margins around the window and the middle
# of its maximise button, from the window's top right corner.
readonly qt_title_h=30 qt_border=3 maximise_from_right=40 maximise_from_top=15

# weston, while a Wayland run has it running, and the chart's place in its
# picture as chart_found last found it, "x y height".
weston_pid=''
weston_chart=''
stop_weston() {
    stop "$weston_pid"
    weston_pid=''
}
display_on_exit stop_weston

# weston_ready: weston has made its socket and its window on the X server.
weston_ready() {
    if ended "$weston_pid"; then
        fail "weston did not start: $(cat "$display_work/weston.log")"
    fi
    [ -S "$XDG_RUNTIME_DIR/tessavorn-test" ] && [[ $(xwininfo -root -children 2>/dev/null) == *'"Weston Compositor'* ]]
}

# chart_found WIDTH: a chart WIDTH screen pixels wide is in weston's
# picture; sets weston_chart.
chart_found() {
    if ended "$display_app_pid"; then
        echo "$script: $run: the program's last words: $(grep -v '^\[' "$display_work/wayland.log" | tail -n 5)" >&2
        program_gone
    fi
    import -silent -window root "$display_work/root.png"
    convert "$display_work/root.png" "$display_work/root.ppm"
    weston_chart=$(python3 "$find_chart" "$display_work/root.ppm" "$1")
}

# pointer_events [BEFORE]: the number of times the program has been told of
# the pointer (entered, left, moved: WAYLAND_DEBUG's log of what it
# received: its lines without the arrow of a request; Debian 12's
# libwayland names an object wl_pointer@3, Debian 13's wl_pointer#3 after
# the name of its queue); with BEFORE, whether it is more than that now.
pointer_events() {
    local count
    count=$(grep -vF ' -> ' "$display_work/wayland.log" | grep -cE ' wl_pointer[@#][0-9]+\.(enter|leave|motion)\(' || true)
    if [ $# -eq 0 ]; then
        echo "$count"
    else
        [ "$count" -gt "$1" ]
    fi
}

# chart_back: the chart, as chart_found finds it, stands where it stood
# before the maximise, WIDTH (wayland's) screen pixels wide.
chart_back() {
    chart_found "$width" && [ "$weston_chart" = "$cx $cy $ch" ]
}

# unmaximised: the window was asked to maximise and asked back.
unmaximised() {
    grep -q 'set_maximized()' "$display_work/wayland.log" && grep -q 'unset_maximized()' "$display_work/wayland.log"
}

wayland() { # wayland SCALE
    run="weston-scale-$1"
    local scale=$1 output_w=1200 output_h=900
    # Xvfb a little larger than weston's window, which then takes the
    # pointer as any window does.
    stop_weston
    x_server "$((scale * output_w + 80))x$((scale * output_h + 80))"
    weston --backend=x11-backend.so --width="$output_w" --height="$output_h" --scale="$scale" \
        --socket=tessavorn-test --idle-time=0 --no-config >"$display_work/weston.log" 2>&1 &
    weston_pid=$!
    retry_until "$display_step_seconds" weston_ready || fail "weston did not start"
    # Weston draws the pointer into its picture: it waits on the panel. It
    # comes from outside weston's window, which follows the pointer from
    # its entering on.
    local rest_x=$((scale * output_w / 2)) rest_y=$((scale * 10))
    move_to $((scale * output_w + 40)) $((scale * output_h + 40))
    move_to "$rest_x" "$rest_y"
    # Qt picks its wayland platform itself once WAYLAND_DISPLAY is set.
    launch_app env -u QT_QPA_PLATFORM WAYLAND_DISPLAY=tessavorn-test WAYLAND_DEBUG=1 "$app" >"$display_work/wayland.log" 2>&1
    local width=$((scale * chart_w))
    retry_until "$display_step_seconds" chart_found "$width" || {
        keep start "$display_work/root.png"
        fail "no chart ${width} pixels wide on the screen"
    }
    read -r cx cy ch <<<"$weston_chart"
    [ "$ch" -eq $((scale * chart_h)) ] || fail "the chart is ${width}x${ch} screen pixels, not ${width}x$((scale * chart_h))"
    say "the chart is ${width}x${ch} screen pixels at $cx,$cy"
    if [ "$scale" -ne 1 ]; then
        say passed
        return
    fi
    expect_chart start "$cx" "$cy" "$chart_w" "$chart_h" --years-back 0
    # The chart stands at the top left of the window's client area. Each
    # move of the pointer from here on waits until weston has passed it on.
    window_at "$cx" "$cy"
    pointer_delivered pointer_events
    drag 500 300 10
    move_to "$rest_x" "$rest_y"
    expect_chart drag "$cx" "$cy" "$chart_w" "$chart_h" --years-back 10

    # A click on the maximise button of Qt's title bar: the compositor is
    # asked, and the window asks back at once; it stays where and as large
    # as it was.
    move_to $((cx + chart_w + qt_border - maximise_from_right)) $((cy - qt_title_h + maximise_from_top))
    click 1
    retry_until "$display_step_seconds" unmaximised || fail "the maximise was not asked for and undone"
    move_to "$rest_x" "$rest_y"
    pointer_delivered ''
    retry_until "$display_step_seconds" chart_back ||
        fail "no chart ${width} pixels wide at $cx $cy $ch after the maximise (last found: ${weston_chart:-none})"
    expect_chart maximise "$cx" "$cy" "$chart_w" "$chart_h" --years-back 10
    ! grep -q 'error' "$display_work/wayland.log" || fail "$(grep 'error' "$display_work/wayland.log" | head -n 3)"
    say "maximise undone at once"
    say passed
}
wayland 1
wayland 2
