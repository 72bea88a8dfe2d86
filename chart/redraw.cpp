// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chart/redraw.h"

#include "chart/canvas.h"
#include "chart/colors.h"
#include "chart/geometry.h"
#include "chart/text_cells.h"
#include "series/month_series.h"

namespace {

// Has to be a multiple of ten, as it is only compared within the decade branch of DrawDecadeGrid.
constexpr int kDaltonYear = 1810;
constexpr int kDaltonPoints = 16;

void DrawValueGrid(Canvas& canvas, int width, int height)
{
    // Runs from 20 to 360, since 380 would pass kValueMax. At height 550 the value 20 lands at 510
    // - 20 * 490 / 370 = 483.5, row 484, with its label's top at row 468.
    for (int v = kValueMin + kValueGridStep; v <= kValueMax; v += kValueGridStep) {
        const int y = ValueToY(v, height);
        canvas.SetPenColor(kGrey);
        canvas.SetPenStyle(PenStyle::Dot);
        canvas.MoveTo(kValueGridLeft, y);
        canvas.LineTo(RightColumn(width), y);
        canvas.SetPenColor(kBlack);
        canvas.SetPenStyle(PenStyle::Solid);
        // LineTo leaves out its end point, so the tick covers columns 35 to 44 and meets the
        // dotted line at 45 without overlapping it.
        canvas.MoveTo(kValueTickLeft, y);
        canvas.LineTo(kValueGridLeft, y);
        canvas.TextOut(kValueLabelLeft, y - kValueLabelLift, QString::number(v));
    }
}

void DrawCentred(Canvas& canvas, int column, int y, const QString& text)
{
    // The width is measured in the canvas's current font, so SetFont has to come before this call.
    canvas.TextOut(column - canvas.TextWidth(text) / 2, y, text);
}

// Returns the index of the leftmost month drawn.
std::int64_t DrawDecadeGrid(Canvas& canvas, const MonthSeries& series, std::int64_t startIndex, int width, int height)
{
    const std::int64_t n = std::int64_t(series.size()) - 1;
    const int foot = FromBottom(height, kDecadeFootRise);
    // The walk runs from newest to oldest, so a decade's line stands at the latest month of its
    // year. Starting from the newest month's year means that a chart beginning within 1990 gets no
    // line for 1990; its first one is 1980.
    int lastYear = series[startIndex].year;
    return ForEachMonth(startIndex, n, width, [&](int column, std::int64_t i) {
        const int year = series[i].year;
        if (year == lastYear || year % 10 != 0)
            return;
        canvas.SetPenColor(kGrey);
        canvas.SetPenStyle(PenStyle::Dot);
        canvas.MoveTo(column, foot);
        canvas.LineTo(column, kTopLine);
        canvas.SetPenColor(kBlack);
        canvas.SetPenStyle(PenStyle::Solid);
        // Drawn after the dotted line so that solid black covers its lowest pixels: at height 550,
        // rows 515 up to 506, across the bottom line at row 510.
        canvas.MoveTo(column, foot);
        canvas.LineTo(column, FromBottom(height, kDecadeTickRise));
        DrawCentred(canvas, column, FromBottom(height, kYearLabelRise), QString::number(year));
        if (year == kDaltonYear) {
            canvas.SetFont(CanvasFont(kDaltonPoints, true));
            canvas.SetFontColor(kBlue);
            DrawCentred(canvas, column, FromBottom(height, kDaltonRise), QStringLiteral("Dalton-Minimum"));
            // Font and colour stay set on the canvas, so they are put back for the year labels of
            // the decades further left.
            canvas.SetFont(CanvasFont(kDefaultFontPoints));
            canvas.SetFontColor(kBlack);
        }
        lastYear = year;
    });
}

ChartMonth MonthOf(const MonthRecord& record)
{
    return {record.year, record.month};
}

// Returns the highest monthly value drawn.
ChartPeak DrawMonthlyCurve(Canvas& canvas, const MonthSeries& series, std::int64_t startIndex, int width, int height)
{
    const std::int64_t n = std::int64_t(series.size()) - 1;
    canvas.SetPenColor(kRed);
    ChartPeak peak{MonthOf(series[startIndex]), series[startIndex].monthly};
    ForEachMonth(startIndex, n, width, [&](int column, std::int64_t i) {
        const double value = series[i].monthly;
        const int y = ValueToY(value, height);
        // Each segment leaves out its end point, which the next segment then covers as its start.
        // The point of the last month visited therefore stays unpainted.
        if (i == startIndex)
            canvas.MoveTo(column, y);
        else
            canvas.LineTo(column, y);
        // Strictly greater, so that of equal values the one met first, the newest, is kept.
        if (value > peak.value)
            peak = {MonthOf(series[i]), value};
    });
    return peak;
}

// Begins at the newest month drawn whose smoothed value is positive: the
// newest months have no smoothed value yet and read as 0. Returns the highest
// smoothed value from there on; none when the curve never begins.
std::optional<ChartPeak> DrawSmoothedCurve(Canvas& canvas, const MonthSeries& series, std::int64_t startIndex,
                                           int width, int height)
{
    const std::int64_t n = std::int64_t(series.size()) - 1;
    canvas.SetPenColor(kBlue);
    bool started = false;
    std::optional<ChartPeak> peak;
    ForEachMonth(startIndex, n, width, [&](int column, std::int64_t i) {
        const double value = series[i].smoothed;
        const int y = ValueToY(value, height);
        // started still tells about the months before this one, so the first positive month only
        // sets the position. With 0, 0, 50, 60 the first line runs from 50 to 60. Once begun, the
        // curve follows later zeros down to the bottom line.
        if (i != startIndex && started)
            canvas.LineTo(column, y);
        else
            canvas.MoveTo(column, y);
        if (value > 0)
            started = true;
        if (started && (!peak || value > peak->value))
            peak = ChartPeak{MonthOf(series[i]), value};
    });
    return peak;
}

} // namespace

bool operator==(const ChartMonth& a, const ChartMonth& b)
{
    return a.year == b.year && a.month == b.month;
}

bool operator==(const ChartPeak& a, const ChartPeak& b)
{
    return a.month == b.month && a.value == b.value;
}

bool operator==(const ChartSummary& a, const ChartSummary& b)
{
    return a.monthsShown == b.monthsShown && a.newest == b.newest && a.oldest == b.oldest && a.monthly == b.monthly
           && a.smoothed == b.smoothed && a.monthlyPeak == b.monthlyPeak && a.smoothedPeak == b.smoothedPeak;
}

Chart DrawChart(const QStringList& rows, const ChartInputs& inputs, TextCells& cells)
{
    const std::int64_t n = std::int64_t(rows.size()) - 1;
    const std::int64_t startIndex = StartIndex(inputs.yearsBack);
    // The drawing functions read series[startIndex] unconditionally, so it must be a valid index.
    // With no rows n is -1 and nothing passes; with 12 rows n is 11, and one year back, index 12,
    // is already too far.
    const bool monthsShown = startIndex >= 0 && startIndex <= n;

    const MonthSeries series = LoadSeries(rows);

    Chart chart;
    chart.picture = QImage(inputs.width, inputs.height, QImage::Format_RGB32);
    chart.picture.fill(kWhite);
    // At width 966 there are 916 columns after the first, so n = 3000 gives 2084 / 12 = 173. A
    // short table gives a negative number.
    chart.maximum = static_cast<int>(YearsBackMaximum(n, inputs.width));

    {
        Canvas canvas(chart.picture, cells); // done with the picture at the end of this block
        DrawValueGrid(canvas, inputs.width, inputs.height);
        if (monthsShown) {
            ChartSummary& summary = chart.summary;
            summary.monthsShown = true;
            summary.newest = MonthOf(series[startIndex]);
            // The grid comes before the curves because TextOut paints its whole cell white, and
            // the annotation's cell would otherwise blank out parts of them.
            const std::int64_t oldest = DrawDecadeGrid(canvas, series, startIndex, inputs.width, inputs.height);
            summary.oldest = MonthOf(series[oldest]);
            // The curve functions set only the pen's colour and rely on this style.
            canvas.SetPenStyle(PenStyle::Solid);
            summary.monthly = inputs.monthly;
            if (inputs.monthly)
                summary.monthlyPeak = DrawMonthlyCurve(canvas, series, startIndex, inputs.width, inputs.height);
            summary.smoothed = inputs.smoothed;
            // Drawn last, so blue lies over red where the curves cross.
            if (inputs.smoothed)
                summary.smoothedPeak = DrawSmoothedCurve(canvas, series, startIndex, inputs.width, inputs.height);
        }
    }
    return chart;
}

Chart DrawChart(const QStringList& rows, const ChartInputs& inputs)
{
    TextCells cells;
    return DrawChart(rows, inputs, cells);
}
