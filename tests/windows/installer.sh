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
#   tests/windows/installer.sh INSTALLER_EXE [WINDOW_CHECKS_SCRIPT]
#
# WINDOW_CHECKS_SCRIPT is run as `bash WINDOW_CHECKS_SCRIPT INSTALLED_EXE`
# with the Linux path of the installed program; it shares this prefix and
# display through tests/windows/wine.sh. With TESSAVORN_INSTALLER_SHOTS=DIR
# the screen with each language's first page is saved there. Exits 77
# (skipped) when wine64, makensis or a tool it needs is not installed.
set -euo pipefail

suite=installer
run=setup
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine.sh"
wine_require makensis python3 localedef xdotool import
[ $# -ge 1 ] && [ $# -le 2 ] || fail "usage: installer.sh INSTALLER_EXE [WINDOW_CHECKS_SCRIPT]"
installer=$(realpath "$1")
checks=${2:+$(realpath "$2")}
[ -f "$installer" ] || fail "no installer $1"

files() {
    python3 "$here/windows_files.py" "$@"
}
# field NAME: the value of NAME= in the NAME=VALUE lines on standard input.
field() {
    sed -n "s/^$1=//p" | head -n 1
}
# same_path A B: two Windows paths name the same file (Windows compares
# names without regard to case).
same_path() {
    [ "${1,,}" = "${2,,}" ]
}

# What the installer says of itself: the product and version it installs.
installer_info=$(files exe "$installer")
product=$(field ProductName <<<"$installer_info")
version=$(field ProductVersion <<<"$installer_info")
[ -n "$product" ] && [ -n "$version" ] || fail "the installer names no product and version"
say "$(basename "$installer"): $product $version, $(stat -c %s "$installer") bytes"
uninstall_key="Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$product"

wine_start

# The prefix as it was before anything was installed: the files, and where
# the registry names the product.
snapshot() {
    wine_wait
    (cd "$WINEPREFIX/drive_c" && find . | sort)
}
mentions() { # the registry's lines that name the product
    wine_wait
    grep -i -h -- "$product" "$WINEPREFIX"/*.reg || true
}
files_before=$(snapshot)
registry_before=$(mentions)

# reg_value NAME: a value of the uninstall entry, as `reg query` prints it.
entry=
shortcut=
reg_value() {
    sed -n "s/^ *$1 *REG_[A-Z_]* *//p" <<<"$entry" | head -n 1
}

# installed HIVE OTHER_HIVE FOLDER START_MENU: checks the installation of one
# mode; sets exe, the Linux path of the installed program.
installed() {
    local hive=$1 other=$2 folder=$3 start_menu=$4
    entry=$(wine reg query "$hive\\$uninstall_key" 2>/dev/null | tr -d '\r') ||
        fail "no entry $hive\\$uninstall_key"
    if wine reg query "$other\\$uninstall_key" >/dev/null 2>&1; then
        fail "an entry under $other as well"
    fi
    local location icon
    location=$(reg_value InstallLocation)
    same_path "$location" "$folder" || fail "InstallLocation is $location, not $folder"
    [ "$(reg_value DisplayName)" = "$product" ] || fail "DisplayName is $(reg_value DisplayName)"
    [ "$(reg_value DisplayVersion)" = "$version" ] || fail "DisplayVersion is $(reg_value DisplayVersion)"
    [ -n "$(reg_value Publisher)" ] || fail "no Publisher"
    [ "$(reg_value NoModify)" = 0x1 ] && [ "$(reg_value NoRepair)" = 0x1 ] || fail "NoModify or NoRepair is not 1"
    icon=$(reg_value DisplayIcon)
    local program=${icon%,0}
    [[ $icon == *,0 ]] || fail "DisplayIcon $icon names no icon index"
    same_path "${program%\\*}" "$location" || fail "DisplayIcon $icon is not in $location"
    exe=$(linux_path "$program")
    [ -f "$exe" ] || fail "no program $program"

    # The program as Windows shows it: a window program with its icon for
    # Qt's windows and Explorer, a manifest, and the installer's version.
    local info
    info=$(files exe "$exe")
    [ "$(field Subsystem <<<"$info")" = 2 ] || fail "$program is not a window program"
    grep -q '^Resources=.*GROUP_ICON/IDI_ICON1' <<<"$info" || fail "$program has no icon IDI_ICON1"
    grep -q '^Resources=.*MANIFEST/1' <<<"$info" || fail "$program has no manifest"
    [ "$(field ProductVersion <<<"$info")" = "$version" ] || fail "$program's version is not $version"
    [ "$(field ProductName <<<"$info")" = "$product" ] || fail "$program's product name is not $product"
    same_path "$(field OriginalFilename <<<"$info")" "${program##*\\}" ||
        fail "$program was made as $(field OriginalFilename <<<"$info")"
    # Every DLL it loads at start is Windows' own or lies beside it, so that
    # it starts with no missing-DLL error. API sets (api-ms-win-*) are names
    # the loader maps to Windows' own DLLs.
    local dll
    for dll in $(field Imports <<<"$info"); do
        [[ ${dll,,} == api-ms-win-* ]] && continue
        [ -n "$(find "$WINEPREFIX/drive_c/windows/system32" "${exe%/*}" -maxdepth 1 -iname "$dll")" ] ||
            fail "$program loads $dll, which is neither Windows' own nor beside it"
    done

    # The size Windows shows, in KiB: the files' in the folder, the
    # uninstaller included, each rounded by a KiB at most.
    local size actual count
    size=$(($(reg_value EstimatedSize)))
    read -r actual count < <(find "$(linux_path "$location")" -type f -printf '%s\n' |
        awk '{ bytes += $1; n++ } END { print int(bytes / 1024), n }')
    [ "$size" -gt 0 ] && [ $((size - actual)) -le "$count" ] && [ $((actual - size)) -le "$count" ] ||
        fail "EstimatedSize is $size KiB, the folder holds $actual KiB"

    # Both uninstall commands start the uninstaller in the folder, in this
    # mode; the quiet one silently.
    local uninstaller=$location\\Uninstall.exe mode
    [ "$hive" = HKLM ] && mode=/AllUsers || mode=/CurrentUser
    [ "$(reg_value UninstallString)" = "\"$uninstaller\" $mode" ] ||
        fail "UninstallString is $(reg_value UninstallString)"
    [ "$(reg_value QuietUninstallString)" = "\"$uninstaller\" /S $mode" ] ||
        fail "QuietUninstallString is $(reg_value QuietUninstallString)"
    [ -f "$(linux_path "$uninstaller")" ] || fail "no uninstaller $uninstaller"

    # The Start menu entry starts the program and shows its icon.
    local link=$start_menu\\$product.lnk
    shortcut=$(linux_path "$link")
    [ -f "$shortcut" ] || fail "no Start menu entry $link"
    local target
    target=$(files shortcut "$shortcut")
    same_path "$(field Target <<<"$target")" "$program" ||
        fail "the Start menu entry starts $(field Target <<<"$target"), not $program"
    same_path "$(field Icon <<<"$target")" "$program,0" ||
        fail "the Start menu entry's icon is $(field Icon <<<"$target")"
    say "installed: $location, the Start menu entry $link, the entry under $hive (version $version, $size KiB)"

    # A click on the Start menu entry opens the program's window; Alt+F4
    # closes it and the program ends.
    wine start "$link" || fail "the Start menu entry did not start"
    poll 60 program_window || fail "the Start menu entry opened no window \"$product\""
    # On a busy machine a key can come before the window has the focus: it
    # is pressed again until the window is gone.
    for _ in 1 2 3 4 5 6; do
        xdotool windowfocus "$wid" 2>/dev/null || true
        xdotool key alt+F4
        poll 5 program_closed && break
    done
    program_closed || fail "Alt+F4 did not close the window \"$product\""
    wine_wait 30
    say "the Start menu entry opens the window \"$product\""
}

# program_window: the program's window is on the screen; sets wid.
# program_closed: it is not. Both survive a window that goes away while
# xdotool looks at it.
program_window() {
    wid=$(xdotool search --onlyvisible --name "^$product\$" 2>/dev/null | head -n 1)
    [ -n "$wid" ]
}
program_closed() {
    ! xdotool search --onlyvisible --name "^$product\$" >/dev/null 2>&1
}

# uninstalled: runs the quiet uninstall command and checks that nothing of
# the program is left.
uninstalled() {
    local command program rest
    command=$(reg_value QuietUninstallString)
    program=${command#\"}
    program=${program%%\"*}
    # The command's arguments, split at spaces as Windows splits them.
    read -r -a rest <<<"${command#\"*\" }"
    # The uninstaller copies itself to the temporary folder, starts the copy
    # and returns at once: wine_wait waits for the copy's end.
    wine "$program" "${rest[@]}" || fail "the uninstaller failed"
    wine_wait
    nothing_left
    say "uninstalled: no file, shortcut or registry entry left"
}

# nothing_left: no file of the program is in the prefix, no Start menu entry
# and no registry entry.
nothing_left() {
    # The user's programs folder is Windows' own: a fresh prefix has none
    # until the first per-user installation makes it. NSIS's uninstaller
    # runs from a copy of itself in the temporary folder (~nsuN.tmp), which
    # it cannot remove while it runs.
    local left
    left=$(comm -13 <(echo "$files_before") <(snapshot) |
        grep -v -x -F "$user_programs_folder" | grep -v -E '^\./users/[^/]+/Temp/~nsu[0-9]+\.tmp(/Un[^/]*\.exe)?$' || true)
    [ -z "$left" ] || fail "files left after the uninstall: ${left//$'\n'/ }"
    [ -z "$shortcut" ] || [ ! -e "$shortcut" ] || fail "the Start menu entry is left"
    for hive in HKCU HKLM; do
        if wine reg query "$hive\\$uninstall_key" >/dev/null 2>&1; then
            fail "the entry under $hive is left"
        fi
    done
    left=$(comm -13 <(echo "$registry_before" | sort) <(mentions | sort))
    [ -z "$left" ] || fail "the registry still names $product: $left"
}

# install ARGUMENTS: runs the installer with ARGUMENTS as typed at a Windows
# command prompt. NSIS takes /D= from the raw command line, unquoted even
# with spaces, up to its end; Wine would quote an argument with spaces, so
# the command goes through cmd /c, which hands on the line as it stands. The
# installer lies in a folder without spaces for that.
installer_copy=$wine_dir/setup.exe
install() {
    [ -f "$installer_copy" ] || cp "$installer" "$installer_copy"
    wine cmd /c "$(windows_path "$installer_copy") $1" || fail "the installer failed ($1)"
    wine_wait
}

local_appdata=$(wine_env LOCALAPPDATA)
user_programs=$local_appdata\\Programs
# as the snapshot names it, below drive C:
user_programs_folder=${user_programs#[Cc]:}
user_programs_folder=.${user_programs_folder//\\//}
appdata=$(wine_env APPDATA)
program_files=$(wine_env ProgramW6432)
program_data=$(wine_env ProgramData)
start_menu_tail='Microsoft\Windows\Start Menu\Programs'

run=per-user
install /S
installed HKCU HKLM "$user_programs\\$product" "$appdata\\$start_menu_tail"
if [ -n "$checks" ]; then
    say "the window checks: $checks"
    bash "$checks" "$exe" || fail "the window checks failed on the installed program"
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

# dialogs LOCALE TITLE: the installer, started with its dialogs under a
# Windows of LOCALE, shows its first page with the caption TITLE; Esc asks
# whether to stop, and the answer's default, yes, ends it.
dialogs() {
    wine_locale "$1"
    wine "$(windows_path "$installer_copy")" &
    local pid=$! wid=
    installer_window() {
        wid=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
        [ -n "$wid" ]
    }
    poll 60 installer_window "$2" || fail "no installer window \"$2\" under $1"
    # The window is drawn once its page's last control is there.
    sleep 1
    if [ -n "${TESSAVORN_INSTALLER_SHOTS:-}" ]; then
        mkdir -p "$TESSAVORN_INSTALLER_SHOTS"
        import -silent -window root "$TESSAVORN_INSTALLER_SHOTS/installer-$1.png"
    fi
    asked() { # the question is a second window with the installer's caption
        [ "$(xdotool search --onlyvisible --name "^$2\$" 2>/dev/null | wc -l)" -ge 2 ]
    }
    # On a busy machine a key can come before the window has the focus: Esc
    # is pressed again until the question shows.
    for _ in 1 2 3 4 5 6; do
        xdotool windowfocus "$wid" 2>/dev/null || true
        xdotool key Escape
        poll 5 asked "$1" "$2" && break
    done
    asked "$1" "$2" || fail "Esc did not ask whether to stop the installation"
    xdotool key Return
    ended() {
        ! kill -0 "$pid" 2>/dev/null
    }
    poll 20 ended || fail "the installer did not end"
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
