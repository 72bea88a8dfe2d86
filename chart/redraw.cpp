#include "redraw.h"

#include "canvas.h"
#include "geometry.h"
#include "month_series.h"

namespace {

constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kGrey = qRgb(128, 128, 128);
constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr QRgb kBlue = qRgb(0, 0, 255);
constexpr QRgb kWhite = qRgb(255, 255, 255);

constexpr int kDaltonYear = 1810;

void DrawValueGrid(Canvas& canvas, int width, int height)
{
    for (int k = 1; k <= kValueMax / 10; ++k) {
        if (k % 2 != 0)
            continue;
        const int v = 10 * k;
        const int y = ValueToY(v, height);
        canvas.SetPenColor(kGrey);
        canvas.SetPenStyle(PenStyle::Dot);
        canvas.MoveTo(45, y);
        canvas.LineTo(RightColumn(width), y);
        canvas.SetPenColor(kBlack);
        canvas.SetPenStyle(PenStyle::Solid);
        canvas.MoveTo(35, y);
        canvas.LineTo(45, y);
        canvas.TextOut(5, y - 16, QString::number(v));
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
    int lastYear = series[startIndex].year;
    ForEachMonth(startIndex, n, width, [&](int column, std::int64_t i) {
        const int year = series[i].year;
        if (year == lastYear || year % 10 != 0)
            return;
        canvas.SetPenColor(kGrey);
        canvas.SetPenStyle(PenStyle::Dot);
        canvas.MoveTo(column, height - 35);
        canvas.LineTo(column, kTopLine);
        canvas.SetPenColor(kBlack);
        canvas.SetPenStyle(PenStyle::Solid);
        canvas.MoveTo(column, height - 35);
        canvas.LineTo(column, height - 45);
        DrawCentred(canvas, column, height - 32, QString::number(year));
        if (year == kDaltonYear) {
            canvas.SetFont(CanvasFont(16, true));
            canvas.SetFontColor(kBlue);
            DrawCentred(canvas, column, height - 300, QStringLiteral("Dalton-Minimum"));
            canvas.SetFont(CanvasFont(9));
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

Chart DrawChart(const QStringList& rows, const ChartInputs& inputs)
{
    const std::int64_t n = std::int64_t(rows.size()) - 1;
    const std::int64_t startIndex = StartIndex(inputs.yearsBack);
    const bool monthsShown = startIndex >= 0 && startIndex <= n;

    const MonthSeries series = LoadSeries(rows);

    Chart chart;
    chart.picture = QImage(inputs.width, inputs.height, QImage::Format_RGB32);
    chart.picture.fill(kWhite);
    chart.maximum = static_cast<int>((n - (std::int64_t(inputs.width) - 50)) / kMonthsPerYear);

    {
        Canvas canvas(chart.picture); // done with the picture at the end of this block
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
