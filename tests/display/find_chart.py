#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Tessavorn contributors
# SPDX-License-Identifier: GPL-3.0-or-later
"""Finds the chart in a screenshot where no window system tells where the
window is (a Wayland compositor): the chart's top row is white from its left
to its right edge, and nothing else on the screen is white that wide.

    find_chart.py SCREENSHOT.ppm WIDTH

prints "X Y HEIGHT": X and Y of the first row holding exactly WIDTH white
pixels in a row, bounded by pixels that are not white, and how many pixels
the chart's left column is white from there down (its height: the column
holds no label); exits 1 when there is no such row."""
import sys


def main():
    path, width = sys.argv[1], int(sys.argv[2])
    with open(path, "rb") as f:
        data = f.read()
    # Binary PPM: "P6", width, height, maximum, each followed by white space.
    fields = []
    pos = 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        start = pos
        while not data[pos:pos + 1].isspace():
            pos += 1
        fields.append(data[start:pos])
    pos += 1
    if fields[0] != b"P6" or fields[3] != b"255":
        sys.exit("find_chart: not an 8-bit binary PPM")
    screen_w, screen_h = int(fields[1]), int(fields[2])
    run = b"\xff" * (3 * width)
    for y in range(screen_h):
        row = data[pos + y * 3 * screen_w:pos + (y + 1) * 3 * screen_w]
        x = row.find(run)
        while x >= 0:
            if x % 3 == 0:
                before = row[x - 3:x] if x >= 3 else b""
                after = row[x + len(run):x + len(run) + 3]
                if before != b"\xff\xff\xff" and after != b"\xff\xff\xff":
                    left = pos + y * 3 * screen_w + x
                    height = 0
                    while y + height < screen_h and data[left:left + 3] == b"\xff\xff\xff":
                        height += 1
                        left += 3 * screen_w
                    print(x // 3, y, height)
                    return 0
            x = row.find(run, x + 1)
    return 1


if __name__ == "__main__":
    sys.exit(main())
