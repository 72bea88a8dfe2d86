#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tessavorn contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Every shell script of the repository through shellcheck, with the settings
# in .shellcheckrc: the files ending in .sh and those whose first line starts
# a shell, outside Git's folder and the build folders.
#
#   tests/shellcheck.sh SHELLCHECK
set -euo pipefail

shellcheck=$1
cd "$(dirname "$0")/.."
. tests/report.sh

scripts=()
while IFS= read -r -d '' file; do
    if [[ $file == *.sh ]] || head -n 1 "$file" | grep -Eq '^#!.*[/ ](ba)?sh( |$)'; then
        scripts+=("${file#./}")
    fi
done < <(find . \( -type d \( -name .git -o -name 'build*' \) -prune \) -o -type f -print0 | sort -z)
[ ${#scripts[@]} -gt 0 ] || fail "no shell scripts found"
"$shellcheck" "${scripts[@]}" || fail "shellcheck found the faults above"
say "${#scripts[@]} scripts pass: ${scripts[*]}"
