// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "redraw.h"

#include "canvas.h"
#include "colors.h"
#include "geometry.h"
#include "month_series.h"
#include "text_cells.h"

namespace {

constexpr int kDaltonYear = 1810;
constexpr int kDaltonPoints = 16;

void DrawValueGrid(Canvas& canvas, int width, int height)
{
    for (int v = kValueMin + kValueGridStep; v <= kValueMax; v += kValueGridStep) {
        const int y = ValueToY(v, height);
        canvas.SetPenColor(kGrey);
        canvas.SetPenStyle(PenStyle::Dot);
        canvas.MoveTo(kValueGridLeft, y);
        canvas.LineTo(RightColumn(width), y);
        canvas.SetPenColor(kBlack);
        canvas.SetPenStyle(PenStyle::Solid);
        canvas.MoveTo(kValueTickLeft, y);
        canvas.LineTo(kValueGridLeft, y);
        canvas.TextOut(kValueLabelLeft, y - kValueLabelLift, QString::number(v));
    }
}

void DrawCentred(Canvas& canvas, int column, int y, const QString& text)
{
    canvas.TextOut(column - canvas.TextWidth(text) / 2, y, text);
}

void DrawDecadeGrid(Canvas& canvas, const MonthSeries& series, std::int64_t startIndex,
                    int width, int height)
{
    const std::int64_t n = std::int64_t(series.size()) - 1;
    const int foot = FromBottom(height, kDecadeFootRise);
    int lastYear = series[startIndex].year;
    ForEachMonth(startIndex, n, width, [&](int column, std::int64_t i) {
        const int year = series[i].year;
        if (year == lastYear || year % 10 != 0)
            return;
        canvas.SetPenColor(kGrey);
        canvas.SetPenStyle(PenStyle::Dot);
        canvas.MoveTo(column, foot);
        canvas.LineTo(column, kTopLine);
        canvas.SetPenColor(kBlack);
        canvas.SetPenStyle(PenStyle::Solid);
        canvas.MoveTo(column, foot);
        canvas.LineTo(column, FromBottom(height, kDecadeTickRise));
        DrawCentred(canvas, column, FromBottom(height, kYearLabelRise), QString::number(year));
        if (year == kDaltonYear) {
            canvas.SetFont(CanvasFont(kDaltonPoints, true));
            canvas.SetFontColor(kBlue);
            DrawCentred(canvas, column, FromBottom(height, kDaltonRise), QStringLiteral("Dalton-Minimum"));
            canvas.SetFont(CanvasFont(kDefaultFontPoints));
            canvas.SetFontColor(kBlack);
        }
        lastYear = year;
    });
}

void DrawMonthlyCurve(Canvas& canvas, const MonthSeries& series, std::int64_t startIndex,
                      int width, int height)
{
    const std::int64_t n = std::int64_t(series.size()) - 1;
    canvas.SetPenColor(kRed);
    ForEachMonth(startIndex, n, width, [&](int column, std::int64_t i) {
        const int y = ValueToY(series[i].monthly, height);
        if (i == startIndex)
            canvas.MoveTo(column, y);
        else
            canvas.LineTo(column, y);
    });
}

// Begins at the newest month drawn whose smoothed value is positive: the
// newest months have no smoothed value yet and read as 0.
void DrawSmoothedCurve(Canvas& canvas, const MonthSeries& series, std::int64_t startIndex,
                       int width, int height)
{
    const std::int64_t n = std::int64_t(series.size()) - 1;
    canvas.SetPenColor(kBlue);
    bool started = false;
    ForEachMonth(startIndex, n, width, [&](int column, std::int64_t i) {
        const double value = series[i].smoothed;
        const int y = ValueToY(value, height);
        if (i != startIndex && started)
            canvas.LineTo(column, y);
        else
            canvas.MoveTo(column, y);
        if (value > 0)
            started = true;
    });
}

} // namespace

Chart DrawChart(const QStringList& rows, const ChartInputs& inputs, TextCells& cells)
{
    const std::int64_t n = std::int64_t(rows.size()) - 1;
    const std::int64_t startIndex = StartIndex(inputs.yearsBack);
    const bool monthsShown = startIndex >= 0 && startIndex <= n;

    const MonthSeries series = LoadSeries(rows);

    Chart chart;
    chart.picture = QImage(inputs.width, inputs.height, QImage::Format_RGB32);
    chart.picture.fill(kWhite);
    chart.maximum = static_cast<int>(YearsBackMaximum(n, inputs.width));

    {
        Canvas canvas(chart.picture, cells); // done with the picture at the end of this block
        DrawValueGrid(canvas, inputs.width, inputs.height);
        if (monthsShown) {
            DrawDecadeGrid(canvas, series, startIndex, inputs.width, inputs.height);
            canvas.SetPenStyle(PenStyle::Solid);
            if (inputs.monthly)
                DrawMonthlyCurve(canvas, series, startIndex, inputs.width, inputs.height);
            if (inputs.smoothed)
                DrawSmoothedCurve(canvas, series, startIndex, inputs.width, inputs.height);
        }
    }
    return chart;
}

Chart DrawChart(const QStringList& rows, const ChartInputs& inputs)
{
    TextCells cells;
    return DrawChart(rows, inputs, cells);
}
