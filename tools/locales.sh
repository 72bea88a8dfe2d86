# shellcheck shell=bash
# SPDX-FileCopyrightText: 2026 Tessavorn contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by tools/dev and tools/arm64.sh; defines only:
#
#   user_locales   the locales the tests read numbers under (German) and
#                  start the window under (German, English), generated
#                  where missing (through sudo when not run as root)

user_locales() {
  local sudo=() generate=0 name
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  for name in de_DE en_US; do
    locale -a 2>/dev/null | grep -qi "^$name\.utf-\?8$" && continue
    "${sudo[@]}" sed -i "s/^# *\($name.UTF-8 UTF-8\)/\1/" /etc/locale.gen
    generate=1
  done
  [ "$generate" -eq 0 ] || "${sudo[@]}" locale-gen >/dev/null
}
