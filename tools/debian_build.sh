#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tessavorn contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian source and binary packages of a source tree (its
# debian/ folder) with dpkg-buildpackage, as sbuild builds them, and prints
# the .changes file that lists what was made: the .dsc and its tarball, the
# .deb and its debug symbols, beside the tree. The build-dependencies must
# be installed (debian/control; tools/packages.sh's lists hold them).
#
#   tools/debian_build.sh SOURCE_TREE [DPKG-BUILDPACKAGE OPTIONS...]
#
# The other options go to dpkg-buildpackage as they are (-a ARCH, for one).
set -euo pipefail

tree=$(cd "$1" && pwd)
shift
(cd "$tree" && dpkg-buildpackage --no-sign -Jauto "$@") >"$tree.build.log" 2>&1 ||
    { tail -n 40 "$tree.build.log" >&2; echo "debian_build: dpkg-buildpackage failed in $tree (log: $tree.build.log)" >&2; exit 1; }
changes=$(sed -n 's/^dpkg-genchanges[^>]*-O\(.*\.changes\)$/\1/p; s/^ dpkg-genchanges .*-O\(.*\.changes\)$/\1/p' "$tree.build.log" | tail -n 1)
[ -n "$changes" ] || { echo "debian_build: dpkg-buildpackage named no .changes file (log: $tree.build.log)" >&2; exit 1; }
(cd "$tree" && realpath "$changes")
