#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tessavorn contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# The library's GoogleTest suite (series, table, canvas, chart, its
# description, the screen picture, the exact redraws), cross-built for
# Windows, run under Wine on the Windows platform plugin in a fresh prefix.
# Every test runs: none depends on the font of the machine, as each compares
# pictures drawn in the same run.
#
#   tests/windows/library.sh LIBRARY_TEST.EXE
#
# Exits 77 (skipped) when Wine or a tool it needs is not installed.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine.sh"
display_init windows_library_suite
run=wine
wine_require
wine_start
status=0
wine "$1" --gtest_color=no >"$wine_dir/suite.log" 2>&1 || status=$?
tr -d '\r' <"$wine_dir/suite.log" | grep -E '^\[ *(FAILED|PASSED) *\]' || true
[ "$status" -eq 0 ] || fail "the suite ended with $status: $(tr -d '\r' <"$wine_dir/suite.log" | tail -n 20)"
