# shellcheck shell=bash
# SPDX-FileCopyrightText: 2026 Tessavorn contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by tools/dev and tools/arm64.sh for their parts inside a clean
# root; defines only:
#
#   keep_failed_steps   as the EXIT trap of such a part: when it fails, the
#                       folders in which failed display steps kept their
#                       screens and logs (tests/display/display.sh's
#                       kept_in) are copied to /work/out/kept/, which
#                       outlives the root, whose own /tmp goes with it

keep_failed_steps() {
  local status=$? dir
  [ "$status" -ne 0 ] || return 0
  for dir in "${TMPDIR:-/tmp}"/tessavorn-*/; do
    [ -d "$dir" ] || continue
    mkdir -p /work/out/kept && cp -r "$dir" /work/out/kept/ || true
  done
  if [ -d /work/out/kept ]; then
    echo "the failed steps' screens and logs are kept in kept/ of this root's output folder" >&2
  fi
  return "$status"
}
