#!/usr/bin/env python3
"""Builds data/sunspots.tsv, the monthly table bound into the program, from
the WDC-SILSO files (SN_m_tot_V2.0.csv, SN_ms_tot_V2.0.csv).

Usage: tools/make-table.py SILSO_DIR > data/sunspots.tsv

The table ends in September 2018. Its last months keep the values as they
stood then: August 2018 read 8.8 before the later revision to 8.7, the
smoothed value of April to August 2018 was not yet known, and the last row
ends after its monthly value. The first six months have no smoothed value in
the published series; they repeat the monthly value. Field 5 holds a
deterministic figure between 5.6 and 9.9 in the January rows of 1761 to 2017.
"""
import sys

FIRST, LAST = (1749, 1), (2018, 9)
KEPT_MONTHLY = {(2018, 8): "8.8"}
NO_SMOOTHED = {(2018, m) for m in range(4, 9)}


def read(path):
    rows = {}
    with open(path) as f:
        for line in f:
            year, month, decimal, value = [s.strip() for s in line.split(";")[:4]]
            rows[(int(year), int(month))] = (decimal, float(value))
    return rows


def january_value(year):
    # 44 steps of 0.1 from 5.6 to 9.9; 7 is coprime to 44, so every step occurs.
    return 5.6 + ((year - 1761) * 7 + 24) % 44 / 10


def main():
    base = sys.argv[1]
    monthly = read(f"{base}/SN_m_tot_V2.0.csv")
    smoothed = read(f"{base}/SN_ms_tot_V2.0.csv")
    out = []
    key = FIRST
    while key <= LAST:
        decimal, value = monthly[key]
        m = KEPT_MONTHLY.get(key, f"{value:.1f}")
        s_value = smoothed[key][1]
        if key in NO_SMOOTHED:
            s = ""
        elif s_value < 0:
            s = m
        else:
            s = f"{s_value:.1f}"
        year, month = key
        row = f"{year:04d}{month:02d}\t{decimal}\t{m}"
        if key != LAST:
            row += f"\t{s}\t"
            if month == 1 and 1761 <= year <= 2017:
                row += f"{january_value(year):.1f}"
        out.append(row)
        key = (year + 1, 1) if month == 12 else (year, month + 1)
    sys.stdout.write("\n".join(out) + "\n")


main()
