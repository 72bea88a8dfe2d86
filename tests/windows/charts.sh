#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tessavorn contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# tessavorn-chart.exe under Wine against the Linux build's tessavorn-chart:
# for every case below, every pixel outside the labels' text is equal and
# the labels stand in the same places (compare_charts.py). The cases include
# the smaller chart of the window on an 800x600 screen, at the size that
# tessavorn.exe gives its window there.
#
#   tests/windows/charts.sh TESSAVORN-CHART.EXE LINUX-TESSAVORN-CHART TESSAVORN.EXE
#
# Exits 77 (skipped) when Wine or an X tool is missing.
set -euo pipefail

exe=$1
linux_chart=$2
app_exe=$3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine.sh"
display_init windows_charts
run=wine
wine_require identify convert xdotool xwininfo

wine_start --screen 800x600

# The small screen: the program's window there, whose client area holds the
# control panel at its height and the chart above it.
start_app wine "$app_exe"
client_place
small_w=$display_win_w small_h=$((display_win_h - panel_h))
[ "$small_h" -lt "$chart_h" ] ||
    fail "on the ${display_screen_w}x${display_screen_h} screen the client area is ${display_win_w}x${display_win_h}, not smaller than usual"
say "on the ${display_screen_w}x${display_screen_h} screen the client area is ${display_win_w}x${display_win_h}: the chart ${small_w}x${small_h}"
close_app

# Each case: the scale, then tessavorn-chart's arguments.
cases=()
for years in 0 10 193 250 300; do
    for curves in "" "--no-monthly" "--no-smoothed" "--no-monthly --no-smoothed"; do
        cases+=("1 --years-back $years $curves")
    done
done
cases+=("1 --years-back 0 --width $small_w --height $small_h")
cases+=("1 --years-back 120 --width $small_w --height $small_h --no-smoothed")
cases+=("2 --years-back 0")
cases+=("2 --years-back 193 --no-monthly")

failed=0
count=0
for case in "${cases[@]}"; do
    read -r scale args <<<"$case"
    read -r -a words <<<"$args"
    QT_QPA_PLATFORM=offscreen "$linux_chart" "${words[@]}" --scale "$scale" -o "$display_work/linux.png" >/dev/null 2>&1 ||
        fail "tessavorn-chart $args --scale $scale"
    wine "$exe" "${words[@]}" --scale "$scale" -o "$(windows_path "$display_work/windows.png")" >/dev/null ||
        fail "tessavorn-chart.exe $args --scale $scale"
    count=$((count + 1))
    if verdict=$(python3 "$here/compare_charts.py" "$display_work/linux.png" "$display_work/windows.png" "$scale" 2>&1); then
        say "$args --scale $scale: $verdict"
    else
        keep "case-$count" "$display_work/linux.png" "$display_work/windows.png"
        say "FAILED: $args --scale $scale: $verdict (pictures in $(kept_in "case-$count"))"
        failed=$((failed + 1))
    fi
done
[ "$failed" -eq 0 ] || fail "$failed of $count charts differ"
say "all $count charts equal outside the labels, the labels in place"
