// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes the chart the window would show into a PNG file and prints the
// largest years back that still fills it.
//
//   tessavorn-chart --years-back N [--width W] [--height H] [--scale S]
//                   [--no-monthly] [--no-smoothed] -o FILE.png
//
// With --scale the file holds what a screen at that scale shows, in its
// device pixels (W x H window pixels times S, by the window's scale rule).
// Exits with 1 when a row of the table bound in has no integer month key
// or the file cannot be written, with 2 on a wrong command line. A program
// built without its table stops in qFatal (BoundTable), which aborts.

#include "chart/redraw.h"
#include "chart/screen_picture.h"
#include "data/bound_table.h"
#include "series/text_numbers.h"

#include <QCommandLineParser>
#include <QGuiApplication>

#include <cmath>
#include <cstdio>

namespace {

bool ReadInt(const QCommandLineParser& parser, const QString& name, int& value)
{
    if (!parser.isSet(name))
        return true;
    const auto parsed = ParseInt(parser.value(name));
    if (!parsed) {
        std::fprintf(stderr, "tessavorn-chart: --%s needs an integer\n", qPrintable(name));
        return false;
    }
    value = *parsed;
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Writes the sunspot chart that the Tessavorn window would show into a PNG file\n"
                       "and prints the largest years back that still fills the chart."));
    parser.addHelpOption();
    parser.addOptions({
        {QStringLiteral("years-back"), QStringLiteral("Years back at the right edge."), QStringLiteral("N")},
        {QStringLiteral("width"), QStringLiteral("Chart width (%1).").arg(kChartWidth), QStringLiteral("W")},
        {QStringLiteral("height"), QStringLiteral("Chart height (%1).").arg(kChartHeight), QStringLiteral("H")},
        {QStringLiteral("scale"), QStringLiteral("The screen's scale (1); the picture in its pixels."),
         QStringLiteral("S")},
        {QStringLiteral("no-monthly"), QStringLiteral("Leave out the red monthly curve.")},
        {QStringLiteral("no-smoothed"), QStringLiteral("Leave out the blue smoothed curve.")},
        {QStringLiteral("o"), QStringLiteral("Output PNG file."), QStringLiteral("FILE")},
    });
    parser.process(application);

    ChartInputs inputs;
    inputs.width = kChartWidth;
    inputs.height = kChartHeight;
    if (!parser.isSet(QStringLiteral("years-back")) || !parser.isSet(QStringLiteral("o"))) {
        std::fprintf(stderr, "tessavorn-chart: --years-back and -o are required\n");
        return 2;
    }
    if (!ReadInt(parser, QStringLiteral("years-back"), inputs.yearsBack)
        || !ReadInt(parser, QStringLiteral("width"), inputs.width)
        || !ReadInt(parser, QStringLiteral("height"), inputs.height))
        return 2;
    if (inputs.width <= 0 || inputs.height <= 0) {
        std::fprintf(stderr, "tessavorn-chart: width and height must be positive\n");
        return 2;
    }
    qreal scale = 1;
    if (parser.isSet(QStringLiteral("scale"))) {
        bool number = false;
        scale = parser.value(QStringLiteral("scale")).toDouble(&number);
        if (!number || !std::isfinite(scale) || scale <= 0) {
            std::fprintf(stderr, "tessavorn-chart: --scale needs a number above 0\n");
            return 2;
        }
    }
    inputs.monthly = !parser.isSet(QStringLiteral("no-monthly"));
    inputs.smoothed = !parser.isSet(QStringLiteral("no-smoothed"));

    // A table built from published files (TESSAVORN_SILSO_DIR) may hold a
    // row that is no month; the loader's message says which.
    Chart chart;
    try {
        chart = DrawChart(BoundTable(), inputs);
    } catch (const ConversionError& error) {
        std::fprintf(stderr, "tessavorn-chart: %s\n", error.what());
        return 1;
    }
    const QString file = parser.value(QStringLiteral("o"));
    const QImage shown = ScreenPicture(chart.picture, scale);
    if (shown.isNull() || !shown.save(file, "PNG")) {
        std::fprintf(stderr, "tessavorn-chart: cannot write %s\n", qPrintable(file));
        return 1;
    }
    std::printf("%d\n", chart.maximum);
    return 0;
}
