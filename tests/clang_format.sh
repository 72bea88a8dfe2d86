#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tessavorn contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# The code's layout is the one .clang-format gives, as one pinned version of
# clang-format lays it out. Versions apply the same rules differently (14
# and 19 break one long call of app/fnform.cpp apart in other places), so a
# check with whichever version is installed could fail on unchanged code.
# The pinned version is Debian 13's; where it is missing (Debian 12 has 14)
# the check says so and is skipped, and CI runs it in its Debian 13 root.
#
#   tests/clang_format.sh VERSION FOLDER...
#
# Exits 77 (skipped) when clang-format VERSION is not installed.
set -euo pipefail

version=$1
shift
cd "$(dirname "$0")/.."
. tests/report.sh

tool=
for candidate in "clang-format-$version" clang-format; do
    if command -v "$candidate" >/dev/null &&
        [[ $("$candidate" --version) =~ version\ $version\. ]]; then
        tool=$candidate
        break
    fi
done
if [ -z "$tool" ]; then
    say "clang-format $version is not installed (Debian 13's clang-format); skipped"
    exit 77
fi

mapfile -t sources < <(find "$@" -name '*.cpp' -o -name '*.h' | sort)
[ ${#sources[@]} -gt 0 ] || fail "no sources in $*"
"$tool" --dry-run -Werror "${sources[@]}" || fail "clang-format $version lays out the files above otherwise"
say "${#sources[@]} files as clang-format $version lays them out"
