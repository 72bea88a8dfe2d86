#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tessavorn contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Two releases of the same commit (tools/release.sh), made as two builders
# would make them, must be the same bytes, and no folder of either builder
# may be named inside any file:
#
#   first    a clone in one folder, its build folder inside it, umask 022,
#            C.UTF-8, UTC
#   second   a clone in another folder whose files are dated another day,
#            its build folder elsewhere, another home, umask 077,
#            de_DE.UTF-8, UTC+14 (Pacific/Kiritimati), minutes later
#
# Both use the same Qt for Windows, from the cache named (built there first
# where it is missing). Where the hashes differ, diffoscope shows the start
# of the difference of the first pair that differs.
#
#   tests/release/reproducible.sh [QT_CACHE]      (default ~/.cache/tessavorn)
set -euo pipefail

repo=$(cd "$(dirname "$0")/../.." && pwd)
cache=$(realpath -m "${1:-${XDG_CACHE_HOME:-$HOME/.cache}/tessavorn}")
commit=$(git -C "$repo" rev-parse HEAD)
scratch=$(mktemp -d /tmp/tessavorn-reproducible.XXXXXX)
trap 'rm -rf "$scratch"' EXIT

# shellcheck source=tests/report.sh
. "$repo/tests/report.sh"

# clone FOLDER: the commit under test, checked out in FOLDER.
clone() {
    git clone --quiet --no-hardlinks --no-checkout "$repo" "$1"
    git -C "$1" checkout --quiet --detach "$commit"
}

first=$scratch/first/tessavorn
second=$scratch/elsewhere/other-name
second_build=$scratch/builds/second
second_home=$scratch/home
mkdir -p "$second_home"

say "first release of $commit in $first"
(
    umask 022
    clone "$first"
    cd "$first"
    env LC_ALL=C.UTF-8 TZ=UTC TESSAVORN_QT_CACHE="$cache" tools/release.sh
) >"$scratch/first.log" 2>&1 || { tail -n 40 "$scratch/first.log" >&2; fail "the first release failed"; }

say "second release in $second, built in $second_build"
(
    umask 077
    clone "$second"
    find "$second" -exec touch -h -d '2031-07-04 12:34:56' {} +
    cd "$second"
    env LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8 TZ=Pacific/Kiritimati HOME="$second_home" \
        TESSAVORN_QT_CACHE="$cache" TESSAVORN_RELEASE_BUILD="$second_build" tools/release.sh
) >"$scratch/second.log" 2>&1 || { tail -n 40 "$scratch/second.log" >&2; fail "the second release failed"; }

cat "$first/release/SHA256SUMS"
if ! cmp -s "$first/release/SHA256SUMS" "$second/release/SHA256SUMS"; then
    diff "$first/release/SHA256SUMS" "$second/release/SHA256SUMS" >&2 || true
    while read -r _ file; do
        cmp -s "$first/release/$file" "$second/release/$file" && continue
        echo "== diffoscope $file (the start of it)" >&2
        diffoscope --text - "$first/release/$file" "$second/release/$file" 2>&1 | head -n 80 >&2 || true
        break
    done <"$first/release/SHA256SUMS"
    fail "the two releases differ"
fi
say "the same bytes: $(wc -l <"$first/release/SHA256SUMS") files and SHA256SUMS"

# What the Debian package and the zip hold, each release keeps unpacked in
# its build folder (shipped/); the source archive holds the repository's
# files, which only a commit changes.
scanned=("$first/release" "$first/build-release/shipped" "$second/release" "$second_build/shipped")
# Each folder as the start of a path inside it, so that a word such as
# "/root" in other text is no match.
for path in "$first" "$second" "$second_build" "$HOME" "$second_home" "$cache"; do
    found=$(grep -r -l -a -F -- "$path/" "${scanned[@]}" || true)
    [ -z "$found" ] || fail "$path is named inside: $found"
done
say "no builder's folder (clones, build folders, homes, the Qt cache) inside any file"
