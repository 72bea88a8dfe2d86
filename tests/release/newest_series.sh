#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tessavorn contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# make-table.py's rules for the files, then a build whose table is made from
# the published files in SILSO_DIR, through the newest month they hold:
# tessavorn-chart's chart must end with that month at its right edge (the
# curve's last columns on the rows ValueToY gives for the newest months'
# values, the decade lines where those months put them), print the years-back
# maximum that the number of rows gives, and draw at years back 0 and at that
# maximum without error.
#
#   tests/release/newest_series.sh SILSO_DIR BUILD_DIR
#
# SILSO_DIR relative to the repository's root; BUILD_DIR is configured with
# -DTESSAVORN_SILSO_DIR=SILSO_DIR and only tessavorn-chart is built in it.
set -euo pipefail

cd "$(dirname "$0")/../.."
silso=$1
build=$2

. tests/report.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The table bound in by default is make-table's output without --newest.
python3 tools/make-table.py "$silso" | cmp -s - data/sunspots.tsv ||
    fail "make-table.py $silso no longer makes data/sunspots.tsv"

# With --newest, a monthly value missing (-1) after the newest one leaves
# that month out, and the last row keeps its tab so that its value is read;
# one missing inside the series stops the script.
mkdir "$work/gap"
sed '$ s/^\([0-9]*;[0-9]*;[0-9.]*;\) *[0-9.]*;/\1  -1.0;/' "$silso/SN_m_tot_V2.0.csv" >"$work/gap/SN_m_tot_V2.0.csv"
cp "$silso/SN_ms_tot_V2.0.csv" "$work/gap/"
python3 tools/make-table.py --newest "$silso" -o "$work/full.tsv"
python3 tools/make-table.py --newest "$work/gap" -o "$work/gap.tsv"
[ "$(head -n -1 "$work/full.tsv")" = "$(cat "$work/gap.tsv")" ] ||
    fail "a missing newest monthly value did not just end the table a month earlier"
[[ "$(tail -n 1 "$work/gap.tsv")" =~ ^[0-9]{6}$'\t'[0-9]{4}\.[0-9]{3}$'\t'[0-9]+\.[0-9]$'\t\t'$ ]] ||
    fail "the last row is not written in full: $(tail -n 1 "$work/gap.tsv")"
sed 's/^\(1900;05;[0-9.]*;\) *[0-9.]*;/\1  -1.0;/' "$silso/SN_m_tot_V2.0.csv" >"$work/gap/SN_m_tot_V2.0.csv"
if python3 tools/make-table.py --newest "$work/gap" -o "$work/inner.tsv" 2>/dev/null || [ -e "$work/inner.tsv" ]; then
    fail "a missing monthly value inside the series made a table"
fi

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DTESSAVORN_SILSO_DIR="$silso" >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target tessavorn-chart
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

python3 - "$silso" "$build/tools/tessavorn-chart" "$work" <<'EOF'
import subprocess
import sys

silso, program, work = sys.argv[1:]
GREY, RED = (128, 128, 128), (255, 0, 0)


def fail(message):
    sys.exit(f"newest_series: FAILED: {message}")


# The monthly values as published, newest month last; months after the newest
# one with a value (-1) are not part of the table.
months = []
with open(f"{silso}/SN_m_tot_V2.0.csv") as f:
    for line in f:
        if line.strip():
            year, month, _, value = [s.strip() for s in line.split(";")[:4]]
            months.append((int(year), int(month), float(value)))
while months and months[-1][2] == -1:
    months.pop()
newest = months[-1]
print(f"newest_series: the files end with {newest[0]:04d}-{newest[1]:02d}, {len(months)} months")


def value_to_y(v, height):
    # The chart's mapping, rounded to the nearest row, halves to even.
    return round((height - 40) - v * (height - 60) / 370)


# Drawn at the window's chart size (no --width), and narrower.
def render(years_back, width):
    png = f"{work}/chart-{width}-{years_back}.png"
    size = ["--width", str(width)] if width else []
    done = subprocess.run([program, "--years-back", str(years_back), *size, "--no-smoothed", "-o", png],
                          capture_output=True, text=True)
    if done.returncode != 0:
        fail(f"tessavorn-chart --years-back {years_back} {' '.join(size)}: {done.stderr.strip()}")
    ppm = subprocess.run(["convert", png, "-depth", "8", "ppm:-"], capture_output=True, check=True).stdout
    header = ppm.split(maxsplit=4)
    w, h = int(header[1]), int(header[2])
    data = header[4]
    pixel = lambda x, y: tuple(data[3 * (y * w + x):3 * (y * w + x) + 3])
    return int(done.stdout.strip()), pixel, w, h


for asked in (None, 700):
    maximum, pixel, width, height = render(0, asked)
    right = width - 10
    expected = (len(months) - 1 - (width - 50)) // 12
    if maximum != expected:
        fail(f"width {width}: maximum {maximum}, the rows give {expected}")

    def red_rows(x):
        return [y for y in range(height) if pixel(x, y) == RED]

    # The newest month at the right edge, the months before it leftwards.
    for back in range(12):
        y = value_to_y(months[-1 - back][2], height)
        if y not in red_rows(right - back):
            fail(f"width {width}: column {right - back} has no red at row {y}, "
                 f"the value of {months[-1 - back][0]}-{months[-1 - back][1]:02d}")
    if red_rows(right + 1):
        fail(f"width {width}: the curve goes on right of column {right}")

    # The newest decade line stands at the newest month of the newest decade
    # year before the newest month's year, as far left as the months put it.
    back = next(i for i, m in enumerate(reversed(months)) if m[0] % 10 == 0 and m[0] != newest[0])
    column = right - back

    def grey_count(x):
        return sum(pixel(x, y) == GREY for y in range(20, height - 35))

    if not grey_count(column) > 4 * max(grey_count(column - 1), grey_count(column + 1)):
        fail(f"width {width}: no decade line at column {column}")

    # The maximum itself still fills the chart.
    render(maximum, asked)

print("newest_series: the chart ends with the files' newest month")
EOF
