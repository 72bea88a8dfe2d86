#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tessavorn contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# The installed tessavorn.exe under Wine as a Windows screen reader (Narrator,
# NVDA) meets it through UI Automation, read by a client of our own, in the
# prefix, on the display and under the window manager of the run RUN that
# started it (installer.sh's, through installed_window.sh), or in a fresh
# one:
#
#   - the tree: the window, its panes, the chart as an image, the panel's
#     two labels, the check list with its two check boxes, the years-back
#     field and the button, each of its control type and with its German
#     name, in that order and nothing besides (no table store);
#   - each element's rectangle inside the window's, and where its widget
#     stands: the client area's corner as the X server has it plus the
#     widget's place in the layout file;
#   - every element enabled; the keyboard focus on the check list and its
#     first check box at the start, on the field once clicked into, and on
#     "Darstellung" once pressed;
#   - the chart's description, the words the Linux build's screen reader
#     hears over AT-SPI in the same state (../display/descriptions.sh), at
#     the start and after each of a user's steps with xdotool: a ten-pixel
#     drag, a click on a check square and one on "Darstellung", and a typed
#     value and "Darstellung".
#
#   tests/windows/accessibility.sh UIA_TREE.EXE TESSAVORN.EXE [RUN]
#
# UIA_TREE.EXE prints the tree (uia_tree.cpp); RUN is the caller's wine_dir
# (see wine.sh's wine_start --join). The keyboard focus is read from each
# element, as Wine's GetFocusedElement answers with a nameless pane of its
# own rather than the control.
#
# Wine 10 reads the tree and the elements' properties, but none of their
# control patterns: Toggle, SelectionItem, Selection, RangeValue, Value and
# Invoke all answer E_NOTIMPL, so a check box's state, the field's value and
# range, and the actions a screen reader takes through them are not tested
# here. Nor is MSAA: Qt serves UI Automation only, and Wine has no bridge
# from it to AccessibleObjectFromWindow, which gets Wine's bare client
# object of the window, without children. Those need a real Windows.
set -euo pipefail

uia_exe=$1
app_exe=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine.sh"
. "$here/../display/descriptions.sh"
display_init windows_accessibility
run=ui-automation
wine_require xdotool
wine_start ${3:+--join "$3"}

# The tree a screen reader must meet, an element a line in the raw view's
# order: its depth below the window, its control type, the layout file's
# widget whose place it takes (LIST/ROW: that row of the check list), and
# its name, empty for the panes.
readonly expected_tree="\
0 Window Tfnform Tessavorn
1 Pane P6
2 Pane sonnenfleck
3 Image pb5 Sonnenfleckenzahl
3 Pane P75
4 Text L87 Diagramme
4 List CL1 Diagramme
5 CheckBox CL1/0 mittlere Sonnenfleckenzahl
5 CheckBox CL1/1 absolute Sonnenfleckenzahl
4 Spinner Rx6 Jahre zurück
4 Text L88 Jahre zurück
4 Button B3 Darstellung"
# The frame Windows' style draws around the check list, on each side: its
# rows stand that far inside the list's place.
readonly windows_list_frame=2

mapfile -t expected <<<"$expected_tree"
# Each widget's place in the client area, "x y width height", from the
# layout file.
declare -A widget_place
for line in "${expected[@]}"; do
    read -r _ _ widget _ <<<"$line"
    if [[ $widget != */* ]]; then
        widget_place[$widget]=$(place "$widget") || fail "no $widget in the layout file"
    fi
done

# row_place LIST ROW: the place of the check list's row, inside the list's
# frame, as wide as the list inside it.
row_place() {
    local x y w
    read -r x y w _ <<<"${widget_place[$1]}"
    echo "$((x + windows_list_frame)) $((y + windows_list_frame + $2 * list_item_h)) $((w - 2 * windows_list_frame)) $list_item_h"
}

# screen_place WIDGET: where the element of that widget (or LIST/ROW) must
# stand on the screen, "x y width height".
screen_place() {
    local x y w h
    if [[ $1 == */* ]]; then
        read -r x y w h <<<"$(row_place "${1%/*}" "${1#*/}")"
    else
        read -r x y w h <<<"${widget_place[$1]}"
    fi
    echo "$((display_win_x + x)) $((display_win_y + y)) $w $h"
}

# inside RECT OUTER: the rectangle "x y width height" lies within OUTER.
inside() {
    local x y w h ox oy ow oh
    read -r x y w h <<<"$1"
    read -r ox oy ow oh <<<"$2"
    [ "$x" -ge "$ox" ] && [ "$y" -ge "$oy" ] && [ $((x + w)) -le $((ox + ow)) ] && [ $((y + h)) -le $((oy + oh)) ]
}

# fields LINE: the tab-separated fields of one of uia_tree.exe's lines into
# the array fields, empty ones kept (read would merge adjacent tabs).
fields() {
    local rest=$1
    fields=()
    while [[ $rest == *$'\t'* ]]; do
        fields+=("${rest%%$'\t'*}")
        rest=${rest#*$'\t'}
    done
    fields+=("$rest")
}

# tree_differences DESCRIPTION FOCUSED...: one look at the tree through
# uia_tree.exe (into seen), and how it differs from the expected one with
# the chart's DESCRIPTION and the keyboard focus on the FOCUSED widgets
# alone, a line each, into differences.
tree_differences() {
    local description=$1 focused=" ${*:2} " look i depth type widget name what window_rect=''
    differences=''
    look=$(wine "$uia_exe" Tessavorn | tr -d '\r') || {
        differences="uia_tree.exe read no tree (exit $?)"
        return
    }
    mapfile -t seen <<<"$look"
    for ((i = 0; i < ${#expected[@]} || i < ${#seen[@]}; i++)); do
        if [ "$i" -ge "${#seen[@]}" ]; then
            differences+="no element $((i + 1)): ${expected[i]}"$'\n'
            continue
        fi
        fields "${seen[i]}"
        what="element $((i + 1)), ${fields[1]} \"${fields[5]}\" at depth ${fields[0]}"
        if [ "$i" -ge "${#expected[@]}" ]; then
            differences+="$what, one more"$'\n'
            continue
        fi
        read -r depth type widget name <<<"${expected[i]}"
        if [ "${fields[0]} ${fields[1]} ${fields[5]}" != "$depth $type $name" ]; then
            differences+="$what, not $type \"$name\" at depth $depth"$'\n'
            continue
        fi
        [ "$i" -gt 0 ] || window_rect=${fields[2]}
        if [ -n "$window_rect" ] && ! inside "${fields[2]}" "$window_rect"; then
            differences+="$what is at ${fields[2]}, outside the window at $window_rect"$'\n'
        fi
        [ "${fields[2]}" = "$(screen_place "$widget")" ] ||
            differences+="$what is at ${fields[2]}, not where $widget stands, $(screen_place "$widget")"$'\n'
        [ "${fields[3]}" = 1 ] || differences+="$what: IsEnabled ${fields[3]}"$'\n'
        if [[ $focused == *" $widget "* ]]; then
            [ "${fields[4]}" = 1 ] || differences+="$what: HasKeyboardFocus ${fields[4]}, not 1"$'\n'
        else
            [ "${fields[4]}" = 0 ] || differences+="$what: HasKeyboardFocus ${fields[4]}, not 0"$'\n'
        fi
        if [ "$type" = Image ] && [ "${fields[6]}" != "$description" ]; then
            differences+="$what says \"${fields[6]}\", not \"$description\""$'\n'
        fi
    done
}

# tree_as_expected DESCRIPTION FOCUSED...: the look finds no difference.
tree_as_expected() {
    tree_differences "$@"
    [ -z "$differences" ]
}

# expect_tree STEP DESCRIPTION FOCUSED...: the tree comes to be the expected
# one, the chart's description DESCRIPTION and the keyboard focus on the
# FOCUSED widgets: a redraw after a step may take a while on a busy machine.
expect_tree() {
    if retry_until "$display_step_seconds" tree_as_expected "${@:2}"; then
        say "$1: ${#seen[@]} elements as expected, the keyboard focus on ${*:3}; the chart says \"$2\""
        return 0
    fi
    say "$1: the last tree read:"
    printf '%s\n' "${seen[@]}" >&2
    fail "$1: after $display_step_seconds s the tree still differs: ${differences%$'\n'}"
}

start_app wine "$app_exe"
client_place
focus_window focus "$display_wid"
expect_tree start "$description_both_0" Tfnform CL1 CL1/0

# A left-button drag of ten pixels to the right: ten years back.
drag 500 300 10
expect_tree drag "$description_both_10" Tfnform CL1 CL1/0

# A click on the check square of "absolute Sonnenfleckenzahl", then on
# "Darstellung" (as window.sh does): the red curve goes, and the button
# takes the focus.
click_check 1
press_button
expect_tree check-square "$description_smoothed_10" Tfnform B3

# A click into the field gives it the focus.
click_field
expect_tree field "$description_smoothed_10" Tfnform Rx6

# 25 typed over the field's text, then "Darstellung".
type_into_field 25
press_button
expect_tree typed "$description_smoothed_25" Tfnform B3

close_app
say "closed with Alt+F4"
