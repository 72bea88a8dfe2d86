# shellcheck shell=bash
# SPDX-FileCopyrightText: 2026 Tessavorn contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# What each part of the work needs from Debian, by package name: sourcing
# this file defines the lists and one function and does nothing else. tools/dev installs
# them; tools/debian_root.sh makes a clean Debian root with them. Every
# name is one that Debian 12 and Debian 13 both have, so that one list
# serves both; where a tool's package carries its version in the name
# (clang's runtime), the unversioned name that follows each release's
# default is taken.

# What building and starting the program needs: the chart's font is DejaVu
# Sans, with its oblique face for the italic label (fonts-dejavu-extra).
# shellcheck disable=SC2034
run_packages=(
  build-essential cmake
  qt6-base-dev qt6-qpa-plugins libgl-dev libxcb1-dev fonts-dejavu-core fonts-dejavu-extra qt6-translations-l10n
  libqt6svg6
)
# What the test suite needs besides: GoogleTest and Google Benchmark, an X
# server with the tools that drive and photograph the window, clang for the
# fuzzers, and the locales of a German and an English user.
# shellcheck disable=SC2034
test_packages=(
  libgtest-dev libbenchmark-dev
  xvfb xauth xdotool x11-apps x11-utils x11-xserver-utils openbox imagemagick
  # the window through accessibility: Qt's private headers to switch it on
  # in-process, and a session bus, the AT-SPI bus and a screen reader's
  # Python library for the real display
  qt6-base-private-dev dbus-daemon dbus-bin at-spi2-core python3-pyatspi
  # clang with its sanitizer and libFuzzer runtime (libclang-rt-dev is the
  # runtime of the release's default clang: 14 on Debian 12, 19 on 13)
  clang libclang-rt-dev clang-format
  locales
  # the install and Debian package checks, and the table made from new files
  desktop-file-utils appstream dpkg-dev file python3
  # the hardening check's reader of Windows executables, for its PE cases
  # where MinGW-w64 is installed
  python3-pefile
  # every file's copyright and licence (reuse lint)
  reuse
  # every shell script checked (tests/shellcheck.sh)
  shellcheck
  # the window under other window managers, on a small screen and on Wayland
  fluxbox xfwm4 twm i3-wm weston qt6-wayland
)

# What the Windows build needs besides: the MinGW-w64 cross compiler (its
# posix-thread variant, which Qt needs), ninja for Qt's own build, NSIS for
# the installer with SCons for its stubs (tools/windows/nsis.sh), the icon
# tools, zip; and for its tests Wine with an X server and its session bus, a
# window manager and the tools that drive and photograph it.
# shellcheck disable=SC2034
windows_packages=(
  g++-mingw-w64-x86-64-posix ninja-build dpkg-dev xz-utils
  nsis scons icoutils librsvg2-bin zip
  wine64 xvfb xauth dbus-daemon xdotool x11-utils openbox imagemagick python3
)

# What a release needs besides: the Debian package's tools (debhelper for
# its build, lintian for its check; the reader of Windows executables'
# headers for the hardening check comes with the test packages, which every
# root holds).
# shellcheck disable=SC2034
release_packages=(dpkg-dev debhelper lintian file)
# What the reproducibility check needs besides: diffoscope, to show where
# two releases differ.
# shellcheck disable=SC2034
reproducible_packages=(diffoscope-minimal)

# What tools/dev stress needs besides the test packages: the CPU hog beside
# the display tests.
# shellcheck disable=SC2034
stress_packages=(stress-ng)

# What making and entering a clean Debian root needs on the machine itself
# (tools/debian_root.sh), and what every root holds besides: git, to clone
# the repository into it as a user would.
# shellcheck disable=SC2034
root_tool_packages=(mmdebstrap zstd util-linux git)
# shellcheck disable=SC2034
root_extra_packages=(git ca-certificates)

# root_packages RELEASE: what the clean root of RELEASE holds, a name a
# line. Debian 13's runs the Linux suite and builds and tests the Windows
# program (its Qt tools, MinGW-w64, NSIS and Wine); Debian 12's builds the
# Debian package, which then installs on both, and has the test tools that
# start the installed program and look at its window.
root_packages() {
  case $1 in
    trixie) printf '%s\n' "${run_packages[@]}" "${test_packages[@]}" "${windows_packages[@]}" \
      "${release_packages[@]}" "${root_extra_packages[@]}" ;;
    bookworm) printf '%s\n' "${run_packages[@]}" "${test_packages[@]}" "${release_packages[@]}" \
      "${root_extra_packages[@]}" ;;
    cross-bookworm | cross-trixie | arm64-bookworm) arm64_root_packages "$1" ;;
    *) return 1 ;;
  esac
}

# The arm64 roots (tools/arm64.sh) and their lists.
# shellcheck source=tools/arm64_packages.sh
. "$(dirname "${BASH_SOURCE[0]}")/arm64_packages.sh"
