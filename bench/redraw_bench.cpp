// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// What a redraw costs: the bitmap clear that no redraw can beat, the loader
// alone, the whole redraw at the window's sizes, and both on tables ten and
// a hundred times the size of the built-in one.

#include "chart/colors.h"
#include "chart/redraw.h"
#include "chart/screen_picture.h"
#include "chart/text_cells.h"
#include "data/bound_table.h"
#include "series/month_series.h"

#include <QImage>
#include <QPainter>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace {

const QStringList& Table()
{
    static const QStringList rows = BoundTable();
    return rows;
}

// A table `factor` times as long as the built-in one, in the same row format:
// the built-in rows are repeated, the short last row left out of all but the
// end, so every row but the last carries both values as in the real table.
QStringList ScaledTable(int factor)
{
    const QStringList& rows = Table();
    const qsizetype fullRows = rows.size() - 1;
    const qsizetype total = qsizetype(factor) * rows.size();
    QStringList scaled;
    scaled.reserve(total);
    for (qsizetype i = 0; i + 1 < total; ++i)
        scaled += rows[i % fullRows];
    scaled += rows.constLast();
    return scaled;
}

const QStringList& TableTimes(int factor)
{
    static const QStringList ten = ScaledTable(10);
    static const QStringList hundred = ScaledTable(100);
    switch (factor) {
    case 10:
        return ten;
    case 100:
        return hundred;
    default:
        return Table();
    }
}

void ClearBitmap(benchmark::State& state)
{
    const int width = int(state.range(0));
    const int height = int(state.range(1));
    for (auto _ : state) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(kWhite); // as a redraw clears its picture
        benchmark::DoNotOptimize(image.constBits());
        benchmark::ClobberMemory();
    }
}
// Two and three times the chart's size: its screen pixels at scale 2 and 3.
BENCHMARK(ClearBitmap)
    ->Args({kChartWidth, kChartHeight})
    ->Args({2 * kChartWidth, 2 * kChartHeight})
    ->Args({3 * kChartWidth, 3 * kChartHeight})
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMicrosecond);

void LoadSeriesBench(benchmark::State& state)
{
    const QStringList& rows = Table();
    for (auto _ : state) {
        MonthSeries series = LoadSeries(rows);
        benchmark::DoNotOptimize(series.data());
        benchmark::ClobberMemory();
    }
    state.counters["rows"] = double(rows.size());
}
BENCHMARK(LoadSeriesBench)->Name("LoadSeries")->Unit(benchmark::kMicrosecond);

void Redraw(benchmark::State& state)
{
    const QStringList& rows = Table();
    const ChartInputs inputs{int(state.range(2)), int(state.range(0)), int(state.range(1)), true, true};
    TextCells cells; // kept from redraw to redraw, as the window keeps them
    for (auto _ : state) {
        Chart chart = DrawChart(rows, inputs, cells);
        benchmark::DoNotOptimize(chart.picture.constBits());
        benchmark::DoNotOptimize(chart.maximum);
    }
}
BENCHMARK(Redraw)
    ->ArgNames({"W", "H", "yearsBack"})
    ->Args({kChartWidth, kChartHeight, 0})
    ->Args({kChartWidth, kChartHeight, 193})
    ->Args({1920, 1080, 0})
    ->Args({3840, 2160, 0})
    ->Unit(benchmark::kMicrosecond);

// The chart's picture turned into a new picture of a scaled screen's pixels,
// as tessavorn-chart --scale makes it; the argument is the scale in per cent.
void ScreenPictureBench(benchmark::State& state)
{
    const QImage chart = DrawChart(Table(), {0, kChartWidth, kChartHeight, true, true}).picture;
    const qreal scale = qreal(state.range(0)) / 100;
    for (auto _ : state) {
        QImage shown = ScreenPicture(chart, scale);
        benchmark::DoNotOptimize(shown.constBits());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(ScreenPictureBench)
    ->Name("ScreenPicture/" + std::to_string(kChartWidth) + "/" + std::to_string(kChartHeight))
    ->ArgName("percent")
    ->Arg(125)
    ->Arg(150)
    ->Arg(175)
    ->Arg(200)
    ->Arg(250)
    ->Arg(300)
    ->Unit(benchmark::kMicrosecond);

// The same painted into a kept image of the screen's pixels, as a paint puts
// it into the window's backing store: straight into its pixels, with the
// weights kept from paint to paint.
void ScreenPaintBench(benchmark::State& state)
{
    const QImage chart = DrawChart(Table(), {0, kChartWidth, kChartHeight, true, true}).picture;
    const qreal scale = qreal(state.range(0)) / 100;
    QImage screen(ScreenSize(chart.size(), scale), QImage::Format_ARGB32_Premultiplied);
    screen.setDevicePixelRatio(scale);
    ScreenScaler scaler;
    for (auto _ : state) {
        QPainter painter(&screen);
        scaler.draw(painter, chart);
        benchmark::DoNotOptimize(screen.constBits());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(ScreenPaintBench)
    ->Name("ScreenPaint/" + std::to_string(kChartWidth) + "/" + std::to_string(kChartHeight))
    ->ArgName("percent")
    ->Arg(100)
    ->Arg(125)
    ->Arg(150)
    ->Arg(175)
    ->Arg(200)
    ->Arg(250)
    ->Arg(300)
    ->Unit(benchmark::kMicrosecond);

// The scaling series: the same work on 1, 10 and 100 times the rows.
void LoadSeriesScaled(benchmark::State& state)
{
    const QStringList& rows = TableTimes(int(state.range(0)));
    for (auto _ : state) {
        MonthSeries series = LoadSeries(rows);
        benchmark::DoNotOptimize(series.data());
        benchmark::ClobberMemory();
    }
    state.SetComplexityN(rows.size());
    state.counters["rows"] = double(rows.size());
}
BENCHMARK(LoadSeriesScaled)->Name("LoadSeries/rowsTimes")->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

void RedrawScaled(benchmark::State& state)
{
    const QStringList& rows = TableTimes(int(state.range(0)));
    const ChartInputs inputs{0, kChartWidth, kChartHeight, true, true};
    TextCells cells; // kept from redraw to redraw, as the window keeps them
    for (auto _ : state) {
        Chart chart = DrawChart(rows, inputs, cells);
        benchmark::DoNotOptimize(chart.picture.constBits());
        benchmark::DoNotOptimize(chart.maximum);
    }
    state.SetComplexityN(rows.size());
    state.counters["rows"] = double(rows.size());
}
BENCHMARK(RedrawScaled)
    ->Name("Redraw/" + std::to_string(kChartWidth) + "/" + std::to_string(kChartHeight) + "/0/rowsTimes")
    ->Arg(1)
    ->Arg(10)
    ->Arg(100)
    ->Unit(benchmark::kMicrosecond);

} // namespace
