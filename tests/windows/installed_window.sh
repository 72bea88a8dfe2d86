#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tessavorn contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# The installed tessavorn.exe's window under Wine, as installer.sh runs its
# window checks (the program and the installer's run last):
#
#   - window.sh in the installer's prefix, under Windows 10;
#   - accessibility.sh there: the tree a screen reader reads over UI
#     Automation;
#   - window.sh under Windows 11 and at 192 dpi (200 %), each in a prefix of
#     its own, on the same installed file;
#   - one look on both Windows: the client areas at the start are the same
#     pixels, the control panel light grey. The program keeps Windows' own
#     themed controls on Windows 11 too, where Qt would take its windows11
#     style (app/platform/native_style_windows.cpp).
#
#   tests/windows/installed_window.sh TESSAVORN-CHART.EXE WINDOW_FACTS.EXE UIA_TREE.EXE TESSAVORN.EXE RUN
set -euo pipefail

chart_exe=$1
facts_exe=$2
uia_exe=$3
app_exe=$4
installer_run=$5
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine.sh"
display_init windows_installed_window
run=looks
# The panel's colour: Windows' button face, which both looks keep.
readonly panel_grey='srgb(240,240,240)'

bash "$here/window.sh" --shot "$display_work/windows10.png" "$chart_exe" "$facts_exe" "$app_exe" "$installer_run" ||
    fail "the window checks under Windows 10 failed"
bash "$here/accessibility.sh" "$uia_exe" "$app_exe" "$installer_run" ||
    fail "the accessibility checks failed"
bash "$here/window.sh" --windows 11 --shot "$display_work/windows11.png" "$chart_exe" "$facts_exe" "$app_exe" ||
    fail "the window checks under Windows 11 failed"
bash "$here/window.sh" --dpi 192 "$chart_exe" "$facts_exe" "$app_exe" ||
    fail "the window checks at 192 dpi failed"

# The panel's bottom right corner, inside its frame, and the whole client
# area of both.
corner=$((panel_x + panel_w - 2))x$((panel_y + panel_h - 2))
for windows in 10 11; do
    colour=$(convert "$display_work/windows$windows.png" -format "%[pixel:p{${corner/x/,}}]" info:)
    [ "$colour" = "$panel_grey" ] || fail "under Windows $windows the panel is $colour at $corner, not $panel_grey"
done
differing=$(compare -metric AE "$display_work/windows10.png" "$display_work/windows11.png" null: 2>&1 || true)
if [ "$differing" != 0 ]; then
    keep windows10-windows11 "$display_work/windows10.png" "$display_work/windows11.png"
    fail "the window differs in $differing pixels between Windows 10 and 11 (the pictures are in $(kept_in windows10-windows11))"
fi
say "one look under Windows 10 and 11: the same ${window_w}x${window_h} pixels, the panel $panel_grey"
# For a developer who wants to look at them.
if [ -n "${TESSAVORN_INSTALLER_SHOTS:-}" ]; then
    mkdir -p "$TESSAVORN_INSTALLER_SHOTS"
    cp "$display_work/windows10.png" "$display_work/windows11.png" "$TESSAVORN_INSTALLER_SHOTS/"
fi
