#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tessavorn contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the release files of the commit checked out, with tools/dev release
# (which installs what it needs first):
#
#   tools/release.sh [OUT_DIR]      (default release/)
#
#   tessavorn_<version>_amd64.deb         the Debian 12 package
#   tessavorn-<version>-windows-x64.zip   the portable Windows program
#   tessavorn-<version>-setup.exe         the Windows installer
#   tessavorn-<version>.tar.gz            the source, from git archive
#   SHA256SUMS                            their hashes, as sha256sum -c reads them
#
# Everything is built from the source archive, unpacked in the build
# folder, so that what is published is what builds them; uncommitted
# changes are in none of them. The same commit gives the same bytes on
# another machine (README, "Downloads"), whatever the folders, the time,
# the umask, the locale and the time zone.
#
# Environment:
#   SOURCE_DATE_EPOCH        the time the files are dated by; the commit's
#                            time unless set
#   TESSAVORN_QT_CACHE       where Qt for Windows is built once and kept
#                            (tools/windows/qt.sh; default ~/.cache/tessavorn)
#   TESSAVORN_RELEASE_BUILD  the build folder (default build-release), made anew
set -euo pipefail

cd "$(dirname "$0")/.."
out=${1:-release}
work=${TESSAVORN_RELEASE_BUILD:-build-release}
cache=${TESSAVORN_QT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tessavorn}

commit=$(git rev-parse HEAD)
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
    echo "release: the work tree has uncommitted changes; the release is made of commit $commit without them" >&2
fi
version=$(sed -n 's/^project(Tessavorn VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
[ -n "$version" ] || { echo "release: no version in CMakeLists.txt's project()" >&2; exit 1; }
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct "$commit")}
export SOURCE_DATE_EPOCH

deb=tessavorn_${version}_amd64.deb
zip=tessavorn-$version-windows-x64.zip
setup=tessavorn-$version-setup.exe
source=tessavorn-$version.tar.gz

rm -rf "$work" "$out"
mkdir -p "$work" "$out"
work=$(cd "$work" && pwd)
out=$(cd "$out" && pwd)

# The source: git archive dates every file by the commit and gives the
# modes git keeps (tar.umask, not the builder's); gzip -n leaves out the
# archive's own name and time.
git archive --format=tar --prefix="tessavorn-$version/" "$commit" | gzip -9n >"$out/$source"
tar -xzf "$out/$source" -C "$work"
src=$work/tessavorn-$version

# Both builds with the presets a user builds with (CMakePresets.json), in
# the unpacked source: run (the program as it ships) and windows.
echo "== Linux: $deb"
(cd "$src" && cmake --preset run >/dev/null && cmake --build --preset run --parallel "$(nproc)")
# CPack writes the package's three members with the modes its temporary
# files got from the umask (dpkg reads none of them, but they are bytes of
# the package); the folders inside are seen to by cmake/PackageFolders.cmake.
(cd "$src/build-run" && umask 022 && cpack -G DEB >/dev/null)
cp "$src/build-run/$deb" "$out/"

echo "== Windows: $zip, $setup"
TESSAVORN_WINDOWS_QT=$("$src/tools/windows/qt.sh" "$cache")
export TESSAVORN_WINDOWS_QT
(cd "$src" && cmake --preset windows >/dev/null && cmake --build --preset windows --parallel "$(nproc)" &&
    cmake --build --preset windows --target windows-zip windows-installer)
cp "$src/build-windows/$zip" "$src/build-windows/$setup" "$out/"

echo "== The protections of the shipped programs"
# Unpacked in the build folder, where tests/release/reproducible.sh also looks for
# the builder's folders in them.
mkdir -p "$work/shipped/deb" "$work/shipped/zip"
dpkg-deb -R "$out/$deb" "$work/shipped/deb"
(cd "$work/shipped/zip" && /usr/bin/python3 -m zipfile -e "$out/$zip" .)
"$src/tools/security_check.py" "$work/shipped/deb/usr/bin/tessavorn" "$work/shipped/deb/usr/bin/tessavorn-chart"
"$src/tools/security_check.py" --stripped "$work/shipped/zip/tessavorn-$version/"*.exe
# The stack protector is read from the symbols, which only the link keeps.
"$src/tools/security_check.py" "$src/build-windows/app/tessavorn.exe" "$src/build-windows/tools/tessavorn-chart.exe"
"$src/tools/security_check.py" --installer "$out/$setup"

(cd "$out" && sha256sum "$deb" "$zip" "$setup" "$source" >SHA256SUMS)
echo "== Release $version of commit $commit, dated $(date -u -d "@$SOURCE_DATE_EPOCH" '+%F %T UTC'), in $out"
(cd "$out" && while read -r hash file; do
    printf '%10d  %s  %s\n' "$(stat -c %s "$file")" "$hash" "$file"
done < <(cat SHA256SUMS; sha256sum SHA256SUMS))
