// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// What telling the chart in words adds to a redraw: the description made
// from the redraw's summary, as every redraw of the window makes it.

#include "chart/chart_description.h"
#include "chart/redraw.h"
#include "data/bound_table.h"

#include <benchmark/benchmark.h>

namespace {

void ChartDescription(benchmark::State& state)
{
    const ChartSummary summary = DrawChart(BoundTable(), {0, kChartWidth, kChartHeight, true, true}).summary;
    for (auto _ : state) {
        QString text = DescribeChart(summary);
        benchmark::DoNotOptimize(text.constData());
    }
}
BENCHMARK(ChartDescription)->Unit(benchmark::kMicrosecond);

} // namespace
