#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tessavorn contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows installer under Wine, installed and removed silently as an
# administrator's script or a software manager would, in one fresh prefix:
#
#   per-user     /S: into the user's programs folder, the entry under
#                HKCU, the Start menu entry in the user's Start menu;
#                WINDOW_CHECKS_SCRIPT, if given, is run on the installed
#                program
#   per-machine  /S /AllUsers: into Program Files, HKLM, the Start menu of
#                all users
#   folder       /S /D=FOLDER: into a folder named with spaces
#   dialogs      started as a user starts it, with its dialogs: in German
#                under a German Windows, in English under an English one,
#                in German under a French one (German comes first); Esc and
#                the warning's default answer end it before it installs
#
# After each install: the program, the Start menu entry pointing at it with
# its icon and opening its window, and the entry under installed apps with name, version, icon,
# publisher, folder, size and both uninstall commands, in the mode's registry
# hive only. The program carries its icon and its version information, which
# names the installer's version. After each silent uninstall, run through
# the entry's QuietUninstallString as Windows' own tools run it: nothing of
# the program is left, neither a file anywhere in the prefix, nor the
# shortcut, nor a registry key or value naming it.
#
#   tests/windows/installer.sh INSTALLER_EXE [WINDOW_CHECKS_SCRIPT [ARGUMENTS...]]
#
# WINDOW_CHECKS_SCRIPT is run as `bash WINDOW_CHECKS_SCRIPT ARGUMENTS...
# INSTALLED_EXE RUN` with the Linux path of the installed program and this
# run's folder, through which it shares this prefix and display (wine.sh's
# wine_start --join). With TESSAVORN_INSTALLER_SHOTS=DIR
# the screen with each language's first page is saved there. Exits 77
# (skipped) when wine64, makensis or a tool it needs is not installed.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine.sh"
. "$here/installation.sh"
display_init installer
run=setup
wine_require makensis python3 localedef xdotool import
[ $# -ge 1 ] || fail "usage: installer.sh INSTALLER_EXE [WINDOW_CHECKS_SCRIPT [ARGUMENTS...]]"
checks=${2:+$(realpath "$2")}
checks_arguments=("${@:3}")

# Seconds the installer's first page may take to show, Esc and its answer
# to bring the question, and the installer to end after the answer.
readonly first_page_seconds=60 question_seconds=30 end_seconds=20
installer_facts "$1"
say "$(basename "$installer"): $product $version, $(stat -c %s "$installer") bytes"
installation_start

run=per-user
install /S
installed HKCU HKLM "$user_programs\\$product" "$appdata\\$start_menu_tail"
if [ -n "$checks" ]; then
    say "the window checks: $checks"
    bash "$checks" "${checks_arguments[@]}" "$exe" "$wine_dir" || fail "the window checks failed on the installed program"
    wine_wait
fi
uninstalled

run=per-machine
install "/S /AllUsers"
installed HKLM HKCU "$program_files\\$product" "$program_data\\$start_menu_tail"
uninstalled

run=folder
# A folder of its own right below C:, which leaves no parent behind.
folder="C:\\Mein $product"
install "/S /D=$folder"
installed HKCU HKLM "$folder" "$appdata\\$start_menu_tail"
uninstalled

# asked TITLE: the question whether to stop is a second window with the
# installer's caption.
asked() {
    [ "$(window_ids --name "^$1\$" | wc -l)" -ge 2 ]
}
# escape_asks WINDOW TITLE: Esc to the installer's window, and a short wait
# for the question.
escape_asks() {
    press_key "$1" Escape
    retry_until "$display_key_seconds" asked "$2"
}

# dialogs LOCALE TITLE: the installer, started with its dialogs under a
# Windows of LOCALE, shows its first page with the caption TITLE; Esc asks
# whether to stop, and the answer's default, yes, ends it.
dialogs() {
    wine_locale "$1"
    wine "$(installer_windows_path)" &
    local pid=$! wid
    wid=$(retry_until "$first_page_seconds" window_id --name "^$2\$") || fail "no installer window \"$2\" under $1"
    # The window is drawn once its page's last control is there.
    sleep 1
    if [ -n "${TESSAVORN_INSTALLER_SHOTS:-}" ]; then
        mkdir -p "$TESSAVORN_INSTALLER_SHOTS"
        import -silent -window root "$TESSAVORN_INSTALLER_SHOTS/installer-$1.png"
    fi
    # On a busy machine a key can come before the window has the focus: Esc
    # is pressed again until the question shows.
    retry_until "$question_seconds" escape_asks "$wid" "$2" || fail "Esc did not ask whether to stop the installation"
    xdotool key Return
    retry_until "$end_seconds" ended "$pid" || fail "the installer did not end"
    wait "$pid" || true
    wine_wait
    say "under $1: the first page \"$2\"; Esc and yes end it"
}

run=dialogs
dialogs de_DE.UTF-8 "Installation von $product"
dialogs en_US.UTF-8 "$product Setup"
dialogs fr_FR.UTF-8 "Installation von $product"
nothing_left

run=all
say "passed"
