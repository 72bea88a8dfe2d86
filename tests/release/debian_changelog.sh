#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tessavorn contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian changelog's newest entry is this release: the version and the
# day that project() and TESSAVORN_RELEASE_DATE of CMakeLists.txt give,
# which the package's name and everything else take.
#
#   tests/release/debian_changelog.sh CHANGELOG VERSION DATE
#
# Exits 77 (skipped) when dpkg-parsechangelog is not installed.
set -euo pipefail

# shellcheck source=tests/report.sh
. "$(dirname "$0")/../report.sh"

need dpkg-parsechangelog

changelog=$1 version=$2 date=$3
entry_version=$(dpkg-parsechangelog -l "$changelog" -S Version)
[ "$entry_version" = "$version" ] ||
    fail "the newest entry is version $entry_version, CMakeLists.txt's project() $version"
entry_date=$(LC_ALL=C date -u -d "$(dpkg-parsechangelog -l "$changelog" -S Date)" +%F)
[ "$entry_date" = "$date" ] ||
    fail "the newest entry is dated $entry_date, CMakeLists.txt's TESSAVORN_RELEASE_DATE $date"
say "version $version of $date"
