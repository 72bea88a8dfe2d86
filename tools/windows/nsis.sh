#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tessavorn contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds NSIS's 64-bit stubs and the plug-ins the installer uses with base
# relocations, from Debian's own nsis source, once per machine, into a cache
# outside the work tree, and prints the folder that makensis takes as its
# NSISDIR:
#
#   tools/windows/nsis.sh [CACHE_DIR]     (default ~/.cache/tessavorn)
#
# Debian links NSIS's stubs without relocations (its bug 1050288), as NSIS
# does: Windows then loads the installer and the uninstaller it writes at
# their fixed base whatever their ASLR flags say. These are linked with
# ASLR (high-entropy), DEP and their relocations (nsis-relocations.patch
# says why that takes a change to NSIS's linker script). makensis stays
# Debian's; the source is the one of the nsis package installed, so that
# stub and compiler are of one version. The folder holds the stubs and
# plug-ins built here, and Debian's includes and Modern UI beside them;
# only the compressor and target the installer script names are built
# (lzma, amd64-unicode), and only its plug-ins, so that a script that comes
# to call another one fails in makensis instead of taking Debian's.
#
# A build that stopped halfway leaves no folder marked complete: the next
# run removes what it left and builds again, and says so; a build that
# fails says why and leaves nothing in the cache.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
cache=${1:-${XDG_CACHE_HOME:-$HOME/.cache}/tessavorn}
patch_file=$here/nsis-relocations.patch

# The release whose nsis source and MinGW-w64 the stubs are built with.
readonly nsis_release=trixie
# Debian's NSIS data, whose includes and Modern UI the script reads.
readonly debian_nsis=/usr/share/nsis
# What the installer script takes from NSIS: its compressor's stubs for
# 64-bit Windows, and the plug-ins that MUI2.nsh, MultiUser.nsh,
# FileFunc.nsh and LogicLib.nsh call.
readonly stub_compressor=lzma target=amd64-unicode
readonly plugins=(System UserInfo nsDialogs)
# The plug-in API they are built on.
readonly plugin_api=ExDLL
# makensis reads the default stub (zlib, x86-unicode) when it starts and the
# target's zlib stub at the script's Target, before its SetCompressor takes
# the one that ships; these two never reach an installer and stay Debian's.
readonly passed_stubs=(zlib-x86-unicode zlib-amd64-unicode)
# The protections, as for the program (cmake/Hardening.cmake), and the
# relocations they need, which binutils' default would give and NSIS turns
# off.
readonly link_flags=('-Wl,--dynamicbase' '-Wl,--high-entropy-va' '-Wl,--nxcompat' '-Wl,--enable-reloc-section')
# What builds the stubs, whose versions name the build and go into a
# release's .buildinfo.
readonly tools=(gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev scons)

die() {
  echo "nsis.sh: $*" >&2
  exit 1
}

own_release=$(. /etc/os-release && echo "${VERSION_CODENAME:-unknown}")
[ "$own_release" = "$nsis_release" ] ||
  die "NSIS's stubs are built with Debian 13's ($nsis_release) nsis source and MinGW-w64;" \
    "this is $own_release. tools/dev windows builds them in a clean Debian 13 root."
installed() { # installed PACKAGE: its version, or nothing
  dpkg-query -W -f='${Version}' "$1" 2>/dev/null || true
}
nsis_version=$(installed nsis)
[ -n "$nsis_version" ] || die "the nsis package (makensis) is not installed"
tool_versions=()
for tool in "${tools[@]}"; do
  version=$(installed "$tool")
  [ -n "$version" ] || die "$tool is not installed (tools/packages.sh's windows_packages)"
  tool_versions+=("$tool: $version")
done

# The folder's name changes with the source's version, this script (the
# flags, the stubs and plug-ins), our patch and the tools, so that a changed
# recipe builds anew instead of using stale stubs. Debian's own patches are
# those of its source version.
key=$( (cat "$here/nsis.sh" "$patch_file"; printf '%s\n' "nsis $nsis_version" "${tool_versions[@]}") |
  sha256sum | cut -c1-12)
prefix=$cache/nsis-$nsis_version-stubs-$key
work=$cache/nsis-build-$key

# One build at a time per cache: another run waits, then finds it made.
mkdir -p "$cache"
exec {lock}>"$cache/nsis.lock"
flock "$lock"
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi
if [ -e "$work" ] || [ -e "$prefix" ]; then
  echo "nsis.sh: an earlier build of NSIS $nsis_version's stubs did not finish ($work); building them again" >&2
fi
rm -rf "$work" "$prefix"
# A failed build leaves nothing behind: no folder is marked complete but
# the one that was made whole.
unmade() {
  local status=$?
  [ "$status" -eq 0 ] && return
  rm -rf "$work" "$prefix"
  echo "nsis.sh: NSIS $nsis_version's stubs were not built (exit $status); nothing of them was kept" >&2
}
trap unmade EXIT
mkdir -p "$work/apt/sources" "$work/apt/lists/partial" "$work/apt/cache/archives/partial"

# The source package through entries of our own, as tools/windows/qt.sh
# fetches Qt's: the address of the machine's own Debian entry, the machine's
# apt setup untouched.
# shellcheck source=tools/debian_sources.sh
. "$here/../debian_sources.sh"
mirror=$(debian_mirror "$nsis_release")
[ -n "$mirror" ] ||
  die "no Debian 13 ($nsis_release) entry in /etc/apt/sources.list or /etc/apt/sources.list.d/;" \
    "add one for the Debian mirror this machine uses ('deb MIRROR $nsis_release main')"
security=$(debian_mirror "$nsis_release-security")
{
  for suite in "$nsis_release" "$nsis_release-updates"; do
    echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror $suite main"
  done
  [ -z "$security" ] ||
    echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $security $nsis_release-security main"
} >"$work/apt/sources/tessavorn-src.list"
apt_own=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$work/apt/sources"
         -o "Dir::State::Lists=$work/apt/lists" -o "Dir::Cache=$work/apt/cache")
apt-get "${apt_own[@]}" update >&2
# dpkg-source applies Debian's patches, checked against the .dsc's hashes.
(cd "$work" && apt-get "${apt_own[@]}" source "nsis=$nsis_version" >&2) ||
  die "could not fetch nsis $nsis_version's source from $mirror"
src=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'nsis-*' | head -n1)
[ -n "$src" ] || die "no source folder in $work"
debian_patches=$(grep -v -e '^#' -e '^$' "$src/debian/patches/series" 2>/dev/null || true)
patch -d "$src" -p1 --forward <"$patch_file" >&2 ||
  die "$(basename "$patch_file") does not apply to nsis $nsis_version"

# Debian's version numbers, as its debian/rules gives them to SCons, so that
# the stubs name the version makensis names.
upstream=${nsis_version%%-*}
IFS=. read -r major minor revision <<<"$upstream"
# The same bytes from every builder: the build folder, which lies in this
# cache, is named by a fixed word in every __FILE__, and the stubs and
# plug-ins are dated by the source's changelog.
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$src/debian/changelog" -S Timestamp)
export SOURCE_DATE_EPOCH
skipped_stubs=$(cd "$src" && sed -n "/^stubs = \[/,/^\]/s/^\t'\(.*\)',\?$/\1/p" SConstruct |
  grep -v -x -F "$stub_compressor" | paste -s -d,)
skipped_plugins=$(cd "$src" && sed -n "/^\(plugin_libs\|plugins\) = \[/,/^\]/s/^\t'\(.*\)',\?$/\1/p" SConstruct |
  grep -v -x -F -f <(printf '%s\n' "${plugins[@]}" "$plugin_api") | paste -s -d,)
[ -n "$skipped_stubs" ] && [ -n "$skipped_plugins" ] || die "no list of stubs and plug-ins in NSIS's SConstruct"
scons_options=(
  VERSION="$nsis_version" VER_MAJOR="$major" VER_MINOR="$minor" VER_REVISION="${revision:-0}"
  PREFIX=/usr PREFIX_CONF=/etc UNICODE=yes STRIP_CP=no CHMDOCS=0
  TARGET_ARCH=amd64 XGCC_W32_PREFIX=x86_64-w64-mingw32-
  SKIPSTUBS="$skipped_stubs" SKIPPLUGINS="$skipped_plugins" SKIPUTILS=all SKIPMISC=all SKIPDOC=all
  APPEND_CCFLAGS="-ffile-prefix-map=$src=nsis"
  APPEND_W32_LINKFLAGS="${link_flags[*]}"
)
(cd "$src" && scons -j "$(nproc)" "${scons_options[@]}" stubs plugins >&2) || die "SCons failed to build the stubs"

mkdir -p "$prefix/Stubs" "$prefix/Plugins/$target"
built=$src/build/urelease
# SCons names each stub's program after its compressor, in a folder of
# that stub.
for stub in "$stub_compressor" "${stub_compressor}_solid"; do
  cp "$built/stub_$stub-$target/stub_$stub_compressor.exe" "$prefix/Stubs/$stub-$target" ||
    die "no stub $stub-$target was built"
done
for plugin in "${plugins[@]}"; do
  dll=$(find "$built" -path "*/$target/*" -name "$plugin.dll" | head -n1)
  [ -n "$dll" ] || die "no plug-in $plugin.dll ($target) was built"
  cp "$dll" "$prefix/Plugins/$target/"
done
cp "$src/Source/exehead/uninst.ico" "$prefix/Stubs/uninst"
for stub in "${passed_stubs[@]}"; do
  ln -s "$debian_nsis/Stubs/$stub" "$prefix/Stubs/$stub"
done
for entry in "$debian_nsis"/*; do
  case ${entry##*/} in
    Stubs | Plugins) ;;
    *) ln -s "$entry" "$prefix/${entry##*/}" ;;
  esac
done
# Each built file must have what it was built for: a stub or plug-in
# without its relocations would pass unseen until the hardening check of
# an installer.
for file in "$prefix/Stubs/$stub_compressor"*"-$target" "$prefix/Plugins/$target/"*.dll; do
  LC_ALL=C x86_64-w64-mingw32-objdump -h "$file" | grep -q ' \.reloc ' ||
    die "$file was linked without its relocations"
done

# What these stubs are made of, for a release's builders to compare.
{
  echo "nsis source: $nsis_version"
  echo "nsis source patches: Debian's ${debian_patches:-(none)}; ours $(basename "$patch_file")" \
    "(sha256 $(sha256sum "$patch_file" | cut -c1-12))"
  echo "stubs: $stub_compressor ${stub_compressor}_solid ($target); plug-ins: ${plugins[*]}"
  echo "stub link flags: ${link_flags[*]}"
  printf '%s\n' "${tool_versions[@]}"
} >"$prefix/versions.txt"
touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix"
