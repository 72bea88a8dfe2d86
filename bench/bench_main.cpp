// Entry point of the benchmarks: one QApplication for fonts and widgets, on
// the offscreen platform with two screens (screens.json), the first at
// scale 1 and the second at scale 2, unless the caller asks for another
// platform.
#include "ratio_reporter.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <clocale>

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" TESSAVORN_BENCH_SCREENS);
        if (qEnvironmentVariableIsEmpty("QT_SCREEN_SCALE_FACTORS"))
            qputenv("QT_SCREEN_SCALE_FACTORS", "Desktop=1;Desktop200=2");
    }
    std::setlocale(LC_ALL, "C");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter(benchmark::CreateDefaultDisplayReporter());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
