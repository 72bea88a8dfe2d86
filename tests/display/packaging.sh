#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tessavorn contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# The program as a user installs it. `cmake --install` into a scratch prefix
# lays out exactly the program's own files; `cpack -G DEB` makes
# tessavorn_VERSION_ARCH.deb with the dependencies dpkg-shlibdeps finds and
# those files under /usr; the desktop entry and the metainfo in it pass
# desktop-file-validate and appstreamcli; and the tessavorn unpacked from it
# with `dpkg -x`, started by its desktop entry's Exec line on an X server
# (display.sh's), shows its window with the chart that the unpacked
# tessavorn-chart draws.
#
#   tests/display/packaging.sh BUILD_DIR VERSION
#
# Exits 77 (skipped) when a tool it needs is not installed.
set -euo pipefail

for tool in cpack dpkg-deb dpkg-shlibdeps file desktop-file-validate appstreamcli dbus-daemon \
    Xvfb xdotool xwininfo import convert compare identify python3; do
    if ! command -v "$tool" >/dev/null; then
        echo "packaging: $tool is not installed; skipped" >&2
        exit 77
    fi
done

build=$(cd "$1" && pwd)
version=$2

# The scratch folder, the X server, the program's start and the chart's
# comparison.
. "$(dirname "$0")/display.sh"
display_init debian-package
run=package

# The files of the package, relative to the prefix, and nothing else: no test
# program, no library of the build.
expected_files() {
    printf '%s\n' \
        bin/tessavorn \
        bin/tessavorn-chart \
        share/applications/tessavorn.desktop \
        share/doc/tessavorn/copyright \
        share/icons/hicolor/scalable/apps/tessavorn.svg \
        share/metainfo/local.tessavorn.Tessavorn.metainfo.xml
}

# cmake --install honours the prefix it is given.
cmake --install "$build" --prefix "$display_work/prefix" >/dev/null
installed=$(cd "$display_work/prefix" && find . -type f | sed 's|^\./||' | sort)
[ "$installed" = "$(expected_files)" ] ||
    fail "cmake --install laid out other files:"$'\n'"$installed"

# The package, made in a scratch folder so that the build folder stays as it is.
arch=$(dpkg --print-architecture)
deb=$display_work/deb/tessavorn_${version}_${arch}.deb
(cd "$build" && cpack -G DEB -B "$display_work/deb" >"$display_work/cpack.log" 2>&1) ||
    { cat "$display_work/cpack.log" >&2; fail "cpack -G DEB failed"; }
[ -f "$deb" ] || fail "no $(basename "$deb"); made: $(cd "$display_work/deb" && ls ./*.deb)"

[ "$(dpkg-deb -f "$deb" Package)" = tessavorn ] || fail "the package is not named tessavorn"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is not $version"
depends=$(dpkg-deb -f "$deb" Depends)
# depends_on PACKAGE: Depends names PACKAGE, with or without a version.
depends_on() {
    [[ ", $depends," == *", $1"[\ ,]* ]]
}
for font in fonts-dejavu-core fonts-dejavu-extra; do
    depends_on "$font" || fail "Depends lacks $font, of the chart's font: $depends"
done
# Each library the program loads comes with a package that Depends names:
# the one that holds it on this machine, under the name that this release
# gives it (Debian 13 renamed libqt6core6 to libqt6core6t64 for its 64-bit
# time_t), as dpkg-shlibdeps must have found it. dpkg knows a library by
# the folder its package put it in, /lib or /usr/lib, so it is looked up by
# its multiarch folder and name.
loaded=$(ldd "$build/app/tessavorn")
for library in libQt6Core.so.6 libQt6Gui.so.6 libQt6Widgets.so.6 libstdc++.so.6 libc.so.6; do
    path=$(awk -v name="$library" '$1 == name { print $3 }' <<<"$loaded")
    [ -n "$path" ] || fail "tessavorn does not load $library: $loaded"
    real=$(realpath "$path")
    owner=$(dpkg-query -S "*/$(basename "$(dirname "$real")")/$(basename "$real")" | sed -n '1s/[:,].*//p')
    [ -n "$owner" ] || fail "no package holds $real"
    depends_on "$owner" || fail "Depends lacks $owner, which holds $library: $depends"
done
packaged=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./usr/||' | sort)
[ "$packaged" = "$(expected_files)" ] || fail "the package holds other files:"$'\n'"$packaged"

root=$display_work/root
dpkg -x "$deb" "$root"
share=$root/usr/share

desktop=$share/applications/tessavorn.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the desktop entry"
metainfo=$share/metainfo/local.tessavorn.Tessavorn.metainfo.xml
# Tessavorn has no homepage, and the metainfo names none rather than an
# address made up for it. AppStream 1.0 warns of a missing homepage and lets
# a component that has none say so, by lowering that one warning to a note;
# 0.16 (Debian 12) has no such warning and refuses the override as an
# unknown tag.
appstream_options=(--no-net)
[[ $(appstreamcli --version) =~ version:\ 0\. ]] || appstream_options+=(--override=url-homepage-missing=info)
appstreamcli validate "${appstream_options[@]}" "$metainfo" >"$display_work/appstream.log" 2>&1 ||
    { cat "$display_work/appstream.log" >&2; fail "appstreamcli rejects the metainfo"; }

entry() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(entry Name)" = Tessavorn ] || fail "the menu entry is not named Tessavorn"
[ "$(entry Categories)" = 'Education;Science;Astronomy;' ] || fail "other categories: $(entry Categories)"
exec_line=$(entry Exec)
[[ "$exec_line" != *%* ]] || fail "Exec has a field code: $exec_line"
[ -x "$root/usr/bin/$exec_line" ] || fail "Exec names no installed program: $exec_line"
icon=$(entry Icon)
[ -f "$share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no icon $icon.svg in hicolor/scalable/apps"
grep -q '<launchable type="desktop-id">tessavorn.desktop</launchable>' "$metainfo" ||
    fail "the metainfo does not name the desktop entry"
for credit in 'WDC-SILSO, Royal Observatory of Belgium' 'CC BY-NC 4.0'; do
    grep -q "$credit" "$share/doc/tessavorn/copyright" || fail "the copyright file lacks '$credit'"
    grep -q "$credit" "$metainfo" || fail "the metainfo lacks '$credit'"
done

# The unpacked programs, started as the menu starts them: by name from PATH.
export PATH=$root/usr/bin:$PATH
render=tessavorn-chart
[ "$(command -v "$render")" = "$root/usr/bin/tessavorn-chart" ] || fail "tessavorn-chart is not the unpacked one"
app=$exec_line

display_renderer "$render"
starts_with_chart "$app" "the unpacked program's"
say "$(basename "$deb") ($depends) installs and runs"
