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
# The host's Qt (the same 6.4.2, from Debian) supplies moc, rcc and uic.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
cache=${1:-${XDG_CACHE_HOME:-$HOME/.cache}/tessavorn}
toolchain=$here/../../cmake/mingw-w64-x86_64.cmake

configure_options=(
  -release -static -static-runtime -optimize-size
  # No install prefix inside the program: a static Qt otherwise keeps this
  # cache's path (qt_prfxpath) in every executable, and looks there for
  # plugins on the user's current drive. Relocatable, it looks beside the
  # executable instead.
  -feature-relocatable
  -xplatform win32-g++ -qt-host-path /usr
  -nomake tests -nomake examples
  -qt-zlib -qt-libpng -qt-pcre -qt-harfbuzz -no-freetype -no-libjpeg -no-gif -no-icu
  -no-opengl -no-dbus
  -no-feature-network -no-feature-sql -no-feature-testlib -no-feature-printsupport
  -no-feature-concurrent -no-feature-xml -no-feature-vulkan -no-feature-direct2d
  -no-feature-sessionmanager -no-feature-textodfwriter -no-feature-textmarkdownreader
  -no-feature-textmarkdownwriter -no-feature-pdf -no-feature-movie -no-feature-ico
  # widgets the window never shows
  -no-feature-graphicsview -no-feature-mdiarea -no-feature-dockwidget -no-feature-calendarwidget
  -no-feature-datetimeedit -no-feature-colordialog -no-feature-fontdialog -no-feature-fontcombobox
  -no-feature-wizard -no-feature-splashscreen -no-feature-lcdnumber -no-feature-dial
  -no-feature-keysequenceedit -no-feature-columnview -no-feature-undoview -no-feature-syntaxhighlighter
)
# The prefix's name changes with this script (the options, the source's
# fixes) and the toolchain, so that a changed recipe builds anew instead of
# using a stale Qt.
key=$(cat "$here/qt.sh" "$toolchain" | sha256sum | cut -c1-12)
prefix=$cache/qt-6.4.2-mingw-static-$key
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

work=$cache/qt-build-$key
rm -rf "$work"
mkdir -p "$work/apt/sources" "$work/apt/lists/partial" "$work/apt/cache/archives/partial"

# The source package (and one header package) through entries of our own,
# with the address of the machine's own Debian entry, so that a machine
# behind a Debian mirror of its own fetches from it; the machine's apt setup
# is untouched. The entry is the one apt itself reads, from either format
# (tools/debian_sources.sh).
# shellcheck source=tools/debian_sources.sh
. "$here/../debian_sources.sh"
mirror=$(debian_mirror bookworm)
if [ -z "$mirror" ]; then
  echo "qt.sh: no Debian 12 (bookworm) entry in /etc/apt/sources.list or /etc/apt/sources.list.d/;" \
    "add one for the Debian mirror this machine uses ('deb MIRROR bookworm main')" >&2
  exit 1
fi
for kind in deb deb-src; do
  echo "$kind [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror bookworm main"
done >"$work/apt/sources/tessavorn-src.list"
apt_own=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$work/apt/sources"
         -o "Dir::State::Lists=$work/apt/lists" -o "Dir::Cache=$work/apt/cache")
apt-get "${apt_own[@]}" update >&2
(cd "$work" && apt-get "${apt_own[@]}" source --download-only qt6-base >&2)
tar -C "$work" -xf "$work"/qt6-base_*.orig.tar.xz
tar -C "$work" -xf "$work"/qt6-base_*.debian.tar.xz
src=$(find "$work" -maxdepth 1 -type d -name 'qtbase-*' | head -n1)
# Debian's security fixes apply to Windows as well; its other patches are
# about Debian's own packaging and stay out.
grep '^cve-' "$work/debian/patches/series" | while read -r fix; do
  patch -d "$src" -p1 --forward --quiet <"$work/debian/patches/$fix" >&2
done
# Debian's source leaves out the Wintab headers (src/3rdparty/wintab) that
# the Windows plugin's tablet support is compiled with. Wine's own (Debian's
# libwine-dev, LGPL) stand in, with the three names of Wine's and of the
# original header they use besides.
(cd "$work" && apt-get "${apt_own[@]}" download libwine-dev >&2)
dpkg-deb -x "$work"/libwine-dev_*.deb "$work/wine"
mkdir -p "$src/src/3rdparty/wintab"
{
  printf '%s\n' '#ifndef API' '# define API WINAPI' '#endif' \
    '#ifndef WINELIB_NAME_AW' '# ifdef UNICODE' '#  define WINELIB_NAME_AW(name) name##W' '# else' \
    '#  define WINELIB_NAME_AW(name) name##A' '# endif' '#endif' \
    '#ifndef DECL_WINELIB_TYPE_AW' '# define DECL_WINELIB_TYPE_AW(type) typedef WINELIB_NAME_AW(type) type;' '#endif'
  cat "$work/wine/usr/include/wine/wine/windows/wintab.h"
} >"$src/src/3rdparty/wintab/wintab.h"
cp "$work/wine/usr/include/wine/wine/windows/pktdef.h" "$src/src/3rdparty/wintab/"
# The Windows plugin offers its DirectWrite font database wherever
# DirectWrite is there, but Qt 6.4 compiles that database only together with
# Direct2D, which is left out here: without this, no program links. The
# plugin's default font database, GDI's, is the one the program uses.
sed -i 's/^#if QT_CONFIG(directwrite3)$/#if QT_CONFIG(directwrite3) \&\& QT_CONFIG(direct2d)/' \
  "$src/src/plugins/platforms/windows/qwindowsintegration.cpp"
[ "$(grep -c '^#if QT_CONFIG(directwrite3) && QT_CONFIG(direct2d)$' \
  "$src/src/plugins/platforms/windows/qwindowsintegration.cpp")" -eq 2 ]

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
  for p in g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev qt6-base-dev-tools; do
    echo "$p: $(dpkg-query -W -f='${Version}' "$p")"
  done
} >"$prefix/versions.txt"
touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix"
