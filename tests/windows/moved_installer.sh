#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tessavorn contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows installer under Wine as ASLR loads it on Windows: moved away
# from its image base by its own relocations (rebase.py), so that it runs
# at another address, as does the uninstaller it writes out of itself. Wine
# loads a program at its image base, where the unmoved installer always
# runs; a moved one runs only if its relocations name every address in it.
# In a fresh prefix, silently and per user:
#
#   the moved installer installs, as installer.sh checks an installation
#   (the uninstaller it writes carries its protections and the moved base);
#   that uninstaller removes it, leaving nothing of the program
#
#   tests/windows/moved_installer.sh INSTALLER_EXE
#
# Both run with /NCRC: NSIS's integrity check covers its stub's bytes, which
# the move changes. Exits 77 (skipped) when wine64 or a tool it needs is not
# installed.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine.sh"
. "$here/installation.sh"
display_init moved-installer
run=setup
wine_require python3 localedef xdotool
[ $# -eq 1 ] || fail "usage: moved_installer.sh INSTALLER_EXE"

# Where Windows' high-entropy ASLR puts programs, far from NSIS's image
# base (0x140000000) and above 4 GB.
readonly moved_base=0x7ff612340000

installer_facts "$1"
installation_start
moved=$wine_dir/moved-$(basename "$installer")
report=$(python3 "$here/rebase.py" "$installer" "$moved" "$moved_base") || fail "the installer could not be moved"
say "$report"
installer=$moved

run=per-user
install "/S /NCRC"
installed HKCU HKLM "$user_programs\\$product" "$appdata\\$start_menu_tail"
uninstaller=$(reg_value InstallLocation)\\Uninstall.exe
base=$(python3 -c 'import sys, pefile; print(hex(pefile.PE(sys.argv[1], fast_load=True).OPTIONAL_HEADER.ImageBase))' \
    "$(linux_path "$uninstaller")")
[ "$base" = "$moved_base" ] || fail "the uninstaller's image base is $base, not the moved installer's $moved_base"
wine "$uninstaller" /S /NCRC /CurrentUser || fail "the moved uninstaller failed"
retry_until "$uninstaller_seconds" uninstaller_ended || fail "the uninstaller did not end within $uninstaller_seconds s"
nothing_left
say "the installer and its uninstaller at $moved_base: installed and removed, nothing left"

run=all
say "passed"
