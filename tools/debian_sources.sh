# shellcheck shell=bash
# SPDX-FileCopyrightText: 2026 Tessavorn contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# The machine's own Debian entry, as apt itself reads it from either format
# (deb822 .sources or one-line .list files, in sources.list or its folder).
# Sourcing this file defines the function and does nothing else.

# debian_mirror SUITE: the address of the mirror that the machine's apt
# sources name for SUITE (bookworm, bookworm-security, trixie, ...), found by
# its code name (sources may say "stable") or by the suite as written;
# nothing when none names it.
debian_mirror() {
    local found
    # apt's own fields, not the shell's.
    # shellcheck disable=SC2016
    found=$(apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(CODENAME)' 'Created-By: Packages' 2>/dev/null |
        awk -v suite="$1" '$2 == suite || $3 == suite { print $1; exit }')
    if [ -z "$found" ]; then
        # apt knows the code names from the lists it downloaded; a fresh
        # root (mmdebstrap removes them) has none, and only the suites as
        # written, in the addresses apt would fetch.
        found=$(apt-get update --print-uris 2>/dev/null |
            sed -n "s|^'\\(.*/\\)dists/$1/InRelease'.*|\\1|p" | head -n 1)
    fi
    echo "$found"
}
