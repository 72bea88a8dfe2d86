#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tessavorn contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the release files of the commit checked out, with tools/dev release
# (which installs what it needs first):
#
#   tools/release.sh [OUT_DIR]      (default release/)
#
#   tessavorn_<version>_amd64.deb         the Debian package, for Debian 12 and 13
#   tessavorn_<version>_arm64.deb         the same for arm64 (Raspberry Pi OS 12
#                                         and 13), cross-built
#   tessavorn-<version>-windows-x64.zip   the portable Windows program
#   tessavorn-<version>-setup.exe         the Windows installer
#   tessavorn-<version>.tar.gz            the source, from git archive
#   tessavorn-<version>.buildinfo         every package and version of the
#                                         roots they were built in, the
#                                         Qt for Windows inside and the
#                                         installer's NSIS stubs
#   SHA256SUMS                            their hashes, as sha256sum -c reads them
#
# Everything is built from the source archive, unpacked in a clean Debian
# root (tools/debian_root.sh): the Debian package in Debian 12's, so that it
# installs on Debian 12 and 13 alike, the Windows files in Debian 13's, with
# its Qt tools, MinGW-w64 and NSIS. What is published is what builds them;
# uncommitted changes are in none of them. The same commit gives the same
# bytes on another machine (README, "Downloads"), whatever the folders, the
# time, the umask, the locale and the time zone.
#
# Environment:
#   SOURCE_DATE_EPOCH        the time the files are dated by; the commit's
#                            time unless set
#   TESSAVORN_QT_CACHE       where Qt for Windows and NSIS's stubs are
#                            built once and kept (tools/windows/qt.sh,
#                            nsis.sh; default ~/.cache/tessavorn)
#   TESSAVORN_RELEASE_BUILD  the build folder inside the roots (default
#                            /work/build-release), made anew
#
# Inside a root, tools/debian_root.sh runs the part of each:
#   tools/release.sh --part source OUT_DIR       the source archive, in Debian 12's
#   tools/release.sh --part deb|windows SOURCE_ARCHIVE OUT_DIR
set -euo pipefail

cd "$(dirname "$0")/.."

version=$(sed -n 's/^project(Tessavorn VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
[ -n "$version" ] || { echo "release: no version in CMakeLists.txt's project()" >&2; exit 1; }
deb=tessavorn_${version}_amd64.deb
deb_arm64=tessavorn_${version}_arm64.deb
zip=tessavorn-$version-windows-x64.zip
setup=tessavorn-$version-setup.exe
source=tessavorn-$version.tar.gz
buildinfo=tessavorn-$version.buildinfo
readonly default_build=/work/build-release

# installed_packages: every package of this root and its version, a line each,
# as a .buildinfo's Installed-Build-Depends lists them.
installed_packages() {
    dpkg-query -W -f '${binary:Package} (= ${Version})\n' | LC_ALL=C sort
}

# builder_locale: the locale the builder asked for (LC_ALL or LANG), made
# in the root where it is not there yet, as on the builder's machine: a
# fresh root has only C.UTF-8, and a build under a locale it lacks would
# run under C.
builder_locale() {
    local wanted=${LC_ALL:-${LANG:-}}
    case $wanted in
        "" | C | C.* | POSIX) return 0 ;;
    esac
    locale -a | grep -qix "${wanted%%.*}\.utf-\?8" && return 0
    sed -i "s/^# *\($wanted UTF-8\)/\1/" /etc/locale.gen
    locale-gen >/dev/null
}

# source_part OUT: inside the Debian 12 root, the source archive of the
# commit cloned there. git archive dates every file by the commit and gives
# the modes git keeps (tar.umask, not the builder's); gzip -n leaves out the
# archive's own name and time. Made in the root, so that every builder's git
# and gzip are the same.
source_part() {
    mkdir -p "$1"
    git archive --format=tar --prefix="tessavorn-$version/" HEAD | gzip -9n >"$1/$source"
}

# part deb|deb-arm64|windows SOURCE OUT: inside a root, the files of that part from
# the source archive, with the shipped programs' protections checked.
part() {
    local kind=$1 archive=$2 out=$3 work src changes
    builder_locale
    work=${TESSAVORN_RELEASE_BUILD:-$default_build}
    rm -rf "$work"
    mkdir -p "$work" "$out"
    tar -xzf "$archive" -C "$work"
    src=$work/tessavorn-$version
    mkdir -p "$work/shipped"
    case $kind in
        deb | deb-arm64)
            # Debian's own build of the source package (debian/), which
            # writes the packages beside the unpacked source, checked there:
            # lintian-clean, the files cmake --install lays out, Depends.
            # The arm64 one is cross-built in Debian 12's cross root
            # (tools/arm64_packages.sh); its checks read the arm64 files,
            # its libraries through the arm64 loader under qemu-user.
            local file=$deb options=()
            [ "$kind" = deb ] || { file=$deb_arm64 options=(-a arm64); }
            changes=$("$src/tools/debian_build.sh" "$src" "${options[@]}")
            "$src/tests/release/debian_package.sh" "$changes"
            cp "$work/$file" "$out/"
            dpkg-deb -R "$out/$file" "$work/shipped"
            "$src/tools/security_check.py" "$work/shipped/usr/bin/tessavorn" "$work/shipped/usr/bin/tessavorn-chart"
            ;;
        windows)
            TESSAVORN_WINDOWS_QT=$("$src/tools/windows/qt.sh" "${TESSAVORN_QT_CACHE:?the Qt cache}")
            TESSAVORN_WINDOWS_NSIS=$("$src/tools/windows/nsis.sh" "$TESSAVORN_QT_CACHE")
            export TESSAVORN_WINDOWS_QT TESSAVORN_WINDOWS_NSIS
            (cd "$src" && cmake --preset windows >/dev/null && cmake --build --preset windows --parallel "$(nproc)" &&
                cmake --build --preset windows --target windows-zip windows-installer)
            cp "$src/build-windows/$zip" "$src/build-windows/$setup" "$out/"
            (cd "$work/shipped" && /usr/bin/python3 -m zipfile -e "$out/$zip" .)
            "$src/tools/security_check.py" --stripped "$work/shipped/tessavorn-$version/"*.exe
            # The stack protector is read from the symbols, which only the
            # link keeps.
            "$src/tools/security_check.py" "$src/build-windows/app/tessavorn.exe" "$src/build-windows/tools/tessavorn-chart.exe"
            "$src/tools/security_check.py" --installer "$out/$setup"
            { echo "Qt-For-Windows:"; sed 's/^/ /' "$TESSAVORN_WINDOWS_QT/versions.txt"
              echo "NSIS-Stubs:"; sed 's/^/ /' "$TESSAVORN_WINDOWS_NSIS/versions.txt"; } >"$out/qt.txt"
            ;;
        *) echo "release: --part deb, deb-arm64 or windows" >&2; exit 2 ;;
    esac
    installed_packages >"$out/packages.txt"
}

if [ "${1:-}" = --part ]; then
    if [ "$2" = source ]; then
        source_part "$3"
    else
        part "$2" "$3" "$4"
    fi
    exit 0
fi

out=${1:-release}
cache=${TESSAVORN_QT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tessavorn}
commit=$(git rev-parse HEAD)
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
    echo "release: the work tree has uncommitted changes; the release is made of commit $commit without them" >&2
fi
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct "$commit")}
export SOURCE_DATE_EPOCH

rm -rf "$out"
mkdir -p "$out"
out=$(cd "$out" && pwd)
parts=$(mktemp -d "${TMPDIR:-/tmp}/tessavorn-release.XXXXXX")
trap 'rm -rf "$parts"' EXIT

# What the builds inside take from the builder: the time they are dated by,
# the build folder, the locale and the time zone (and the umask, which a
# process passes on), so that a release made under others must still give
# the same bytes.
passed=(--env "SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH" --env "TESSAVORN_RELEASE_BUILD=${TESSAVORN_RELEASE_BUILD:-$default_build}")
for name in LANG LC_ALL TZ; do
    [ -z "${!name:-}" ] || passed+=(--env "$name=${!name}")
done
mkdir -p "$cache"
echo "== Debian 12 root: $source, $deb"
tools/debian_root.sh --out "$parts/deb" "${passed[@]}" bookworm bash -c \
    "tools/release.sh --part source /work/out && tools/release.sh --part deb /work/out/$source /work/out"
cp "$parts/deb/$source" "$out/"
echo "== Debian 12 cross root: $deb_arm64"
tools/debian_root.sh --with "$out/$source" --out "$parts/deb-arm64" "${passed[@]}" cross-bookworm \
    tools/release.sh --part deb-arm64 "/work/with/$source" /work/out
echo "== Debian 13 root: $zip, $setup"
tools/debian_root.sh --with "$out/$source" --out "$parts/windows" --cache "$cache" "${passed[@]}" trixie \
    tools/release.sh --part windows "/work/with/$source" /work/out
cp "$parts/deb/$deb" "$parts/deb-arm64/$deb_arm64" "$parts/windows/$zip" "$parts/windows/$setup" "$out/"

# Debian's .buildinfo practice: what each file was built with, a section a
# root, with the hashes of the files it made.
{
    echo "Format: 1.0"
    echo "Source: tessavorn"
    echo "Version: $version"
    echo "Commit: $commit"
    # The time the files are dated by, in the C locale's words whatever the
    # builder's.
    echo "Build-Date: $(LC_ALL=C date -u -d "@$SOURCE_DATE_EPOCH" '+%a, %d %b %Y %T +0000')"
    for kind in deb deb-arm64 windows; do
        echo
        case $kind in
            deb) echo "Root: Debian 12 (bookworm)"; files=("$source" "$deb") ;;
            deb-arm64) echo "Root: Debian 12 (bookworm), amd64 with arm64 added"; files=("$deb_arm64") ;;
            windows) echo "Root: Debian 13 (trixie)"; files=("$zip" "$setup") ;;
        esac
        echo "Checksums-Sha256:"
        for file in "${files[@]}"; do
            echo " $(sha256sum "$out/$file" | cut -d' ' -f1) $(stat -c %s "$out/$file") $file"
        done
        [ "$kind" != windows ] || cat "$parts/windows/qt.txt"
        echo "Installed-Build-Depends:"
        sed 's/^/ /; $!s/$/,/' "$parts/$kind/packages.txt"
    done
} >"$out/$buildinfo"

(cd "$out" && sha256sum "$deb" "$deb_arm64" "$zip" "$setup" "$source" "$buildinfo" >SHA256SUMS)
echo "== Release $version of commit $commit, dated $(date -u -d "@$SOURCE_DATE_EPOCH" '+%F %T UTC'), in $out"
(cd "$out" && while read -r hash file; do
    printf '%10d  %s  %s\n' "$(stat -c %s "$file")" "$hash" "$file"
done < <(cat SHA256SUMS; sha256sum SHA256SUMS))
