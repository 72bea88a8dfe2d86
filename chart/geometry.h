#pragma once
// Where values and months land on the chart.

#include <algorithm>
#include <cmath>
#include <cstdint>

constexpr int kValueMin = 0;    // value at the bottom line
constexpr int kValueMax = 370;  // value at the top line
constexpr int kTopLine = 20;
constexpr int kLeftLimit = 40;  // leftmost column a month is drawn in
constexpr int kMonthsPerYear = 12;

// Far outside any picture, yet safe to hand to the canvas.
constexpr double kRowLimit = 1 << 29;

// The row of value v in a chart of the given height: the bottom line is
// height - 40, the top line 20; rounded to the nearest row, halves to even.
// Inline, as the curves map every month through it.
inline int ValueToY(double v, int height)
{
    const double y = (height - 40) - (v - kValueMin) * (height - 60) / (kValueMax - kValueMin);
    const double held = std::clamp(y, -kRowLimit, kRowLimit);
    // lrint rounds in the default mode: to nearest, halves to even. The
    // library is built without errno for maths, so there it is one
    // instruction instead of a call per month.
    return static_cast<int>(std::lrint(held));
}

// The column of the newest month drawn.
constexpr int RightColumn(int width) { return width - 10; }

// Index of the newest month drawn, years back from the newest month.
constexpr std::int64_t StartIndex(int yearsBack) { return std::int64_t(kMonthsPerYear) * yearsBack; }

// Calls visit(column, index) for the months the chart shows, from the newest
// drawn one at the right column leftwards, one column a month, until the left
// limit or the month before the oldest one. The first month is always
// visited; the caller makes sure that startIndex is a valid index.
template <typename Visit>
void ForEachMonth(std::int64_t startIndex, std::int64_t n, int width, Visit visit)
{
    int column = RightColumn(width);
    std::int64_t i = startIndex;
    do {
        visit(column, i);
        --column;
        ++i;
    } while (column >= kLeftLimit && i < n);
}
