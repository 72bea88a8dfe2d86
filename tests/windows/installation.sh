# shellcheck shell=bash
# SPDX-FileCopyrightText: 2026 Tessavorn contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the installer's tests (installer.sh, updates.sh) after wine.sh:
# what an installation of the program must be, and the steps that install
# and remove it as an administrator's script or a software manager would.
#
#   installer_facts INSTALLER   the installer to run from here on; sets
#                               product and version, as its version
#                               information names them
#   installation_start          the Wine prefix, its folders, and the prefix
#                               as it was before anything was installed
#   install ARGUMENTS           runs the installer silently, as typed at a
#                               command prompt; fails unless it succeeds
#   install_status ARGUMENTS    the same, printing its exit code instead
#   installed HIVE OTHER FOLDER START_MENU
#                               checks the installation of one mode and that
#                               its Start menu entry opens the program's
#                               window; sets exe, entry and shortcut
#   program_window              prints the id of the program's window; fails
#                               when none is on the screen
#   close_program               closes it with Alt+F4; the program ends
#   quiet_uninstall             runs the entry's QuietUninstallString
#   uninstalled                 quiet_uninstall, then nothing_left
#   nothing_left                no file, shortcut or registry entry of the
#                               program is in the prefix
#
# Its state, set by its functions: installer, product, version,
# uninstall_key, entry, shortcut, exe and the prefix's folders and first
# snapshot (installation_start).

# Seconds the program's window may take to show, the program to end once its
# window has closed, and the uninstaller to end.
readonly program_window_seconds=60 program_end_seconds=30 uninstaller_seconds=60

files() {
    python3 "$(dirname "${BASH_SOURCE[0]}")/windows_files.py" "$@"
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

# installer_facts INSTALLER: what the installer says of itself, the product
# and version it installs.
installer=
installer_facts() {
    installer=$(realpath "$1")
    [ -f "$installer" ] || fail "no installer $1"
    local info
    info=$(files exe "$installer")
    product=$(field ProductName <<<"$info")
    version=$(field ProductVersion <<<"$info")
    [ -n "$product" ] && [ -n "$version" ] || fail "$1 names no product and version"
    uninstall_key="Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$product"
}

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

# reg_value NAME: a value of the uninstall entry, as `reg query` prints it.
entry=
shortcut=
reg_value() {
    sed -n "s/^ *$1 *REG_[A-Z_]* *//p" <<<"$entry" | head -n 1
}

# installed HIVE OTHER_HIVE FOLDER START_MENU: checks the installation of one
# mode, and that OTHER_HIVE holds no entry unless it is empty (where the
# other mode's installation may stand beside this one); sets exe, the Linux
# path of the installed program.
installed() {
    local hive=$1 other=$2 folder=$3 start_menu=$4
    entry=$(wine reg query "$hive\\$uninstall_key" 2>/dev/null | tr -d '\r') ||
        fail "no entry $hive\\$uninstall_key"
    if [ -n "$other" ] && wine reg query "$other\\$uninstall_key" >/dev/null 2>&1; then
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
    # The installer writes the uninstaller out of its own stub as it
    # installs: it must carry the installer's protections as it lies here.
    local hardening
    hardening=$("$(dirname "${BASH_SOURCE[0]}")/../../tools/security_check.py" --installer "$(linux_path "$uninstaller")") ||
        fail "the uninstaller lacks its protections: $hardening"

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
    say "installed: $location, the Start menu entry $link, the entry under $hive (version $version, $size KiB);" \
        "the uninstaller: ${hardening%% *} ${hardening##*/}"

    # A click on the Start menu entry opens the program's window; Alt+F4
    # closes it and the program ends.
    wine start "$link" || fail "the Start menu entry did not start"
    retry_until "$program_window_seconds" program_window >/dev/null ||
        fail "the Start menu entry opened no window \"$product\""
    close_program
    wine_wait 30
    say "the Start menu entry opens the window \"$product\""
}

# program_window: prints the id of the program's window on the screen;
# fails when there is none.
program_window() {
    window_id --name "^$product\$"
}
# close_program: Alt+F4 closes the program's window and the program ends;
# what else runs in the prefix, such as an installer waiting for that, may
# go on.
close_program() {
    local window
    if window=$(program_window); then
        close_window "$window" no_window --name "^$product\$"
    fi
    retry_until "$program_end_seconds" program_ended || fail "$product did not end after its window closed"
}
# prefix_runs PATTERN: a process of this prefix runs whose command line
# matches the extended regular expression PATTERN, without regard to case;
# Wine names a Windows program by its Windows path there.
prefix_runs() {
    local pid
    for pid in $(pgrep -i -f -- "$1"); do
        # A process may end while it is looked at.
        if { tr '\0' '\n' <"/proc/$pid/environ"; } 2>/dev/null | grep -q -x -F "WINEPREFIX=$WINEPREFIX"; then
            return 0
        fi
    done
    return 1
}
program_ended() {
    ! prefix_runs "\\\\${exe##*/}( |\$)"
}

# quiet_uninstall: runs the entry's quiet uninstall command.
quiet_uninstall() {
    local command program rest
    command=$(reg_value QuietUninstallString)
    program=${command#\"}
    program=${program%%\"*}
    # The command's arguments, split at spaces as Windows splits them.
    read -r -a rest <<<"${command#\"*\" }"
    wine "$program" "${rest[@]}" || fail "the uninstaller failed"
    retry_until "$uninstaller_seconds" uninstaller_ended ||
        fail "the uninstaller did not end within $uninstaller_seconds s"
}
# uninstaller_ended: no copy of NSIS's uninstaller runs in this prefix. The
# uninstaller copies itself to the temporary folder (~nsuN.tmp), starts the
# copy and returns at once; a program of the prefix may keep running.
uninstaller_ended() {
    ! prefix_runs '~nsu[0-9]+\.tmp'
}

# uninstalled: runs the quiet uninstall command and checks that nothing of
# the program is left.
uninstalled() {
    quiet_uninstall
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
        grep -v -x -F "$user_programs_folder" | grep -v -E '^\./users/[^/]+/(AppData/Local/)?Temp/~nsu[0-9]+\.tmp(/Un[^/]*\.exe)?$' || true)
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
# installer lies in a folder without spaces for that. install_status waits
# for nothing but the installer, which leaves a program it did not replace
# running.
install() {
    [ "$(install_status "$1")" = 0 ] || fail "the installer failed ($1)"
    wine_wait
}
install_status() {
    local status=0
    wine cmd /c "$(installer_windows_path) $1" >&2 || status=$?
    echo "$status"
}
# installer_windows_path: the Windows path of the installer's copy in the
# run's folder, whose path has no spaces.
installer_windows_path() {
    local copy=${wine_dir:?wine_start first}/${installer##*/}
    [ -f "$copy" ] || cp "$installer" "$copy"
    windows_path "$copy"
}

# The folders are for the sourcing scripts.
# shellcheck disable=SC2034
installation_start() {
    wine_start
    local_appdata=$(wine_env LOCALAPPDATA)
    user_programs=$local_appdata\\Programs
    # as the snapshot names it, below drive C:
    user_programs_folder=${user_programs#[Cc]:}
    user_programs_folder=.${user_programs_folder//\\//}
    appdata=$(wine_env APPDATA)
    program_files=$(wine_env ProgramW6432)
    program_data=$(wine_env ProgramData)
    start_menu_tail='Microsoft\Windows\Start Menu\Programs'
    files_before=$(snapshot)
    registry_before=$(mentions)
}
