#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tessavorn contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# The charts that tessavorn-chart draws for a set of inputs that together
# reach every part of the picture: both curves and each alone, the right
# edge at the present, in the middle and as far back as it goes, a small
# chart, and the scales 2 and 1.5. Two builds draw the same bytes, on
# Debian 12 and on Debian 13 alike.
#
#   tests/release/chart_pictures.sh draw TESSAVORN-CHART FOLDER   the pictures into FOLDER
#   tests/release/chart_pictures.sh same FOLDER FOLDER            both hold the same bytes
set -euo pipefail

. "$(dirname "$0")/../report.sh"

# name, then tessavorn-chart's options, a line each
cases() {
    cat <<'CASES'
present --years-back 0
middle --years-back 100
earliest --years-back 193
monthly --years-back 50 --no-smoothed
smoothed --years-back 50 --no-monthly
none --years-back 0 --no-monthly --no-smoothed
small --years-back 0 --width 420 --height 160
scale-2 --years-back 0 --scale 2
scale-1.5 --years-back 30 --scale 1.5
CASES
}

case ${1:-} in
    draw)
        mkdir -p "$3"
        while read -r name options; do
            # The options are words without spaces.
            # shellcheck disable=SC2086
            QT_QPA_PLATFORM=offscreen "$2" $options -o "$3/$name.png" >/dev/null ||
                fail "tessavorn-chart $options"
        done < <(cases)
        say "$(cases | wc -l) charts drawn into $3"
        ;;
    same)
        while read -r name options; do
            for folder in "$2" "$3"; do
                [ -f "$folder/$name.png" ] || fail "$name ($options): no picture in $folder"
            done
            cmp -s "$2/$name.png" "$3/$name.png" || fail "$name ($options): $2/$name.png and $3/$name.png differ"
        done < <(cases)
        say "$(cases | wc -l) charts the same bytes in $2 and $3"
        ;;
    *)
        echo "usage: tests/release/chart_pictures.sh draw TESSAVORN-CHART FOLDER | same FOLDER FOLDER" >&2
        exit 2
        ;;
esac
