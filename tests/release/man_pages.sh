#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tessavorn contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# The manual pages as the build made them: man formats each with every
# warning of groff and of man itself on, and prints none; each page names
# its program's sections in its language.
#
#   tests/release/man_pages.sh PAGE...
#
# Exits 77 (skipped) when man is not installed.
set -euo pipefail

# shellcheck source=tests/report.sh
. "$(dirname "$0")/../report.sh"

need man

for page in "$@"; do
    run=$(basename "$(dirname "$page")")/$(basename "$page")
    # The page's own encoding, UTF-8, as Debian's man pages are; the
    # width fixed, so that the layout does not follow the terminal.
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null) ||
        fail "man cannot format it: $warnings"
    [ -z "$warnings" ] || fail "man warns:"$'\n'"$warnings"
    text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -E UTF-8 -l "$page" 2>/dev/null)
    case $run in
        de/*) sections=(BEZEICHNUNG ÜBERSICHT BESCHREIBUNG RÜCKGABEWERT) ;;
        *) sections=(NAME SYNOPSIS DESCRIPTION "EXIT STATUS") ;;
    esac
    for section in "${sections[@]}"; do
        grep -qx "$section" <<<"$text" || fail "no section $section"
    done
    say "formats without a warning"
done
