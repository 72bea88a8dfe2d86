// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Entry point of the benchmarks: one QApplication for fonts and widgets, on
// the offscreen platform unless the caller asks for another one. With
// --ratios_only it runs just the benchmarks that the ratios need.
#include "ratio_reporter.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <clocale>
#include <cstring>
#include <string>

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // As the program itself runs: one chart pixel is one screen pixel.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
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
