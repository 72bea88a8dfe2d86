// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Where values, months and labels land on the chart, in pixels from the
// picture's top-left corner, x to the right and y downwards.

#include "chart/coordinate_limit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

constexpr int kMonthsPerYear = 12;

// The value axis: kValueMin on the bottom line, kValueMax on the top line,
// and a dotted grid line with a tick and a label at every kValueGridStep
// above kValueMin up to kValueMax.
constexpr int kValueMin = 0;
constexpr int kValueMax = 370;
constexpr int kValueGridStep = 20;

// Rows. The top line is the row of kValueMax, where decade lines end.
constexpr int kTopLine = 20;
constexpr int kValueLabelLift = 16; // a value label's top above its grid line
// Rows given by their rise above the picture's bottom edge (see FromBottom).
constexpr int kBottomLineRise = 40; // the bottom line, the row of kValueMin
constexpr int kDecadeFootRise = 35; // where a decade's dotted line and its tick start
constexpr int kDecadeTickRise = 45; // where a decade's tick ends
constexpr int kYearLabelRise = 32;  // the top of a decade's year label
constexpr int kDaltonRise = 300;    // the top of "Dalton-Minimum"

// Columns.
constexpr int kValueLabelLeft = 5;
constexpr int kValueTickLeft = 35; // a value tick runs from here to the grid line
constexpr int kValueGridLeft = 45; // a value grid line runs from here to the right column
constexpr int kRightMargin = 10;   // from the right column to the picture's right edge
constexpr int kLeftLimit = 40;     // leftmost column a month is drawn in

// The row rise pixels above the bottom edge of a picture of the given height.
constexpr int FromBottom(int height, int rise)
{
    return height - rise;
}

// The row of value v in a chart of the given height, rounded to the nearest
// row, halves to even. Inline, as the curves map every month through it.
inline int ValueToY(double v, int height)
{
    const int bottomLine = FromBottom(height, kBottomLineRise);
    const double y = bottomLine - (v - kValueMin) * (bottomLine - kTopLine) / (kValueMax - kValueMin);
    const double held = std::clamp(y, double(-kCoordinateLimit), double(kCoordinateLimit));
    // lrint rounds in the default mode: to nearest, halves to even.
    return static_cast<int>(std::lrint(held));
}

// The column of the newest month drawn.
constexpr int RightColumn(int width)
{
    return width - kRightMargin;
}

// Index of the newest month drawn, years back from the newest month.
constexpr std::int64_t StartIndex(int yearsBack)
{
    return std::int64_t(kMonthsPerYear) * yearsBack;
}

// The largest years back whose months still reach the left limit, for a
// series whose oldest month has index n; truncated toward zero.
constexpr std::int64_t YearsBackMaximum(std::int64_t n, int width)
{
    const std::int64_t columnsAfterTheFirst = std::int64_t(width) - kRightMargin - kLeftLimit;
    return (n - columnsAfterTheFirst) / kMonthsPerYear;
}

// Calls visit(column, index) for the months the chart shows, from the newest
// drawn one at the right column leftwards, one column a month, until the left
// limit or the month before the oldest one. The first month is always
// visited; the caller makes sure that startIndex is a valid index. Returns
// the index of the last month visited, the leftmost one drawn.
template <typename Visit>
std::int64_t ForEachMonth(std::int64_t startIndex, std::int64_t n, int width, Visit visit)
{
    int column = RightColumn(width);
    std::int64_t i = startIndex;
    do {
        visit(column, i);
        --column;
        ++i;
    } while (column >= kLeftLimit && i < n);
    return i - 1;
}
