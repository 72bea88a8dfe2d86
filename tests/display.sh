# SPDX-FileCopyrightText: 2026 Tessavorn contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the display tests (real_display.sh, desktops.sh): the window's
# layout as its layout file gives it, so that no script writes a size or a
# place again, and the steps both take on a screen: the scratch folder, the
# X server, the window manager, the program's start, the waits and the
# comparison of the chart on the screen. The sourcing script sets run (the
# run's name) and suite (its own name, for the folders of kept pictures),
# app (the program), render (tessavorn-chart), and may set rest_x, rest_y
# (where the pointer rests at a start; the middle of the screen unless set)
# and a function stop_others that ends what else it started.
#
# Every wait here is a deadline that tolerates errors on the way: on a busy
# machine a window manager, a window or a chart may take a while to come,
# and a window may go away while a tool looks at it.

layout=$(dirname "${BASH_SOURCE[0]}")/../app/fnform.ui
script=$(basename "$0" .sh)

# Seconds a step may take on a busy machine before it counts as failed. On
# two cores shared with two compilers and other test runs, weston and Qt's
# wayland platform took longer than 30 s to show the chart at scale 2.
readonly patience=120

fail() {
    echo "$script: $run: FAILED: $*" >&2
    exit 1
}
say() {
    echo "$script: $run: $*"
}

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
    wm_pid= wm_bus_pid=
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
    export DISPLAY=":$(head -n 1 "$work/display")"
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

# start_app [ARGUMENTS...]: starts the program (with the caller's variable
# assignments before the call in its environment) and waits for its window;
# sets wid and started_ms, the milliseconds from the start until the window
# was on the screen. The pointer rests at the same place at every start.
start_app() {
    stop "$app_pid"
    move_to "${rest_x:-$((screen_w / 2))}" "${rest_y:-$((screen_h / 2))}"
    local t0
    t0=$(now_ms)
    "$app" "$@" &
    app_pid=$!
    wid=
    appeared() {
        kill -0 "$app_pid" 2>/dev/null || fail "the program is gone"
        wid=$(window_id --name '^Tessavorn$')
    }
    # Looked for often, for the start times it measures.
    local poll_step=0.01
    poll "$patience" appeared || fail "the window did not appear"
    started_ms=$(($(now_ms) - t0))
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

# field_spot [PANEL_TOP], button_spot [PANEL_TOP]: "X Y" in the window's
# client coordinates of a click into the years-back field, left of its
# arrows, and of one on the middle of "Darstellung", from their places in the
# layout file. PANEL_TOP stands the control panel's top row there instead of
# where the layout file has it, as on a screen too small for the whole chart.
field_spot() {
    local x y h panel_y
    read -r x y _ h < <(place Rx6)
    read -r _ panel_y _ _ < <(place P75)
    echo $((x + 18)) $((y - panel_y + ${1:-$panel_y} + h / 2))
}
button_spot() {
    local x y w h panel_y
    read -r x y w h < <(place B3)
    read -r _ panel_y _ _ < <(place P75)
    echo $((x + w / 2)) $((y - panel_y + ${1:-$panel_y} + h / 2))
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
    poll "$patience" pointer_at "$1" "$2" || fail "the pointer did not reach $1,$2"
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

# chart_on_screen STEP X Y SCALE TESSAVORN-CHART-OPTIONS...: waits for the
# chart whose top left stands at X, Y on the screen to equal, pixel for
# pixel, tessavorn-chart's picture for those options on a screen at SCALE.
# A failed step keeps its pictures.
chart_on_screen() {
    local step=$1 x=$2 y=$3 scale=$4
    shift 4
    local expected=$work/$run-$step-expected.png shot=$work/$run-$step-root.png chart=$work/$run-$step-chart.png
    "$render" "$@" --scale "$scale" -o "$expected" >/dev/null || fail "$step: tessavorn-chart $*"
    local size differing=unknown
    size=$(identify -format '%wx%h' "$expected")
    same() {
        kill -0 "$app_pid" 2>/dev/null || fail "the program is gone"
        import -silent -window root "$shot" &&
            convert "$shot" -crop "$size+$x+$y" +repage -alpha off "$chart" &&
            differing=$(compare -alpha off -metric AE "$expected" "$chart" null: 2>&1)
    }
    local poll_step=0.2
    if poll "$patience" same; then
        say "$step: the $size chart equals tessavorn-chart $* --scale $scale"
        return 0
    fi
    keep "$step" "$expected" "$chart" "$shot"
    fail "$step: $differing pixels differ from tessavorn-chart $* --scale $scale (pictures in $(kept_in "$step"))"
}
