#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tessavorn contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows installer under Wine over an earlier installation, beside the
# other mode's, and while the program runs, in one fresh prefix:
#
#   update-silent   the earlier version into a folder of its own (/D=), the
#                   later one over it with /S alone: the same folder and
#                   mode, one entry under installed apps with the later
#                   version, the folder holding exactly the later version's
#                   files (none the earlier one had and the later one no
#                   longer ships), the Start menu entry opening the later
#                   program
#   side-by-side    per user and per machine at once: each entry's
#                   QuietUninstallString removes its own installation, with
#                   the other's program running, and the other stays whole
#                   and working
#   running         the earlier version per machine with its program
#                   running: the later installer silently, the uninstaller
#                   silently (in place, and through QuietUninstallString)
#                   end with a non-zero exit code and change nothing; with
#                   their dialogs they say in German (English under an
#                   English Windows) that Tessavorn still runs and offer to
#                   retry or cancel: Cancel changes nothing; Retry asks
#                   again while the program runs and, once it is closed,
#                   updates (the installer, kept per machine, its finish
#                   page starting the later program) or removes it (the
#                   uninstaller)
#
#   tests/windows/updates.sh EARLIER_INSTALLER EARLIER_FILES LATER_INSTALLER LATER_FILES WINDOW_TEXTS.EXE
#
# EARLIER_FILES and LATER_FILES are the installers' lists of files
# (installer-files.nsh, as cmake/Windows.cmake writes them for makensis);
# where the later one lacks a file of the earlier one, the update must
# remove it. WINDOW_TEXTS.EXE reads
# the dialogs' texts. With
# TESSAVORN_INSTALLER_SHOTS=DIR the screen with each "still running"
# question is saved there. Exits 77 (skipped) when wine64 or a tool it needs
# is not installed.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine.sh"
. "$here/installation.sh"
display_init updates
run=setup
wine_require python3 localedef xdotool import
[ $# -eq 5 ] || fail "usage: updates.sh EARLIER_INSTALLER EARLIER_FILES LATER_INSTALLER LATER_FILES WINDOW_TEXTS.EXE"
texts_exe=$5

# Seconds a dialog's first page may take to show; a page to follow a click
# on its default button; the pages to lead to the question; the question to
# go after an answer, and the installer or uninstaller to end then; the
# installer to get to its finish page; the uninstaller to end on its last
# page.
readonly dialog_seconds=60 page_seconds=20 question_seconds=180 answer_seconds=20
readonly finish_seconds=120 last_page_seconds=60

# shipped LIST: the files of an installer's list, as paths inside the
# installation folder, sorted.
shipped() {
    sed -n 's/^!insertmacro PackageFile "\(.*\)" "\(.*\)"\r\?$/\1\\\2/p' "$1" | sed 's/^\\//' | sort
}
earlier_files=$(shipped "$2")
later_files=$(shipped "$4")
[ -n "$earlier_files" ] && [ -n "$later_files" ] || fail "no files in $2 or $4"
dropped=$(comm -23 <(echo "$earlier_files") <(echo "$later_files"))
# What the update leaves out, as the messages say it.
if [ -n "$dropped" ]; then
    gone="${dropped//$'\n'/ } gone"
else
    gone="the same files"
fi

installer_facts "$3"
later=$installer later_version=$version
installer_facts "$1"
earlier=$installer earlier_version=$version
[ "$earlier_version" != "$later_version" ] || fail "both installers are of version $version"
say "$product $earlier_version, then $later_version: $gone"

installation_start
user_folder=$user_programs\\$product
user_start_menu=$appdata\\$start_menu_tail
machine_folder=$program_files\\$product
machine_start_menu=$program_data\\$start_menu_tail

# folder_files FOLDER: the files in an installation folder, as paths inside
# it, sorted.
folder_files() {
    (cd "$(linux_path "$1")" && find . -type f | sed 's|^\./||; s|/|\\|g' | sort)
}
# holds_exactly FOLDER LIST: the folder holds the files of LIST and the
# uninstaller the entry names, nothing else.
holds_exactly() {
    local uninstaller expected
    uninstaller=$(reg_value QuietUninstallString)
    uninstaller=${uninstaller%%\" *}
    expected=$(printf '%s\n%s\n' "$2" "${uninstaller##*\\}" | sort)
    [ "$(folder_files "$1")" = "$expected" ] ||
        fail "$1 holds $(folder_files "$1" | tr '\n' ' ')instead of $(echo "$expected" | tr '\n' ' ')"
}
# one_entry: a single entry under installed apps, in either hive, names the
# product.
one_entry() {
    local count
    wine_wait
    count=$(grep -h -c -x -F "\"DisplayName\"=\"$product\"" "$WINEPREFIX"/*.reg | awk '{ n += $1 } END { print n }')
    [ "$count" = 1 ] || fail "$count entries under installed apps name $product"
}
# state FOLDER HIVE START_MENU: what an installation is, to compare before
# and after a step that must change nothing: its files with their contents,
# its entry and its Start menu entry.
state() {
    (cd "$(linux_path "$1")" && find . -type f -exec sha256sum {} + | sort)
    wine reg query "$2\\$uninstall_key" 2>&1 | tr -d '\r'
    sha256sum <"$(linux_path "$3\\$product.lnk")"
}
# start_program WINDOWS_PATH: starts the program as a user would and waits
# for its window.
start_program() {
    wine "$1" &
    retry_until "$program_window_seconds" program_window >/dev/null || fail "$1 opened no window \"$product\""
}
# program_path: the installed program the entry names.
program_path() {
    local icon
    icon=$(reg_value DisplayIcon)
    echo "${icon%,0}"
}

run=update-silent
# A folder of its own, which the update must keep, the default being another.
folder="C:\\Mein $product"
install "/S /D=$folder"
installed HKCU HKLM "$folder" "$user_start_menu"
holds_exactly "$folder" "$earlier_files"
installer_facts "$later"
install /S
installed HKCU HKLM "$folder" "$user_start_menu"
holds_exactly "$folder" "$later_files"
one_entry
say "updated to $version in $folder: $gone, one entry, the Start menu entry opens the later program"
uninstalled

run=side-by-side
install /S
install "/S /AllUsers"
installed HKCU "" "$user_folder" "$user_start_menu"
user_entry=$entry
installed HKLM "" "$machine_folder" "$machine_start_menu"
machine_entry=$entry
mode_name() { # mode_name HIVE: the installation mode whose entry lies in HIVE
    case $1 in
        HKCU) echo "per user" ;;
        HKLM) echo "per machine" ;;
    esac
}
# removed_beside ENTRY HIVE FOLDER START_MENU OTHER_HIVE OTHER_FOLDER
# OTHER_START_MENU: the installation of ENTRY (the mode of HIVE) removed
# through its QuietUninstallString while the other one's program runs (the
# last one installed() looked at), which must not stop it; the other stays as
# it was, and works.
removed_beside() {
    local removed=$1 hive=$2 folder=$3 start_menu=$4 other_hive=$5 other_folder=$6 other_start_menu=$7
    local mode other_mode other_state
    mode=$(mode_name "$hive")
    other_mode=$(mode_name "$other_hive")
    other_state=$(state "$other_folder" "$other_hive" "$other_start_menu")
    start_program "$(program_path)"
    entry=$removed
    quiet_uninstall
    close_program
    [ ! -e "$(linux_path "$folder")" ] || fail "$folder is left"
    [ ! -e "$(linux_path "$start_menu\\$product.lnk")" ] || fail "the Start menu entry $mode is left"
    [ "$(state "$other_folder" "$other_hive" "$other_start_menu")" = "$other_state" ] ||
        fail "removing the installation $mode changed the one $other_mode"
    installed "$other_hive" "$hive" "$other_folder" "$other_start_menu"
    say "the installation $mode removed; the one $other_mode, whose program ran, whole and working"
}
removed_beside "$user_entry" HKCU "$user_folder" "$user_start_menu" HKLM "$machine_folder" "$machine_start_menu"
# /S alone would update the installation per machine, there being one.
install "/S /CurrentUser"
installed HKCU "" "$user_folder" "$user_start_menu"
removed_beside "$machine_entry" HKLM "$machine_folder" "$machine_start_menu" HKCU "$user_folder" "$user_start_menu"
uninstalled

# ---- While the program runs ------------------------------------------------

# texts CAPTION: the texts of the visible windows with that caption (see
# window_texts.cpp); nothing when there is none.
texts() {
    wine "$texts_exe" "$1" 2>/dev/null | tr -d '\r' || true
}
# The dialogs' captions and the question's words in each language, as NSIS
# and Wine write them.
declare -A setup_caption=([de]="Installation von $product" [en]="$product Setup")
declare -A uninstall_caption=([de]="Deinstallation von $product" [en]="$product Uninstall")
declare -A running_words=([de]="$product läuft noch" [en]="$product is still running")
declare -A retry_button=([de]="&Wiederholen" [en]="&Retry")
declare -A cancel_button=([de]="Abbrechen" [en]="Cancel")
declare -A locale=([de]=de_DE.UTF-8 [en]=en_US.UTF-8)

# asking LANGUAGE CAPTION: a window with CAPTION asks, in LANGUAGE, to close
# the program and retry or cancel: its text and its two buttons, nothing
# else.
asking() {
    local question
    question=$(texts "$2" | awk -v words="${running_words[$1]}" '
        /^window$/ { if (found) exit; block = "" }
        { block = block $0 "\n" }
        /^control Static / && index($0, words) { found = 1 }
        END { if (found) printf "%s", block }')
    [ -n "$question" ] || return 1
    [ "$(grep -c '^control Button ' <<<"$question")" = 2 ] &&
        grep -q -x -F "control Button ${retry_button[$1]}" <<<"$question" &&
        grep -q -x -F "control Button ${cancel_button[$1]}" <<<"$question"
}
# x_windows CAPTION: the X windows with CAPTION (NSIS's pages after the
# first add a space to it), sorted.
x_windows() {
    window_ids --name "^$1 ?\$" | sort
}
# page_changed CAPTION BEFORE: the dialog's texts are no longer BEFORE.
page_changed() {
    [ "$(texts "$1")" != "$2" ]
}
# next_page LANGUAGE CAPTION: the question shows; else the page's default
# button, and a short wait for the next page.
next_page() {
    asking "$1" "$2" && return 0
    local before
    before=$(texts "$2")
    press_key "$dialog" Return
    retry_until "$page_seconds" page_changed "$2" "$before" || true
    return 1
}

# to_question LANGUAGE CAPTION: goes on, page by page as a user clicks each
# page's default button, until the question shows; sets dialog, the X window
# of the pages, and question, the question's.
to_question() {
    local language=$1 caption=$2
    retry_until "$dialog_seconds" window_id --name "^$caption ?\$" >/dev/null || fail "no window \"$caption\""
    dialog=$(x_windows "$caption" | head -n 1)
    retry_until "$question_seconds" next_page "$language" "$caption" ||
        fail "\"$caption\" did not ask to close $product"
    question=$(comm -13 <(echo "$dialog") <(x_windows "$caption") | head -n 1)
    [ -n "$question" ] || fail "the question is no window of its own"
    # Drawn once its last control is there.
    sleep 1
}
shot() {
    if [ -n "${TESSAVORN_INSTALLER_SHOTS:-}" ]; then
        mkdir -p "$TESSAVORN_INSTALLER_SHOTS"
        import -silent -window root "$TESSAVORN_INSTALLER_SHOTS/$1.png"
    fi
}
question_gone() {
    ! xdotool getwindowname "$question" >/dev/null 2>&1
}
# answer KEY: KEY to the question closes it: Esc is its Cancel, Enter its
# Retry.
answer() {
    press_key "$question" "$1"
    retry_until "$answer_seconds" question_gone || fail "$1 did not close the question"
}
# retried_while_running LANGUAGE CAPTION: Enter, the question's Retry, with
# the program still running asks again.
retried_while_running() {
    local first=$question
    answer Return
    retry_until "$answer_seconds" asking "$1" "$2" || fail "Retry with $product running did not ask again"
    question=$(comm -13 <(echo "$dialog") <(x_windows "$2") | head -n 1)
    [ "$question" != "$first" ] || fail "the first question is still there"
    sleep 1
}

run=running
installer_facts "$earlier"
install "/S /AllUsers"
installed HKLM HKCU "$machine_folder" "$machine_start_menu"
whole=$(state "$machine_folder" HKLM "$machine_start_menu")
uninstaller=$(reg_value QuietUninstallString)
uninstaller=${uninstaller#\"}
uninstaller=${uninstaller%%\"*}
start_program "$(program_path)"
# unchanged WHAT: nothing of the installation changed, and its program still
# runs.
unchanged() {
    [ "$(state "$machine_folder" HKLM "$machine_start_menu")" = "$whole" ] || fail "$1 changed the installation"
    program_window >/dev/null || fail "the program's window is gone after $1"
}
# setup_ended: the installer started last has ended.
setup_ended() {
    ended "$setup_pid"
}
# installer_asks LANGUAGE: the later installer, started with its dialogs
# under a Windows of LANGUAGE while the program runs, gets to the question
# (setup_pid, dialog, question); the screen is saved.
installer_asks() {
    wine_locale "${locale[$1]}"
    wine "$(installer_windows_path)" &
    setup_pid=$!
    to_question "$1" "${setup_caption[$1]}"
    shot "updates-installer-running-$1"
}
# uninstaller_asks LANGUAGE: the same for the uninstaller.
uninstaller_asks() {
    wine_locale "${locale[$1]}"
    wine "$uninstaller" /AllUsers || fail "the uninstaller did not start"
    to_question "$1" "${uninstall_caption[$1]}"
    shot "updates-uninstaller-running-$1"
}
# enter_ends: Enter on the uninstaller's page, and a short wait for its end.
enter_ends() {
    press_key "$dialog" Return
    retry_until "$display_key_seconds" uninstaller_ended
}

installer_facts "$later"
status=$(install_status /S)
[ "$status" != 0 ] || fail "the installer, silent, ended with 0 while $product ran"
unchanged "the silent installer"
say "silent, the installer ends with $status and changes nothing"
# _?= takes the rest of the command line as it stands, spaces and all: the
# command goes through cmd /c, as install's do.
status=0
wine cmd /c "cd /d $machine_folder && ${uninstaller##*\\} /S /AllUsers _?=$machine_folder" || status=$?
[ "$status" != 0 ] || fail "the uninstaller, silent and in place, ended with 0 while $product ran"
unchanged "the silent uninstaller in place"
entry=$(wine reg query "HKLM\\$uninstall_key" | tr -d '\r')
quiet_uninstall
unchanged "QuietUninstallString"
say "silent, the uninstaller ends with $status in place, and changes nothing either way"

# Cancel: the installer under an English Windows, the uninstaller under a
# German one.
installer_asks en
answer Escape
retry_until "$answer_seconds" setup_ended || fail "the installer did not end after Cancel"
status=0
wait "$setup_pid" || status=$?
[ "$status" != 0 ] || fail "the installer ended with 0 after Cancel"
unchanged "the installer's Cancel"
say "in English the installer asks to close $product; Cancel ends it with $status, having changed nothing"

uninstaller_asks de
answer Escape
retry_until "$answer_seconds" uninstaller_ended || fail "the uninstaller did not end after Cancel"
unchanged "the uninstaller's Cancel"
say "in German the uninstaller asks to close $product; Cancel ends it, having changed nothing"

# Retry: the installer under a German Windows updates once the program is
# closed, keeping the mode; its finish page starts the later program.
installer_asks de
retried_while_running de "${setup_caption[de]}"
unchanged "the installer's Retry with $product running"
close_program
answer Return
# The finish page: its check box, to start the program, names it.
finished() {
    texts "${setup_caption[de]}" | grep -q "^control Button .*$product"
}
retry_until "$finish_seconds" finished || fail "the installer did not get to its finish page"
press_key "$dialog" Return
retry_until "$program_window_seconds" program_window >/dev/null || fail "the finish page did not start $product"
close_program
retry_until "$answer_seconds" setup_ended || fail "the installer did not end"
wait "$setup_pid" || fail "the installer ended with $?"
installed HKLM HKCU "$machine_folder" "$machine_start_menu"
holds_exactly "$machine_folder" "$later_files"
one_entry
say "in German the installer asks again while $product runs, then updates it per machine to $version"

# Retry: the uninstaller under an English Windows removes the installation
# once the program is closed.
start_program "$(program_path)"
uninstaller_asks en
close_program
answer Return
# Its last page says it is done; its default button, Close, ends it. Enter
# is pressed until then, as it does nothing while the uninstaller works.
retry_until "$last_page_seconds" enter_ends || fail "the uninstaller did not end after Retry"
nothing_left
say "in English the uninstaller asks to close $product; Retry, once it is closed, removes it"

run=all
say "passed"
