#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tessavorn contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian packages that tools/debian_build.sh made, checked where they
# were built: lintian finds nothing at its strictest (every tag shown,
# pedantic and experimental ones too) in the source package and the
# program's .deb beyond what debian/*lintian-overrides excuse; the .deb
# holds what `cmake --install` lays out from the same build, under /usr
# (the manual pages compressed, Debian's copyright file in place of the
# notes, and the changelog and the lintian overrides beside them); its Depends names the chart's fonts and the package of
# each library the program loads; and its desktop entry and metainfo pass
# desktop-file-validate and appstreamcli.
#
#   tests/release/debian_package.sh CHANGES
#
# Exits 77 (skipped) when a tool it needs is not installed.
set -euo pipefail

# shellcheck source=tests/report.sh
. "$(dirname "$0")/../report.sh"

need lintian dpkg-deb dpkg-query desktop-file-validate appstreamcli cmake readelf

changes=$(realpath "$1")
here=$(dirname "$changes")
# listed SUFFIX: the file of that ending that the .changes lists (its Files
# lines: md5, size, section, priority, name).
listed() {
    awk -v suffix="$1" '/^Files:/ { files = 1; next } /^[^ ]/ { files = 0 }
        files && $5 ~ suffix { print $5 }' "$changes" | grep -v -- -dbgsym_ || true
}
dsc=$here/$(listed '\.dsc$')
deb=$here/$(listed '\.deb$')
[ -f "$dsc" ] && [ -f "$deb" ] || fail "$(basename "$changes") lists no .dsc and .deb of tessavorn"
arch=$(dpkg-deb -f "$deb" Architecture)
run=$(basename "$deb")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Lintian prints nothing but its notice that it runs as root (as in a
# clean root it does).
status=0
lintian -i -I -E --pedantic "$dsc" "$deb" >"$work/lintian.txt" 2>"$work/lintian.err" || status=$?
[ ! -s "$work/lintian.txt" ] || { cat "$work/lintian.txt" >&2; fail "lintian finds the tags above"; }
[ "$status" -eq 0 ] || { cat "$work/lintian.err" >&2; fail "lintian failed (exit status $status)"; }
grep -v '^running with root privileges is not recommended!$' "$work/lintian.err" >&2 &&
    fail "lintian complains on its standard error" || true

[ "$(dpkg-deb -f "$deb" Package)" = tessavorn ] || fail "the package is not named tessavorn"
version=$(dpkg-deb -f "$deb" Version)
[ "$(sed -n 's/^Version: //p' "$dsc")" = "$version" ] ||
    fail "the source and the binary package differ in version"

# The files: what cmake --install lays out from the package's own build
# folder (dh's, obj-<triplet>, in the source tree beside the .changes), as
# Debian ships it.
tree=$here/tessavorn-$version
build=$(find "$tree" -maxdepth 1 -type d -name 'obj-*' | head -n 1)
[ -n "$build" ] || fail "no dh build folder (obj-*) in $tree"
cmake --install "$build" --prefix "$work/prefix" >/dev/null
expected=$( (cd "$work/prefix" && find . -type f | sed 's|^\./|usr/|; s|^\(usr/share/man/.*\)$|\1.gz|') |
    { cat; printf '%s\n' usr/share/doc/tessavorn/changelog.gz usr/share/lintian/overrides/tessavorn; } |
    LC_ALL=C sort -u)
packaged=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./||' | LC_ALL=C sort)
[ "$packaged" = "$expected" ] ||
    fail "the package holds other files than cmake --install lays out:"$'\n'"$(diff <(echo "$expected") <(echo "$packaged") || true)"

depends=$(dpkg-deb -f "$deb" Depends)
# depends_on PACKAGE: Depends names PACKAGE, with or without a version.
depends_on() {
    [[ ", $depends," == *", $1"[\ ,]* ]]
}
for font in fonts-dejavu-core fonts-dejavu-extra; do
    depends_on "$font" || fail "Depends lacks $font, of the chart's font: $depends"
done
# Each library the program loads comes with a package that Depends names:
# the one that holds it here, under the name that this release gives it, as
# dpkg-shlibdeps must have found it. dpkg knows a library by the folder its
# package put it in, /lib or /usr/lib, so it is looked up by its multiarch
# folder and name. The libraries are listed by the program's own loader
# (what ldd runs for the build machine's programs), so that an arm64
# package built on amd64 has them read by the arm64 loader.
dpkg-deb -x "$deb" "$work/unpacked"
program=$work/unpacked/usr/bin/tessavorn
loader=$(readelf --program-headers "$program" | sed -n 's/.*Requesting program interpreter: \(.*\)]$/\1/p')
[ -x "$loader" ] || fail "tessavorn's loader ${loader:-(none named)} is not installed here"
loaded=$("$loader" --list "$program")
for library in libQt6Core.so.6 libQt6Gui.so.6 libQt6Widgets.so.6 libstdc++.so.6 libc.so.6; do
    path=$(awk -v name="$library" '$1 == name { print $3 }' <<<"$loaded")
    [ -n "$path" ] || fail "tessavorn does not load $library: $loaded"
    real=$(realpath "$path")
    owner=$(dpkg-query -S "*/$(basename "$(dirname "$real")")/$(basename "$real")" | sed -n '1s/[:,].*//p')
    [ -n "$owner" ] || fail "no package holds $real"
    depends_on "$owner" || fail "Depends lacks $owner, which holds $library: $depends"
done

share=$work/unpacked/usr/share
desktop-file-validate "$share/applications/tessavorn.desktop" || fail "desktop-file-validate rejects the desktop entry"
metainfo=$share/metainfo/local.tessavorn.Tessavorn.metainfo.xml
# Tessavorn has no homepage, and the metainfo names none rather than an
# address made up for it. AppStream 1.0 warns of a missing homepage and lets
# a component that has none say so, by lowering that one warning to a note;
# 0.16 (Debian 12) has no such warning and refuses the override as an
# unknown tag. Its version is read in English, whatever the builder's
# locale (a German one says "Version" in another sentence).
appstream_options=(--no-net)
[[ $(LC_ALL=C appstreamcli --version) =~ version:\ 0\. ]] || appstream_options+=(--override=url-homepage-missing=info)
appstreamcli validate "${appstream_options[@]}" "$metainfo" >"$work/appstream.log" 2>&1 ||
    { cat "$work/appstream.log" >&2; fail "appstreamcli rejects the metainfo"; }
for credit in 'WDC-SILSO, Royal Observatory of Belgium' 'CC BY-NC 4.0'; do
    grep -q "$credit" "$share/doc/tessavorn/copyright" || fail "the copyright file lacks '$credit'"
    grep -q "$credit" "$metainfo" || fail "the metainfo lacks '$credit'"
done
say "$arch, lintian-clean, Depends: $depends"
