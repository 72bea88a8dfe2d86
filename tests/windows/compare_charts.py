#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Tessavorn contributors
# SPDX-License-Identifier: GPL-3.0-or-later
"""Compares a chart drawn on Windows with the Linux build's chart of the same
arguments.

    compare_charts.py LINUX.png WINDOWS.png SCALE

Lines, curves, grid and colours are drawn by our own code and must be equal
pixel for pixel. The labels' glyphs come from each system's font engine
(FreeType on Linux, the Windows font engine, Wine's in the tests) and may
differ, so a differing pixel may only lie where labels stand: left of the
value ticks, below the decade ticks, and in the row band of
"Dalton-Minimum". The labels themselves must stand in the same places: the
same number of value labels, each with its top and left edge within a pixel
or two, the same year labels with the same centres, and "Dalton-Minimum"
centred over the same column. Exits 1 with the reason when not.
"""

import pathlib
import re
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
# How far, in window pixels, a label's edge may move with another font
# engine's glyph shapes and side bearings.
TOLERANCE = 2
# Columns of ink closer than this belong to the same year label.
LABEL_GAP = 6


def constants(path):
    text = (ROOT / path).read_text()
    return {m[1]: int(m[2]) for m in re.finditer(r"constexpr int (k\w+) = (-?\d+);", text)}


GEOMETRY = constants("chart/geometry.h")
DALTON_POINTS = constants("chart/redraw.cpp")["kDaltonPoints"]


def load(path):
    data = subprocess.run(["convert", path, "-alpha", "off", "-depth", "8", "ppm:-"],
                          capture_output=True, check=True).stdout
    header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", data)
    width, height = int(header[1]), int(header[2])
    pixels = data[header.end():]
    return width, height, [pixels[i:i + 3] for i in range(0, len(pixels), 3)]


def fail(message):
    sys.exit(f"compare_charts: {message}")


def main():
    linux_path, windows_path, scale = sys.argv[1], sys.argv[2], int(sys.argv[3])
    width, height, linux = load(linux_path)
    w2, h2, windows = load(windows_path)
    if (w2, h2) != (width, height):
        fail(f"{windows_path} is {w2}x{h2}, {linux_path} is {width}x{height}")
    white = b"\xff\xff\xff"
    tolerance = TOLERANCE * scale

    value_zone = GEOMETRY["kValueTickLeft"] * scale  # columns left of it
    year_zone = height - GEOMETRY["kYearLabelRise"] * scale  # rows from it down
    dalton_top = height - GEOMETRY["kDaltonRise"] * scale
    # The italic label at its point size (96 dpi) with ascent and descent.
    dalton_bottom = dalton_top + (DALTON_POINTS * 2) * scale

    def at(picture, x, y):
        return picture[y * width + x]

    # 1. Every differing pixel lies where a label stands.
    dalton_columns = []
    for y in range(height):
        for x in range(width):
            if at(linux, x, y) == at(windows, x, y):
                continue
            if x < value_zone or y >= year_zone:
                continue
            if dalton_top <= y < dalton_bottom:
                dalton_columns.append(x)
                continue
            fail(f"pixel {x},{y} differs outside the labels: {at(linux, x, y).hex()} on Linux, "
                 f"{at(windows, x, y).hex()} on Windows")

    # 2. The value labels: runs of rows with ink left of the ticks.
    def value_labels(picture):
        labels, top = [], None
        for y in range(height + 1):
            ink = [x for x in range(value_zone) if y < height and at(picture, x, y) != white]
            if ink and top is None:
                top, left = y, min(ink)
            elif ink:
                left = min(left, min(ink))
            elif top is not None:
                labels.append((top, left))
                top = None
        return labels

    linux_values, windows_values = value_labels(linux), value_labels(windows)
    if len(linux_values) != len(windows_values):
        fail(f"{len(windows_values)} value labels on Windows, {len(linux_values)} on Linux")
    for (top, left), (wtop, wleft) in zip(linux_values, windows_values):
        if abs(top - wtop) > tolerance or abs(left - wleft) > tolerance:
            fail(f"a value label stands at {wleft},{wtop} on Windows, at {left},{top} on Linux")

    # 3. The year labels: groups of columns with ink below the ticks.
    def year_labels(picture):
        columns = [x for x in range(width)
                   if any(at(picture, x, y) != white for y in range(year_zone, height))]
        groups = []
        for x in columns:
            if groups and x - groups[-1][1] < LABEL_GAP * scale:
                groups[-1][1] = x
            else:
                groups.append([x, x])
        return groups

    linux_years, windows_years = year_labels(linux), year_labels(windows)
    if len(linux_years) != len(windows_years):
        fail(f"{len(windows_years)} year labels on Windows, {len(linux_years)} on Linux")
    for (left, right), (wleft, wright) in zip(linux_years, windows_years):
        # A label cut by the picture's right edge is placed by its left edge.
        cut = right == width - 1 or wright == width - 1
        linux_at = left if cut else (left + right) / 2
        windows_at = wleft if cut else (wleft + wright) / 2
        if abs(linux_at - windows_at) > tolerance:
            fail(f"a year label stands over columns {wleft}-{wright} on Windows, {left}-{right} on Linux")

    # 4. "Dalton-Minimum": its blue ink, where the pictures differ in its band,
    # centred over the same column.
    if dalton_columns:
        reach = range(max(0, min(dalton_columns) - 40 * scale), min(width, max(dalton_columns) + 40 * scale + 1))

        def blue_ink(picture):
            xs = [x for x in reach for y in range(dalton_top, min(dalton_bottom, year_zone))
                  if at(picture, x, y)[2] > 127 and at(picture, x, y)[0] < 224
                  and at(picture, x, y)[0] == at(picture, x, y)[1]]
            return (min(xs) + max(xs)) / 2 if xs else None

        centre, wcentre = blue_ink(linux), blue_ink(windows)
        if centre is None or wcentre is None or abs(centre - wcentre) > tolerance + 1:
            fail(f'"Dalton-Minimum" centred at column {wcentre} on Windows, {centre} on Linux')

    print(f"equal outside the labels; {len(linux_values)} value labels and {len(linux_years)} year labels "
          f"in place{'; Dalton-Minimum in place' if dalton_columns else ''}")


if __name__ == "__main__":
    main()
