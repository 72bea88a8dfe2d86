#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tessavorn contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# A Debian package built on another release, installed with apt as a user
# installs a downloaded one, and started as its menu entry starts it: its
# window shows, pixel for pixel, the chart that TESSAVORN-CHART (this
# release's own build) draws. It installs the package, so it needs root and
# a machine of its own (CI runs it in clean Debian 12 and 13 roots). With
# --installed it takes the package as already installed, as autopkgtest
# installs it (debian/tests/control), and needs no root.
#
#   tests/display/installed_package.sh DEB|--installed TESSAVORN-CHART
set -euo pipefail

deb=$1
[ "$deb" = --installed ] || deb=$(realpath "$deb")
render=$(realpath "$2")

# The scratch folder, the X server, the program's start and the chart's
# comparison.
. "$(dirname "$0")/display.sh"
display_init installed-package
run=debian-$(cut -d . -f 1 /etc/debian_version)

# apt takes each dependency from what this release has under that name or
# provides for it (Debian 13's libqt6core6t64 for libqt6core6).
if [ "$deb" = --installed ]; then
    deb=$(dpkg-query -W -f '${Package}_${Version}_${Architecture}.deb' tessavorn) ||
        fail "tessavorn is not installed"
else
    DEBIAN_FRONTEND=noninteractive apt-get install -y "$deb" >"$display_work/apt.log" 2>&1 ||
        { cat "$display_work/apt.log" >&2; fail "apt-get cannot install $(basename "$deb")"; }
fi
desktop=/usr/share/applications/tessavorn.desktop
[ -f "$desktop" ] || fail "the package installed no desktop entry"
app=$(sed -n 's/^Exec=//p' "$desktop")
[ "$(command -v "$app")" = /usr/bin/tessavorn ] || fail "the entry's Exec, $app, is not the installed program"

display_renderer "$render"
starts_with_chart "$app" "the installed program's"
say "$(basename "$deb") installs on Debian $(cat /etc/debian_version) and shows the chart"
