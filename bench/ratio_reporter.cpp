// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bench/ratio_reporter.h"

#include "chart/redraw.h"

#include <cstdio>
#include <ostream>

namespace {

std::string Size(int scale)
{
    return std::to_string(kChartWidth * scale) + "/" + std::to_string(kChartHeight * scale);
}

// Each target in clears of a bitmap as large as the screen pixels it covers.
struct Target {
    std::string name;
    std::string clear;
    double most; // in bitmap clears
};

// A full redraw of the window's chart, and one mouse move of a drag at scale
// 1 and 2.
const Target kTargets[] = {
    {"Redraw/W:" + std::to_string(kChartWidth) + "/H:" + std::to_string(kChartHeight) + "/yearsBack:0",
     "ClearBitmap/" + Size(1), 6.0},
    {"DragMove", "ClearBitmap/" + Size(1), 8.0},
    {"DragMove/scale:2", "ClearBitmap/" + Size(2), 8.0},
};

// Whether a run ended without a time to take. Google Benchmark 1.7 marks a
// failed run with error_occurred; 1.8 replaced it with skipped, which also
// covers a run that skipped itself. The member that the installed version
// has is the one that compiles, so one source serves Debian 12 (1.7) and
// Debian 13 (1.9).
template <typename R>
auto NoTime(const R& run, int) -> decltype(static_cast<bool>(run.skipped))
{
    return static_cast<bool>(run.skipped); // NotSkipped is 0
}
template <typename R>
bool NoTime(const R& run, long)
{
    return run.error_occurred;
}

} // namespace

std::string RatioFilter()
{
    std::string filter = "^(ClearBitmap/" + Size(1) + "|ClearBitmap/" + Size(2);
    for (const Target& target : kTargets)
        filter += "|" + target.name;
    return filter + ")$";
}

RatioReporter::RatioReporter(benchmark::BenchmarkReporter* display) : m_display(display) {}

bool RatioReporter::ReportContext(const Context& context)
{
    return m_display->ReportContext(context);
}

void RatioReporter::ReportRuns(const std::vector<Run>& runs)
{
    m_display->ReportRuns(runs);
    for (const Run& run : runs) {
        if (NoTime(run, 0))
            continue;
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
        if (median || single)
            m_medians[run.run_name.str()] = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }
}

void RatioReporter::Finalize()
{
    m_display->Finalize();
    // Only on the console: text after the report would spoil JSON or CSV.
    if (!dynamic_cast<benchmark::ConsoleReporter*>(m_display))
        return;
    std::ostream& out = GetOutputStream();
    bool heading = false;
    for (const Target& target : kTargets) {
        const auto found = m_medians.find(target.name);
        const auto clear = m_medians.find(target.clear);
        if (found == m_medians.end() || clear == m_medians.end() || clear->second <= 0)
            continue;
        if (!heading) {
            out << "\nIn bitmap clears of the pixels covered, from this run (medians where repeated):\n";
            heading = true;
        }
        const double ratio = found->second / clear->second;
        char line[160];
        std::snprintf(line, sizeof line, "  %-32s %5.2f  (target: at most %.0f, %s)\n", target.name.c_str(), ratio,
                      target.most, ratio <= target.most ? "met" : "missed");
        out << line;
    }
}
