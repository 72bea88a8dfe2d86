#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tessavorn contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# The installed tessavorn.exe under Wine, driven with xdotool as a user
# would, in the prefix, on the display and under the window manager of the
# run RUN of the script that started it (installer.sh), or in a fresh one:
#
#   - it starts with no console window and no error box beside it;
#   - its client area is the layout file's size, and the window with the
#     frame Windows gives it stands in the middle of the work area, with
#     neither a maximise box nor a sizing frame;
#   - its chart equals tessavorn-chart.exe's picture in the same prefix at
#     the start, after a ten-pixel drag, after a click on a check square and
#     one on "Darstellung", and after a typed value and "Darstellung";
#   - Esc and Enter change nothing and close nothing.
#
#   tests/windows/window.sh [--windows 10|11] [--dpi N] [--shot FILE]
#                           TESSAVORN-CHART.EXE WINDOW_FACTS.EXE TESSAVORN.EXE [RUN]
#
# TESSAVORN-CHART.EXE draws the expected pictures and WINDOW_FACTS.EXE tells
# what Windows knows of the window; RUN is the caller's wine_dir (see
# wine.sh's wine_start --join), which it shares where it asks for the same
# Windows and scale. --windows: the Windows that Wine reports (10 unless
# told); --dpi: Windows' display scale, 96 (100 %) unless told, where the
# window and its chart stand at as many screen pixels a window pixel as
# N / 96; --shot: the client area at the start, as the screen shows it,
# saved to FILE.
set -euo pipefail

windows=10 dpi=96 shot=''
while [ $# -gt 0 ]; do
    case $1 in
        --windows) windows=$2; shift 2 ;;
        --dpi) dpi=$2; shift 2 ;;
        --shot) shot=$(realpath -m "$2"); shift 2 ;;
        *) break ;;
    esac
done
chart_exe=$1
facts_exe=$2
app_exe=$3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine.sh"
display_init windows_window
run=installed-windows$windows-$dpi-dpi
wine_require xdotool xwininfo import convert compare identify
[ $((dpi % wine_base_dpi)) -eq 0 ] || fail "--dpi $dpi: a whole multiple of $wine_base_dpi, the scale the chart is drawn at"
scale=$((dpi / wine_base_dpi))
wine_start --windows "$windows" --dpi "$dpi" ${4:+--join "$4"}

# display.sh's steps draw the expected picture through tessavorn-chart.exe
# in the same prefix, its file named as Windows names it.
render_on_windows() {
    local args=("$@")
    local last=$((${#args[@]} - 1))
    args[last]=$(windows_path "${args[last]}")
    wine "$chart_exe" "${args[@]}"
}
display_renderer render_on_windows

expect_chart() {
    chart_on_screen "$1" "$display_win_x" "$display_win_y" "$scale" "${@:2}"
}
expect_still() {
    chart_stays "$1" "$display_win_x" "$display_win_y" "$scale" "${@:2}"
}

# stays_alone: no window but the program's at any look for
# display_still_seconds, as chart_stays watches the chart: a console or an
# error box that shows a while after the window fails, even one that goes
# again.
stays_alone() {
    local end=$(($(now_ms) + display_still_seconds * 1000)) looks=0 others
    while
        others=$(shown_windows | grep -v '^Tessavorn$' | paste -s -d ';' || true)
        [ -z "$others" ] || fail "at look $((looks + 1)), windows beside the program's: $others"
        looks=$((looks + 1))
        [ "$(now_ms)" -lt "$end" ]
    do sleep "$display_retry_pause"; done
    say "the window appeared alone through $looks looks in $display_still_seconds s: no console, no error box"
}

start_app wine "$app_exe"
stays_alone

# The client area as the X server shows it, and the window as Windows
# itself knows it (window_facts.exe): under Wine the window manager draws a
# frame of its own around the client area, while the program centres the
# frame Windows gives the window, as on Windows, where the two are one.
client_place "$scale"
[ "$display_win_w" -eq $((window_w * scale)) ] && [ "$display_win_h" -eq $((window_h * scale)) ] ||
    fail "the client area is ${display_win_w}x${display_win_h}, not $((window_w * scale))x$((window_h * scale))"
facts=$(wine "$facts_exe" Tessavorn | tr -d '\r') || fail "window_facts.exe found no window"
fact() {
    sed -n "s/^$1 //p" <<<"$facts"
}
read -r client_x client_y client_w client_h <<<"$(fact client)"
# window_facts.exe is not DPI-aware: Windows tells it every place and size
# in pixels of 96 dpi, the screen's divided by the scale.
client_x=$((client_x * scale)) client_y=$((client_y * scale))
client_w=$((client_w * scale)) client_h=$((client_h * scale))
[ "$client_x $client_y $client_w $client_h" = "$display_win_x $display_win_y $display_win_w $display_win_h" ] ||
    fail "Windows has the client area at $client_x,$client_y ${client_w}x$client_h, the screen at $display_win_x,$display_win_y"
read -r left top right bottom <<<"$(fact window)"
read -r work_left work_top work_right work_bottom <<<"$(fact work)"
# Twice the distance of the window's centre from the work area's: within
# one pixel across; down, Wine puts the window up to two pixels lower than
# asked under openbox.
off_x=$((left + right - work_left - work_right)) off_y=$((top + bottom - work_top - work_bottom))
[ "${off_x#-}" -le 2 ] && [ "$off_y" -ge -2 ] && [ "$off_y" -le 5 ] ||
    fail "the window $left,$top-$right,$bottom is not centred in the work area $work_left,$work_top-$work_right,$work_bottom"
[ "$(fact maximizebox)" = 0 ] || fail "the window has a maximise box"
[ "$(fact sizingframe)" = 0 ] || fail "the window has a sizing frame"
say "client area ${display_win_w}x${display_win_h}; the window $((right - left))x$((bottom - top)) centred; no maximise box, no sizing frame"

expect_chart start --years-back 0
if [ -n "$shot" ]; then
    import -silent -window root -crop "${display_win_w}x${display_win_h}+$display_win_x+$display_win_y" +repage "$shot" ||
        fail "the client area could not be saved to $shot"
fi
focus_window focus "$display_wid"

# A left-button drag of ten window pixels to the right: ten years back.
drag 500 300 10
expect_chart drag --years-back 10

# A click on the check square of "absolute Sonnenfleckenzahl", the second
# item of the check list, then on "Darstellung": the red curve goes.
click_check 1
press_button
expect_chart check-square --years-back 10 --no-monthly

# 25 typed over the field's text, then "Darstellung".
type_into_field 25
press_button
expect_chart typed --years-back 25 --no-monthly

# Esc and Enter do nothing and close nothing.
xdotool key Escape Return KP_Enter
expect_still esc-enter --years-back 25 --no-monthly
shown "$display_wid" || fail "the window closed"

# Closed as a user closes it, the program ends.
close_app
say "closed with Alt+F4"
