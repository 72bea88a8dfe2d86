#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tessavorn contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# `cmake --install` into a scratch prefix lays out exactly the program's own
# files there, and nothing else: no test program, no library of the build.
# The Debian package holds the same (tests/release/debian_package.sh).
#
#   tests/release/installed_files.sh BUILD_DIR
set -euo pipefail

# shellcheck source=tests/report.sh
. "$(dirname "$0")/../report.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

expected_files() {
    printf '%s\n' \
        bin/tessavorn \
        bin/tessavorn-chart \
        share/applications/tessavorn.desktop \
        share/doc/tessavorn/copyright \
        share/icons/hicolor/scalable/apps/tessavorn.svg \
        share/man/de/man1/tessavorn-chart.1 \
        share/man/de/man1/tessavorn.1 \
        share/man/man1/tessavorn-chart.1 \
        share/man/man1/tessavorn.1 \
        share/metainfo/local.tessavorn.Tessavorn.metainfo.xml
}

cmake --install "$1" --prefix "$work/prefix" >/dev/null
installed=$(cd "$work/prefix" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
[ "$installed" = "$(expected_files)" ] ||
    fail "cmake --install laid out other files:"$'\n'"$(diff <(expected_files) <(echo "$installed") || true)"
say "cmake --install lays out the program's own files"
