// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Shows the benchmarks as Google Benchmark does and then, on the console,
// what the targets are about: how many bitmap clears a redraw and a drag
// move cost, as ratios of medians from the same run.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// The benchmark filter that runs just the benchmarks the ratios need.
std::string RatioFilter();

class RatioReporter : public benchmark::BenchmarkReporter {
public:
    // Forwards everything to the reporter the command line asks for.
    explicit RatioReporter(benchmark::BenchmarkReporter* display);

    bool ReportContext(const Context& context) override;
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    benchmark::BenchmarkReporter* m_display;
    // Real time per iteration in seconds, by benchmark name: the median where
    // there are repetitions, otherwise the one run.
    std::map<std::string, double> m_medians;
};
