// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Many redraws in a row must not leak: every redraw releases its series and
// its picture, also when loading fails halfway. Under LeakSanitizer a leak
// fails the run at exit; elsewhere the resident size is held to a margin.
// The redraws keep their labels' cells from one to the next, failed ones
// among them, as the window does, and must draw all along what a redraw on
// its own draws.
//
// TESSAVORN_SOAK_REDRAWS sets the number of redraws (1000 by default), for
// longer measurements by hand.

#include "chart/redraw.h"
#include "chart/text_cells.h"
#include "data/bound_table.h"
#include "series/text_numbers.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>

#include "tests/monkey/address_sanitizer.h"

namespace {

// Resident set size in bytes, from /proc/self/statm.
std::int64_t ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    std::int64_t size = 0;
    std::int64_t resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

int Redraws()
{
    const QByteArray asked = qgetenv("TESSAVORN_SOAK_REDRAWS");
    if (asked.isEmpty())
        return 1000;
    const auto value = ParseInt(QString::fromLatin1(asked));
    return value && *value > 100 ? *value : 1000;
}

} // namespace

TEST(RedrawSoak, RepeatedRedrawsReleaseEverything)
{
    const QStringList table = BoundTable();
    // Loading this one fails at its oldest row, after every other row has
    // been read into the series.
    QStringList broken = table;
    broken.append(QStringLiteral("20x810\t2018.790\t1.0\t\t"));

    const int redraws = Redraws();
    // Every this many redraws one is held against the same redraw with
    // cells of its own.
    constexpr int kCompareEvery = 37;
    TextCells cells;
    std::int64_t residentAt100 = 0;
    int failures = 0;
    int compared = 0;
    int differing = 0;
    for (int i = 1; i <= redraws; ++i) {
        const bool fails = i % 10 == 0;
        // Years back sweeps 0 to 193 and a few values outside, so that every
        // part of the chart comes up: Dalton-Minimum, grid only, short series.
        const int yearsBack = i % 211 - 5;
        const ChartInputs inputs{yearsBack, kChartWidth, kChartHeight, i % 3 != 1, i % 3 != 2};
        try {
            const Chart chart = DrawChart(fails ? broken : table, inputs, cells);
            if (i % kCompareEvery == 0) {
                ++compared;
                differing += chart.picture != DrawChart(table, inputs).picture;
            }
        } catch (const ConversionError&) {
            ++failures;
        }
        if (i == 100)
            residentAt100 = ResidentBytes();
    }
    const std::int64_t residentAtEnd = ResidentBytes();

    EXPECT_EQ(failures, redraws / 10);
    EXPECT_GT(compared, 0);
    EXPECT_EQ(differing, 0) << "of " << compared << " redraws compared";
    std::cout << "resident after 100 redraws: " << residentAt100 / 1024 << " KiB, after " << redraws << ": "
              << residentAtEnd / 1024 << " KiB\n";
#ifndef TESSAVORN_ASAN
    // One leaked series is 77 KiB and one leaked picture 2 MiB; a leak in
    // every redraw would pass this margin many times over within 1000 redraws.
    EXPECT_LT(residentAtEnd - residentAt100, 8 * 1024 * 1024);
#endif
}
