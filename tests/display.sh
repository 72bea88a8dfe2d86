# SPDX-FileCopyrightText: 2026 Tessavorn contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the display tests (real_display.sh, desktops.sh): the window's
# layout as its layout file gives it, so that no script writes a size or a
# place again, and the steps both take on a screen. The sourcing script
# defines fail, say, run (the run's name), suite (its own name), work (its
# scratch folder), render (tessavorn-chart), app_pid and wid (the window).

layout=$(dirname "${BASH_SOURCE[0]}")/../app/fnform.ui

# place NAME: the widget's place in the window's client area, "x y width
# height", from the window's layout file.
place() {
    python3 - "$layout" "$1" <<'EOF'
import sys
import xml.etree.ElementTree as ET

def find(node, x, y, top):
    for widget in node.findall("widget"):
        rect = widget.find("property[@name='geometry']/rect")
        size = [int(rect.findtext(k)) for k in ("x", "y", "width", "height")] if rect is not None else [0] * 4
        left, upper = (0, 0) if top else (x + size[0], y + size[1])
        if widget.get("name") == sys.argv[2]:
            return left, upper, size[2], size[3]
        found = find(widget, left, upper, False)
        if found:
            return found
    return None

found = find(ET.parse(sys.argv[1]).getroot(), 0, 0, True)
if found is None:
    sys.exit(f"no {sys.argv[2]} in the layout file")
print(*found)
EOF
}

# item_height NAME: the item height the layout file gives a list.
item_height() {
    python3 - "$layout" "$1" <<'EOF'
import sys
import xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
print(root.find(f".//widget[@name='{sys.argv[2]}']/property[@name='itemHeight']/number").text)
EOF
}

# poll SECONDS COMMAND...: runs COMMAND every 0.05 s until it succeeds; fails
# after SECONDS.
poll() {
    local tries=$(($1 * 20))
    shift
    for _ in $(seq "$tries"); do
        "$@" && return 0
        sleep 0.05
    done
    return 1
}

# pointer_at X Y: the pointer stands at the absolute position X, Y. (xdotool's
# own --sync waits for a move and hangs when the pointer is there already.)
pointer_at() {
    local x y screen window
    eval "$(xdotool getmouselocation --shell | tr '[:upper:]' '[:lower:]')"
    [ "$x" -eq "$1" ] && [ "$y" -eq "$2" ]
}

# move_to X Y: moves the pointer to the absolute position X, Y.
move_to() {
    xdotool mousemove "$1" "$2"
    poll 5 pointer_at "$1" "$2" || fail "the pointer did not reach $1,$2"
}

# client_place: the client area of window wid,'s absolute position and size as win_x,
# win_y, win_w, win_h.
client_place() {
    local info
    info=$(xwininfo -id "$wid")
    win_x=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
    win_y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
    win_w=$(sed -n 's/^ *Width: *//p' <<<"$info")
    win_h=$(sed -n 's/^ *Height: *//p' <<<"$info")
}

# kept_in STEP: where a failed step's pictures are kept.
kept_in() {
    echo "${TMPDIR:-/tmp}/tessavorn-$suite-$run-$1"
}

# keep STEP FILES...: saves the pictures of a failed step.
keep() {
    local dir
    dir=$(kept_in "$1")
    shift
    mkdir -p "$dir"
    cp "$@" "$dir/"
}

# chart_on_screen STEP X Y SCALE TESSAVORN-CHART-OPTIONS...: waits up to ten
# seconds for the chart whose top left stands at X, Y on the screen to equal,
# pixel for pixel, tessavorn-chart's picture for those options on a screen at
# SCALE. A failed step keeps its pictures.
chart_on_screen() {
    local step=$1 x=$2 y=$3 scale=$4
    shift 4
    local expected=$work/$run-$step-expected.png shot=$work/$run-$step-root.png chart=$work/$run-$step-chart.png
    "$render" "$@" --scale "$scale" -o "$expected" >/dev/null || fail "$step: tessavorn-chart $*"
    local size differing=unknown
    size=$(identify -format '%wx%h' "$expected")
    for _ in $(seq 50); do
        kill -0 "$app_pid" 2>/dev/null || fail "the program is gone"
        import -silent -window root "$shot"
        convert "$shot" -crop "$size+$x+$y" +repage -alpha off "$chart"
        if differing=$(compare -alpha off -metric AE "$expected" "$chart" null: 2>&1); then
            say "$step: the $size chart equals tessavorn-chart $* --scale $scale"
            return 0
        fi
        sleep 0.2
    done
    keep "$step" "$expected" "$chart" "$shot"
    fail "$step: $differing pixels differ from tessavorn-chart $* --scale $scale (pictures in $(kept_in "$step"))"
}
