# shellcheck shell=bash
# SPDX-FileCopyrightText: 2026 Tessavorn contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# The arm64 roots and what they hold (named by what they are first, so
# that no older tools/debian_root.sh takes their tarballs for its own
# release's), sourced by tools/packages.sh, whose
# lists they build on: sourcing this file defines lists and functions and
# does nothing else.
#
#   cross-bookworm, cross-trixie   amd64 roots with arm64 added (multiarch):
#                                  the cross compiler, the program's and the
#                                  tests' libraries for arm64, the test tools
#                                  for amd64, and qemu-user to run the arm64
#                                  programs
#   arm64-bookworm                 an arm64 root, every program in it run
#                                  through qemu: a Raspberry Pi OS 12's
#                                  Debian, in which the arm64 package is
#                                  installed with apt and started

# The least qemu-user that runs the whole suite: Debian 12's 7.2 answers
# QProcess's clone(CLONE_VM|CLONE_VFORK|CLONE_PIDFD) with EINVAL.
# shellcheck disable=SC2034
readonly arm64_least_qemu=10

# What the machine itself needs besides for the arm64 roots: mmdebstrap
# checks with arch-test that it can run an arm64 root's programs.
# shellcheck disable=SC2034
arm64_tool_packages=(arch-test)

# The packages of run_packages and test_packages whose arm64 build the
# arm64 programs link with or load (the rest are tools, which stay amd64,
# and data, which is the same for both).
arm64_library_packages=(
  qt6-base-dev qt6-qpa-plugins libgl-dev libxcb1-dev libqt6svg6 qt6-wayland
  libgtest-dev libbenchmark-dev qt6-base-private-dev
)

# What the installed-package check runs in the arm64 root: the X server and
# the tools that drive and photograph the window (tests/display/display.sh);
# besides, as in every root, git to clone the repository there.
arm64_installed_packages=(
  xvfb xauth xdotool x11-utils openbox imagemagick dbus-daemon dbus-bin python3 locales
)

# arm64_cross_packages RELEASE: the cross root's list, a name a line: each
# of run_packages and test_packages as amd64's, or as arm64's where it is a
# library, the cross compiler, qemu-user (Debian 12's from its backports,
# whose is 10) and what the Debian package's build takes.
# The lists are tools/packages.sh's, which sources this file.
# shellcheck disable=SC2154
arm64_cross_packages() {
  local name qemu=qemu-user
  [ "$1" != bookworm ] || qemu="qemu-user/bookworm-backports"
  for name in "${run_packages[@]}" "${test_packages[@]}"; do
    if [[ " ${arm64_library_packages[*]} " == *" $name "* ]]; then
      echo "$name:arm64"
    else
      echo "$name"
    fi
  done
  printf '%s\n' crossbuild-essential-arm64 "$qemu" "${release_packages[@]}" "${root_extra_packages[@]}"
}

# arm64_root_packages NAME: what the arm64 root NAME holds, a name a line.
arm64_root_packages() {
  case $1 in
    cross-bookworm) arm64_cross_packages bookworm ;;
    cross-trixie) arm64_cross_packages trixie ;;
    arm64-bookworm) printf '%s\n' "${arm64_installed_packages[@]}" "${root_extra_packages[@]}" ;;
    *) return 1 ;;
  esac
}

# root_suite NAME: the Debian release (code name) of the root NAME.
root_suite() {
  echo "${1#*-}"
}

# root_architectures NAME: the root's architectures, its own first, as
# mmdebstrap's --architectures takes them.
root_architectures() {
  case $1 in
    cross-*) echo amd64,arm64 ;;
    arm64-*) echo arm64 ;;
    *) echo amd64 ;;
  esac
}

# root_backports NAME: whether the root takes packages from its release's
# backports (Debian 12's cross root, for qemu-user 10).
root_backports() {
  [ "$1" = cross-bookworm ]
}
