#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tessavorn contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# What a drag move costs the real program on a real X display: Xvfb under
# openbox, at the desktop scales 100, 125, 150, 175, 200 and 300 %, each set
# as GNOME and KDE set it on X11 (Xft.dpi), on one X server that keeps the
# setting (-noreset) and holds the window at 300 %.
#
# At each scale the program starts afresh; its window must be the layout's
# size times the scale in screen pixels, and its chart must equal
# tessavorn-chart's picture at that scale, so that no scale falls back to
# 100 % unseen. A left-button press at column 400 is followed by MOVES
# one-pixel moves between columns 410 and 411, each sent by xdotool and
# waited for until the chart on the screen shows tessavorn-chart's picture
# for 10 or 11 years back, as far as a band of the chart where the two
# differ tells (their first rows that differ, whole pictures being slow to
# take from the screen): each counted move was painted, none merged with
# the next. The processor time is that of all the program's threads
# (/proc/PID/task/*/schedstat, nanoseconds), from before the first counted
# move to after the last one's paint; when a thread ends on the way, that of
# the whole process in clock ticks (/proc/PID/stat), which keeps the time of
# ended threads.
#
# With REDRAW-BENCH, the processor time of a clear of a bitmap as large as
# the chart's screen pixels at each whole scale from 200 % on comes from the
# same run (redraw-bench's ClearBitmap, offscreen), and the table gives the
# move in such clears.
#
#   bench/display_drag.sh TESSAVORN TESSAVORN-CHART [REDRAW-BENCH] [--moves N]
#
# Ends with a table of the moves' cost per scale, as a ratio to the 100 %
# move of the same run. Exits 77 (skipped) when a tool it needs is missing.
set -euo pipefail

app=$1
render=$2
shift 2
bench=''
if [ $# -gt 0 ] && [ "$1" != --moves ]; then
    bench=$1
    shift
fi
# Counted moves per scale unless told.
moves=200
if [ "${1:-}" = --moves ]; then
    moves=$2
fi
[[ $moves =~ ^[1-9][0-9]*$ ]] || {
    echo "usage: bench/display_drag.sh TESSAVORN TESSAVORN-CHART [REDRAW-BENCH] [--moves N]" >&2
    exit 2
}

. "$(dirname "$0")/../tests/display/display.sh"
display_require openbox xrdb
display_init display-drag
display_renderer "$render"
run=setup

# The desktop scales, in per cent of the base resolution.
readonly percents=(100 125 150 175 200 300)
readonly base_dpi=96
# A screen that holds the framed window at the largest scale.
readonly screen_size=3200x2400
# The press and the two columns the moves alternate between (window pixels),
# and the years back each shows.
readonly press_x=400 move_x=(410 411) move_years=(10 11) drag_y=300
# The whole scales whose clear the move is measured in.
readonly clear_percents=(200 300)
# The rows of the band that tells the two pictures of the moves apart.
readonly band_rows=4

# decimal PERCENT: the scale as a number, 1.25 for 125.
decimal() {
    printf '%d.%02d' $(($1 / 100)) $(($1 % 100))
}

# screen_px PIXELS PERCENT: window pixels in screen pixels, rounded to the
# nearest as Qt sizes a window.
screen_px() {
    echo $((($1 * $2 + 50) / 100))
}

# thread_ids PID: the program's threads, one a line, sorted.
thread_ids() {
    find "/proc/$1/task" -mindepth 1 -maxdepth 1 -printf '%f\n' | sort
}

# cpu_ns PID: the processor time of all its threads so far, in nanoseconds.
cpu_ns() {
    local total=0 ns _
    for file in "/proc/$1/task"/*/schedstat; do
        read -r ns _ <"$file" || continue
        total=$((total + ns))
    done
    echo "$total"
}

# cpu_ticks PID: the processor time of the process so far, the threads
# that have ended included, in clock ticks (user and system time of
# /proc/PID/stat; the fields after the name in brackets).
cpu_ticks() {
    local stat fields
    stat=$(<"/proc/$1/stat")
    read -r -a fields <<<"${stat##*) }"
    echo $((fields[11] + fields[12]))
}

# pointer_to X: the pointer at window column X of the drag's row, at the
# screen pixel nearest to it (so that Qt rounds it back to X).
pointer_to() {
    move_to $((display_win_x + $(screen_px "$1" "$percent"))) $((display_win_y + $(screen_px "$drag_y" "$percent")))
}

# band_between A B: where the pictures A and B first differ, as the
# geometry WxH+X+Y of band_rows rows across all the columns that differ.
band_between() {
    local box
    box=$(convert "$1" "$2" -compose difference -composite -trim -format '%w %h %X %Y' info:) ||
        fail "no difference of $1 and $2"
    read -r w h x y <<<"$box"
    [ "$h" -ge "$band_rows" ] || fail "$1 and $2 differ in fewer than $band_rows rows"
    echo "${w}x$band_rows${x}${y}"
}

# painted YEARS-BACK: waits until the band of the chart on the screen
# equals that of tessavorn-chart's picture for that many years back.
painted() {
    display_expected=$display_work/band-$percent-$1.png display_chart_size=${band%%[+-]*}
    local at=${band#*[+]} x y
    x=${at%%+*} y=${at#*+}
    retry_until "$display_step_seconds" grab_chart $((display_win_x + x)) $((display_win_y + y)) ||
        chart_failed "move-$1" "still $display_differing pixels of the band $band differ from tessavorn-chart --years-back $1 --scale $scale"
}

# measure_scale: one scale's start, checks and counted moves; sets
# move_ns[percent].
declare -A move_ns=() window_size=()
measure_scale() {
    run="scale-$percent"
    scale=$(decimal "$percent")
    printf 'Xft.dpi: %d\n' $((base_dpi * percent / 100)) | xrdb -merge
    start_app "$app"
    client_place
    local want_w want_h
    want_w=$(screen_px "$window_w" "$percent") want_h=$(screen_px "$window_h" "$percent")
    [ "$display_win_w" -eq "$want_w" ] && [ "$display_win_h" -eq "$want_h" ] ||
        fail "the window is ${display_win_w}x${display_win_h} screen pixels, not ${want_w}x${want_h}"
    window_size[$percent]=${display_win_w}x$display_win_h
    chart_on_screen start "$display_win_x" "$display_win_y" "$scale" --years-back 0
    local i pictures=()
    for i in 0 1; do
        expect_picture "$scale" --years-back "${move_years[i]}"
        pictures+=("$display_expected")
    done
    band=$(band_between "${pictures[@]}")
    for i in 0 1; do
        convert "${pictures[i]}" -crop "$band" +repage "$display_work/band-$percent-${move_years[i]}.png"
    done

    pointer_to "$press_x"
    xdotool mousedown 1
    # A first move outside the count: what a drag's first redraw sets up.
    pointer_to "${move_x[0]}"
    painted "${move_years[0]}"
    local pid=$display_app_pid threads_before before after ticks_before ticks_after ended_threads
    threads_before=$(thread_ids "$pid")
    ticks_before=$(cpu_ticks "$pid")
    before=$(cpu_ns "$pid")
    for ((i = 1; i <= moves; i++)); do
        pointer_to "${move_x[i % 2]}"
        painted "${move_years[i % 2]}"
    done
    after=$(cpu_ns "$pid")
    ticks_after=$(cpu_ticks "$pid")
    move_ns[$percent]=$((after - before))
    # A thread that ended took its nanoseconds along (as the pool threads
    # of Qt's image code do when idle for a while): then the process's
    # clock ticks, which keep them, count instead.
    ended_threads=$(comm -23 <(echo "$threads_before") <(thread_ids "$pid"))
    if [ -n "$ended_threads" ]; then
        move_ns[$percent]=$(((ticks_after - ticks_before) * 1000000000 / $(getconf CLK_TCK)))
        say "threads of the program ended during the moves: counted in clock ticks of /proc/$pid/stat"
    fi
    xdotool mouseup 1
    say "window ${window_size[$percent]}, $moves moves painted (band $band), $(awk -v ns="${move_ns[$percent]}" -v n="$moves" 'BEGIN { printf "%.3f", ns / n / 1e6 }') ms processor time a move"
    stop_app
}

x_server "$screen_size"
window_manager openbox || fail "openbox did not start: $(cat "$display_work/wm.log")"
for percent in "${percents[@]}"; do
    measure_scale
done
run=''

# clear_ns PERCENT: redraw-bench's processor time of one clear of a bitmap
# of the chart's screen pixels at that scale (median of five), in ns.
declare -A clear_ns=()
# clear_name PERCENT: redraw-bench's name of that clear.
clear_name() {
    echo "ClearBitmap/$((chart_w * $1 / 100))/$((chart_h * $1 / 100))"
}
if [ -n "$bench" ]; then
    filter=''
    for percent in "${clear_percents[@]}"; do
        filter+="${filter:+|}$(clear_name "$percent")"
    done
    QT_QPA_PLATFORM=offscreen "$bench" "--benchmark_filter=^($filter)\$" --benchmark_repetitions=5 \
        --benchmark_report_aggregates_only=true --benchmark_format=csv >"$display_work/clear.csv" 2>/dev/null ||
        fail "redraw-bench did not run"
    for percent in "${clear_percents[@]}"; do
        # The CSV's name and processor time, in the run's unit.
        clear_ns[$percent]=$(awk -F, -v name="\"$(clear_name "$percent")_median\"" \
            '$1 == name { f = ($5 == "ms") ? 1e6 : ($5 == "us") ? 1e3 : 1; printf "%d", $4 * f }' "$display_work/clear.csv")
        [ -n "${clear_ns[$percent]}" ] || fail "no clear of the ${percent} % chart in redraw-bench's report"
    done
fi

say "processor time of a drag move on Xvfb under openbox, all threads, $moves moves per scale:"
printf '%s\n' "scale  window      ms/move  x 100 %  clears"
for percent in "${percents[@]}"; do
    clears=''
    if [ -n "${clear_ns[$percent]:-}" ]; then
        clears=$(awk -v m="${move_ns[$percent]}" -v n="$moves" -v c="${clear_ns[$percent]}" 'BEGIN { printf "%.2f", m / n / c }')
    fi
    awk -v p="$percent" -v w="${window_size[$percent]}" -v m="${move_ns[$percent]}" -v base="${move_ns[100]}" \
        -v n="$moves" -v c="$clears" 'BEGIN { printf "%3d %%  %-10s %7.3f  %7.2f  %s\n", p, w, m / n / 1e6, m / base, c }'
done
