// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Entry point of the benchmarks: one QApplication for fonts and widgets, on
// the offscreen platform with the screens of screens.json, at scale 1, 2,
// 1.25, 1.5, 1.75 and 3, unless the caller asks for another platform. With
// --ratios_only it runs just the benchmarks that the ratios need.
#include "bench/ratio_reporter.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <clocale>
#include <cstring>
#include <string>

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" TESSAVORN_BENCH_SCREENS);
        if (qEnvironmentVariableIsEmpty("QT_SCREEN_SCALE_FACTORS"))
            qputenv("QT_SCREEN_SCALE_FACTORS",
                    "Desktop=1;Desktop200=2;Desktop125=1.25;Desktop150=1.5;Desktop175=1.75;Desktop300=3");
    }
    std::setlocale(LC_ALL, "C");
    QApplication application(argc, argv);
    bool ratiosOnly = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--ratios_only") == 0) {
            ratiosOnly = true;
            for (int j = i; j + 1 < argc; ++j)
                argv[j] = argv[j + 1];
            --argc;
            break;
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter(benchmark::CreateDefaultDisplayReporter());
    if (ratiosOnly)
        benchmark::RunSpecifiedBenchmarks(&reporter, RatioFilter());
    else
        benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
