#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tessavorn contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Two releases of the same commit (tools/release.sh), made as two builders
# would make them, must be the same bytes, and no folder of either builder
# may be named inside any file:
#
#   first    a clone in one folder, the roots' default build folder,
#            umask 022, C.UTF-8, UTC
#   second   a clone in another folder whose files are dated another day,
#            another build folder in the roots, another home, umask 077,
#            de_DE.UTF-8, UTC+14 (Pacific/Kiritimati), minutes later
#
# Both build in the same clean Debian 12 and 13 roots (and Debian 12's cross
# root, for arm64), made once per machine
# (tools/debian_root.sh), and use the same Qt for Windows, from the cache
# named (built there first where it is missing). Where the hashes differ,
# diffoscope shows the start of the difference of the first pair that
# differs.
#
#   tests/release/reproducible.sh [QT_CACHE [KEEP]]   (default ~/.cache/tessavorn)
#
# KEEP, if given, gets a copy of the first release's files, for the tests
# that install them.
set -euo pipefail

repo=$(cd "$(dirname "$0")/../.." && pwd)
cache=$(realpath -m "${1:-${XDG_CACHE_HOME:-$HOME/.cache}/tessavorn}")
commit=$(git -C "$repo" rev-parse HEAD)
# Where tools/debian_root.sh keeps its roots.
caches=${XDG_CACHE_HOME:-$HOME/.cache}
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
# Inside the roots; the first release builds in tools/release.sh's default.
first_build=/work/build-release
second_build=/var/tmp/builds/second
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
    # Another home, with the machine's caches still (the roots and Qt).
    env LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8 TZ=Pacific/Kiritimati HOME="$second_home" \
        XDG_CACHE_HOME="$caches" TESSAVORN_QT_CACHE="$cache" TESSAVORN_RELEASE_BUILD="$second_build" tools/release.sh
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
if [ -n "${2:-}" ]; then
    mkdir -p "$2"
    cp "$first"/release/* "$2/"
fi

# What the Debian package and the zip hold, unpacked; the source archive
# holds the repository's files, which only a commit changes.
for release in first second; do
    folder=$scratch/shipped-$release
    files=$first/release
    [ "$release" = first ] || files=$second/release
    mkdir -p "$folder/deb" "$folder/deb-arm64" "$folder/zip"
    dpkg-deb -R "$files"/tessavorn_*_amd64.deb "$folder/deb"
    dpkg-deb -R "$files"/tessavorn_*_arm64.deb "$folder/deb-arm64"
    (cd "$folder/zip" && python3 -m zipfile -e "$(echo "$files"/tessavorn-*-windows-x64.zip)" .)
done
scanned=("$first/release" "$second/release" "$scratch/shipped-first" "$scratch/shipped-second")
# Each folder as the start of a path inside it, so that a word such as
# "/root" in other text is no match: the machine's (the clones, the homes,
# the Qt cache) and the roots' (the clone, the build folders, the Qt cache
# bound in, root's home).
for path in "$first" "$second" "$HOME" "$second_home" "$cache" \
    /work/tessavorn /work/with "$first_build" "$second_build" /work/cache /root; do
    found=$(grep -r -l -a -F -- "$path/" "${scanned[@]}" || true)
    [ -z "$found" ] || fail "$path is named inside: $found"
done
say "no builder's folder (clones, build folders, homes, the Qt cache, of the machine and the roots) inside any file"
