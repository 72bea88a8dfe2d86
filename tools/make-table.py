#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Tessavorn contributors
# SPDX-License-Identifier: GPL-3.0-or-later
"""Builds the monthly table bound into the program from the WDC-SILSO files
of version 2.0 (SN_m_tot_V2.0.csv, SN_ms_tot_V2.0.csv).

Usage: tools/make-table.py SILSO_DIR > data/sunspots.tsv
       tools/make-table.py --newest SILSO_DIR [-o FILE]

Without --newest the table ends in September 2018, and its last months keep
the values as they stood then: August 2018 read 8.8 before the later revision
to 8.7, the smoothed value of April to August 2018 was not yet known, and the
last row ends after its monthly value. This is data/sunspots.tsv.

With --newest the table runs through the newest month of the monthly file
that has a value, with the values as the files hold them, provisional ones
included. A smoothed value the file marks missing (-1) is an empty field, as
the newest months' are until their 13 months are known. A missing monthly
value inside the series stops the script: the row format has no form for it,
and the value 0 that an empty field reads as would draw a false minimum.
Missing monthly values after the newest one are not part of the table. The
last row is written in full, so that the newest month's value is read.

Both tables: the first six months have no smoothed value in the published
series; they repeat the monthly value. Field 5 holds a deterministic figure
between 5.6 and 9.9 in the January rows of 1761 to 2017.
"""
import argparse
import sys

FIRST, LAST_2018 = (1749, 1), (2018, 9)
KEPT_MONTHLY_2018 = {(2018, 8): "8.8"}
NO_SMOOTHED_2018 = {(2018, m) for m in range(4, 9)}
MISSING = -1.0


def read(path):
    rows = {}
    with open(path) as f:
        for line in f:
            if not line.strip():
                continue
            year, month, decimal, value = [s.strip() for s in line.split(";")[:4]]
            rows[(int(year), int(month))] = (decimal, float(value))
    return rows


def january_value(year):
    # 44 steps of 0.1 from 5.6 to 9.9; 7 is coprime to 44, so every step occurs.
    return 5.6 + ((year - 1761) * 7 + 24) % 44 / 10


def next_month(key):
    year, month = key
    return (year + 1, 1) if month == 12 else (year, month + 1)


def newest_with_value(monthly):
    held = [key for key, (_, value) in monthly.items() if value != MISSING]
    if not held:
        sys.exit("make-table: the monthly file holds no value")
    return max(held)


def main():
    parser = argparse.ArgumentParser(description="Builds the monthly table from the WDC-SILSO files.")
    parser.add_argument("--newest", action="store_true",
                        help="through the newest month of the files, instead of September 2018")
    parser.add_argument("-o", dest="output", help="write the table here instead of to the standard output")
    parser.add_argument("base", metavar="SILSO_DIR")
    options = parser.parse_args()
    newest, base = options.newest, options.base
    monthly = read(f"{base}/SN_m_tot_V2.0.csv")
    smoothed = read(f"{base}/SN_ms_tot_V2.0.csv")
    last = newest_with_value(monthly) if newest else LAST_2018
    kept_monthly = {} if newest else KEPT_MONTHLY_2018
    no_smoothed = set() if newest else NO_SMOOTHED_2018
    out = []
    smoothed_begun = False
    key = FIRST
    while key <= last:
        if key not in monthly or monthly[key][1] == MISSING:
            sys.exit("make-table: no monthly value for %04d-%02d" % key)
        decimal, value = monthly[key]
        m = kept_monthly.get(key, f"{value:.1f}")
        s_value = smoothed.get(key, (None, MISSING))[1]
        if key in no_smoothed:
            s = ""
        elif s_value == MISSING:
            # Before the first smoothed value the table repeats the monthly
            # one; after it a missing value stays empty.
            s = "" if smoothed_begun else m
        else:
            s = f"{s_value:.1f}"
            smoothed_begun = True
        year, month = key
        row = f"{year:04d}{month:02d}\t{decimal}\t{m}"
        if newest or key != last:
            row += f"\t{s}\t"
            if month == 1 and 1761 <= year <= 2017:
                row += f"{january_value(year):.1f}"
        out.append(row)
        key = next_month(key)
    text = "\n".join(out) + "\n"
    if options.output:
        # Written whole at the end, so that a failed run leaves no table behind.
        with open(options.output, "w", newline="\n") as f:
            f.write(text)
    else:
        sys.stdout.write(text)


main()
