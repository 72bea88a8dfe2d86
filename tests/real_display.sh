#!/usr/bin/env bash
# The program on a real X display: started under Xvfb and driven with xdotool
# as a user would (a drag on the chart, a click on a check square, typing
# into the years-back field, a click on "Darstellung", a right-button drag
# let go off the chart, Esc and Enter). After each step the chart area of a
# screenshot must equal, pixel for pixel, render-chart's picture for the same
# inputs, drawn on the same display.
#
#   tests/real_display.sh TESSAVORN RENDER-CHART [--window-png FILE]
#
# --window-png also saves a screenshot of the whole window at start.
# Exits 77 (skipped) when a tool it needs is not installed.
set -euo pipefail

if [ "${1:-}" != --inside ]; then
    for tool in xvfb-run xdotool import convert compare; do
        if ! command -v "$tool" >/dev/null; then
            echo "real_display: $tool is not installed; skipped" >&2
            exit 77
        fi
    done
    exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" bash "$0" --inside "$@"
fi
shift

app=$1
render=$2
window_png=
if [ "${3:-}" = --window-png ]; then
    window_png=$4
fi

readonly screen_w=1280 screen_h=1024
readonly window_w=966 window_h=630
readonly chart_w=966 chart_h=550

work=$(mktemp -d)
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR

app_pid=
cleanup() {
    if [ -n "$app_pid" ]; then
        kill "$app_pid" 2>/dev/null || true
        wait "$app_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "real_display: FAILED: $*" >&2
    exit 1
}

"$app" &
app_pid=$!

wid=$(timeout 30 xdotool search --sync --onlyvisible --name '^Tessavorn$' | head -n 1) ||
    fail "the window did not appear"
[ -n "$wid" ] || fail "the window did not appear"

eval "$(xdotool getwindowgeometry --shell "$wid")"
[ "$WIDTH" -eq "$window_w" ] && [ "$HEIGHT" -eq "$window_h" ] ||
    fail "window is ${WIDTH}x${HEIGHT}, not ${window_w}x${window_h}"
# No window manager, so no frame: the client area itself is centred.
[ "$X" -eq $(((screen_w - window_w) / 2)) ] && [ "$Y" -eq $(((screen_h - window_h) / 2)) ] ||
    fail "window at $X,$Y is not centred"
win_x=$X
win_y=$Y

# Keys go to the window that has the input focus.
xdotool windowfocus --sync "$wid"

alive() {
    kill -0 "$app_pid" 2>/dev/null || fail "the program is gone"
}

# expect_chart STEP RENDER-CHART-OPTIONS...: waits up to ten seconds for the
# chart area on the screen to equal render-chart's picture.
expect_chart() {
    local step=$1
    shift
    local expected=$work/$step-expected.png shot=$work/$step-root.png chart=$work/$step-chart.png
    "$render" "$@" -o "$expected" >/dev/null || fail "$step: render-chart $*"
    local differing=unknown
    for _ in $(seq 50); do
        alive
        import -silent -window root "$shot"
        convert "$shot" -crop "${chart_w}x${chart_h}+${win_x}+${win_y}" +repage -alpha off "$chart"
        if differing=$(compare -alpha off -metric AE "$expected" "$chart" null: 2>&1); then
            echo "real_display: $step: the chart equals render-chart $*"
            return 0
        fi
        sleep 0.2
    done
    local keep=${TMPDIR:-/tmp}/tessavorn-real-display-$step
    mkdir -p "$keep"
    cp "$expected" "$chart" "$shot" "$keep/"
    fail "$step: $differing pixels differ from render-chart $* (pictures in $keep)"
}

# Pointer positions are given in the window's client coordinates.
at() {
    xdotool mousemove --sync --window "$wid" "$1" "$2"
}

# 1. Start: both curves, years back 0.
expect_chart start --years-back 0
if [ -n "$window_png" ]; then
    import -silent -window "$wid" "$window_png"
fi

# 2. A left-button drag of ten pixels to the right: ten years back.
at 500 300
xdotool mousedown 1
at 505 300
at 510 300
xdotool mouseup 1
expect_chart drag --years-back 10

# 3. A click on the check square of "absolute Sonnenfleckenzahl", the second
# item of the check list at (104, 566) in the window: the red curve goes.
at 112 588
xdotool click 1
expect_chart check-square --years-back 10 --no-monthly

# 4. A click into the years-back field at (352, 570) redraws as it is; then
# 25 typed over its text and a click on "Darstellung" at (552, 570).
at 370 581
xdotool click 1
expect_chart field-click --years-back 10 --no-monthly
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 50 25
at 634 582
xdotool click 1
expect_chart button --years-back 25 --no-monthly

# 5. A right-button drag let go below the chart ends there: moving over the
# chart afterwards with no button held scrolls nothing.
at 500 300
xdotool mousedown 3
at 505 300
at 600 600
xdotool mouseup 3
at 700 300
at 720 300
sleep 0.5 # time for any wrong scrolling to show
expect_chart right-drag --years-back 125 --no-monthly

# 6. Esc and Enter do nothing and close nothing.
xdotool key Escape Return KP_Enter
sleep 0.5
expect_chart esc-enter --years-back 125 --no-monthly
xdotool search --onlyvisible --name '^Tessavorn$' >/dev/null || fail "the window closed"

echo "real_display: passed"
