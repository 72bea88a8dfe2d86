// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ratio_reporter.h"

#include "redraw.h"

#include <cstdio>
#include <ostream>

namespace {

const std::string kSize = std::to_string(kChartWidth) + "/" + std::to_string(kChartHeight);

// The floor the ratios are taken to: a bitmap of the window's chart cleared.
const std::string kClear = "ClearBitmap/" + kSize;

struct Target {
    std::string name;
    double most; // in bitmap clears
};

// A full redraw of the window's chart, and one mouse move of a drag.
const Target kTargets[] = {
    {"Redraw/W:" + std::to_string(kChartWidth) + "/H:" + std::to_string(kChartHeight) + "/yearsBack:0", 6.0},
    {"DragMove", 8.0},
};

} // namespace

std::string RatioFilter()
{
    std::string filter = "^(" + kClear;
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
        if (run.error_occurred)
            continue;
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
        if (median || single)
            m_medians[run.run_name.str()] =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }
}

void RatioReporter::Finalize()
{
    m_display->Finalize();
    // Only on the console: text after the report would spoil JSON or CSV.
    if (!dynamic_cast<benchmark::ConsoleReporter*>(m_display))
        return;
    const auto clear = m_medians.find(kClear);
    if (clear == m_medians.end() || clear->second <= 0)
        return;
    std::ostream& out = GetOutputStream();
    out << "\nIn bitmap clears (" << kClear << "), from this run (medians where repeated):\n";
    for (const Target& target : kTargets) {
        const auto found = m_medians.find(target.name);
        if (found == m_medians.end())
            continue;
        const double ratio = found->second / clear->second;
        char line[160];
        std::snprintf(line, sizeof line, "  %-32s %5.2f  (target: at most %.0f, %s)\n", target.name.c_str(), ratio,
                      target.most, ratio <= target.most ? "met" : "missed");
        out << line;
    }
}
