#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tessavorn contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Qt for 64-bit Windows from Debian's own qt6-base source, once per
# machine, into a cache outside the work tree, and prints its prefix.
#
#   tools/windows/qt.sh [CACHE_DIR]     (default ~/.cache/tessavorn)
#
# Qt is built static, with a static C and C++ runtime, so that tessavorn.exe
# is one file that starts wherever it lies. Only what the program and its
# tests use is built: Core, Gui, Widgets and the Windows platform plugin.
# The host's Qt (the same 6.8.2, from Debian 13's qt6-base-dev-tools)
# supplies moc, rcc and uic, so this runs on Debian 13 only; tools/dev
# builds the Windows program in a clean Debian 13 root, where it does.
#
# A build that stopped halfway leaves no prefix marked complete: the next
# run removes what it left and builds again, and says so.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
cache=${1:-${XDG_CACHE_HOME:-$HOME/.cache}/tessavorn}
toolchain=$here/../../cmake/mingw-w64-x86_64.cmake

# The release whose qt6-base source and host tools this Qt is built from.
readonly qt_release=trixie qt_version=6.8.2

configure_options=(
  -release -static -static-runtime -optimize-size
  # No software bill of materials: Qt's would read the attributions of
  # folders Debian's source leaves out (src/3rdparty/wintab), and the
  # program ships none.
  -no-sbom
  # No install prefix inside the program: a static Qt otherwise keeps this
  # cache's path (qt_prfxpath) in every executable, and looks there for
  # plugins on the user's current drive. Relocatable, it looks beside the
  # executable instead.
  -feature-relocatable
  -xplatform win32-g++ -qt-host-path /usr
  -nomake tests -nomake examples
  # FreeType off as a feature: -no-freetype alone still builds Qt's own.
  -qt-zlib -qt-libpng -qt-pcre -qt-harfbuzz -no-feature-freetype -no-libjpeg -no-gif -no-icu
  -no-opengl -no-dbus
  -no-feature-network -no-feature-sql -no-feature-testlib -no-feature-printsupport
  -no-feature-concurrent -no-feature-xml -no-feature-vulkan
  # Direct2D stays, since the DirectWrite font database is compiled with it;
  # only its separate paint plugin goes.
  -no-feature-direct2d1_1
  # No tablet events, whose Windows side is built with the Wintab headers
  # that Debian's source leaves out; a pen still moves the mouse.
  -no-feature-tabletevent
  -no-feature-sessionmanager -no-feature-textodfwriter -no-feature-textmarkdownreader
  -no-feature-textmarkdownwriter -no-feature-pdf -no-feature-movie -no-feature-ico
  # widgets the window never shows (the graphics view stays: the style
  # plugin's drop shadows need it)
  -no-feature-mdiarea -no-feature-dockwidget -no-feature-calendarwidget
  -no-feature-datetimeedit -no-feature-colordialog -no-feature-fontdialog -no-feature-fontcombobox
  -no-feature-wizard -no-feature-splashscreen -no-feature-lcdnumber -no-feature-dial
  -no-feature-keysequenceedit -no-feature-columnview -no-feature-undoview -no-feature-syntaxhighlighter
)
# The prefix's name changes with this script (the options, the source's
# fixes) and the toolchain, so that a changed recipe builds anew instead of
# using a stale Qt.
key=$(cat "$here/qt.sh" "$toolchain" | sha256sum | cut -c1-12)
prefix=$cache/qt-$qt_version-mingw-static-$key
work=$cache/qt-build-$key

# One build at a time per cache: another run waits, then finds it made.
mkdir -p "$cache"
exec {lock}>"$cache/qt.lock"
flock "$lock"
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

own_release=$(. /etc/os-release && echo "${VERSION_CODENAME:-unknown}")
if [ "$own_release" != "$qt_release" ]; then
  echo "qt.sh: Qt $qt_version for Windows is built with Debian 13's ($qt_release) Qt tools;" \
    "this is $own_release. tools/dev windows builds it in a clean Debian 13 root." >&2
  exit 1
fi
if [ -e "$work" ] || [ -e "$prefix" ]; then
  echo "qt.sh: an earlier build of Qt $qt_version did not finish ($work); building it again" >&2
fi
rm -rf "$work" "$prefix"
mkdir -p "$work/apt/sources" "$work/apt/lists/partial" "$work/apt/cache/archives/partial"

# The source package through entries of our own,
# with the address of the machine's own Debian entry, so that a machine
# behind a Debian mirror of its own fetches from it; the machine's apt setup
# is untouched. The entry is the one apt itself reads, from either format
# (tools/debian_sources.sh).
# shellcheck source=tools/debian_sources.sh
. "$here/../debian_sources.sh"
mirror=$(debian_mirror "$qt_release")
if [ -z "$mirror" ]; then
  echo "qt.sh: no Debian 13 ($qt_release) entry in /etc/apt/sources.list or /etc/apt/sources.list.d/;" \
    "add one for the Debian mirror this machine uses ('deb MIRROR $qt_release main')" >&2
  exit 1
fi
# The security entry too, where there is one: Debian's fixed source is
# published there first.
security=$(debian_mirror "$qt_release-security")
{
  for kind in deb deb-src; do
    echo "$kind [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror $qt_release main"
    echo "$kind [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror $qt_release-updates main"
    [ -z "$security" ] ||
      echo "$kind [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $security $qt_release-security main"
  done
} >"$work/apt/sources/tessavorn-src.list"
apt_own=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$work/apt/sources"
         -o "Dir::State::Lists=$work/apt/lists" -o "Dir::Cache=$work/apt/cache")
apt-get "${apt_own[@]}" update >&2
(cd "$work" && apt-get "${apt_own[@]}" source --download-only qt6-base >&2)
tar -C "$work" -xf "$work"/qt6-base_*.orig.tar.xz
tar -C "$work" -xf "$work"/qt6-base_*.debian.tar.xz
src=$(find "$work" -maxdepth 1 -type d -name 'qtbase-*' | head -n1)
# Debian's security fixes apply to Windows as well, in the series' order,
# with the one fix that a security fix is written on top of; its other
# patches are about Debian's own packaging and stay out.
fixes=$(grep -E '^(upstream_cve-|upstream_QColorTransferGeneric_fix_BT2100PQEOTF\.patch)' "$work/debian/patches/series")
[ -n "$fixes" ] || { echo "qt.sh: no security fix found in Debian's patch series" >&2; exit 1; }
while read -r fix; do
  patch -d "$src" -p1 --forward --quiet <"$work/debian/patches/$fix" >&2
done <<<"$fixes"

# Text through GDI, as up to Qt 6.7, in every program built with this Qt:
# the chart's labels are measured and placed as classic Windows programs
# draw them, and GDI is what the program has drawn them with from its
# first release. Qt 6.8 takes DirectWrite unless asked otherwise, which
# also ignores Wine's font replacements in the tests. DirectWrite's font
# database stays for a user who asks for it (fontengine=native).
integration=$src/src/plugins/platforms/windows/qwindowsintegration.cpp
sed -i 's/^\( *\)if (!(d->m_options & (QWindowsIntegration::FontDatabaseGDI | QWindowsIntegration::DontUseDirectWriteFonts)))$/\1if (d->m_options \& QWindowsIntegration::FontDatabaseNative)/' "$integration"
[ "$(grep -c '^ *if (d->m_options & QWindowsIntegration::FontDatabaseNative)$' "$integration")" -eq 1 ] ||
  { echo "qt.sh: Qt's choice of font database was not found to change" >&2; exit 1; }

# The toolchain file goes beside the prefix: Qt's own toolchain file refers
# to it by path, and the work tree it came from may be a throwaway clone.
mkdir -p "$prefix"
cp "$toolchain" "$prefix/mingw-w64-x86_64.cmake"

# The same bytes from every builder: the source and build folders, which lie
# in this cache, are named by fixed words in every __FILE__ that Qt keeps,
# and rcc dates Qt's resources by the source's changelog rather than by when
# they were unpacked.
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$work/debian/changelog" -S Timestamp)
export SOURCE_DATE_EPOCH
prefix_map="-ffile-prefix-map=$src=qtbase -ffile-prefix-map=$work/build=qtbase-build"
mkdir -p "$work/build"
cd "$work/build"
"$src/configure" -prefix "$prefix" "${configure_options[@]}" -- -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$prefix/mingw-w64-x86_64.cmake" \
  -DCMAKE_C_FLAGS="$prefix_map" -DCMAKE_CXX_FLAGS="$prefix_map" \
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake >&2
cmake --build . --parallel "$(nproc)" >&2
cmake --install . >&2
# What this Qt is made of, for a release's builders to compare.
{
  echo "qt6-base source: $(dpkg-parsechangelog -l "$work/debian/changelog" -S Version)"
  for p in g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev qt6-base-dev-tools cmake ninja-build; do
    echo "$p: $(dpkg-query -W -f='${Version}' "$p")"
  done
} >"$prefix/versions.txt"
touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix"
