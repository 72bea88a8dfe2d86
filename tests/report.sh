# shellcheck shell=bash
# SPDX-FileCopyrightText: 2026 Tessavorn contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the test scripts (display/display.sh and its users,
# newest_series.sh and the other checks here): how they speak. Each line
# starts with the script's name and, once the script sets run, the name of
# its run.
#
#   say MESSAGE...    a line on standard output
#   fail MESSAGE...   a line on standard error, then the script ends with 1
#   need TOOL...      unless every TOOL is installed, a line naming the first
#                     missing one, then the script ends with 77 (skipped)

script=$(basename "$0" .sh)

say() {
    echo "$script: ${run:+$run: }$*"
}
fail() {
    echo "$script: ${run:+$run: }FAILED: $*" >&2
    exit 1
}
need() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null && continue
        echo "$script: $tool is not installed; skipped" >&2
        exit 77
    done
}
