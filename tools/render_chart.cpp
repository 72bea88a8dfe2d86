// Developer tool: writes the chart of the built-in table to a PNG file and
// prints the new years-back maximum.
//
//   render-chart --years-back N [--width W] [--height H]
//                [--no-monthly] [--no-smoothed] -o FILE.png

#include "bound_table.h"
#include "redraw.h"
#include "text_numbers.h"

#include <QCommandLineParser>
#include <QGuiApplication>

#include <cstdio>

namespace {

// An option left out counts as success and leaves value as it was, so the caller's preset stands.
// After false the message is already on stderr, and the caller only has to exit.
bool ReadInt(const QCommandLineParser& parser, const QString& name, int& value)
{
    if (!parser.isSet(name))
        return true;
    const auto parsed = ParseInt(parser.value(name));
    if (!parsed) {
        std::fprintf(stderr, "render-chart: --%s needs an integer\n", qPrintable(name));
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
    parser.setApplicationDescription(QStringLiteral("Draws the sunspot chart into a PNG file."));
    parser.addHelpOption();
    parser.addOptions({
        {QStringLiteral("years-back"), QStringLiteral("Years back at the right edge."), QStringLiteral("N")},
        {QStringLiteral("width"), QStringLiteral("Chart width (966)."), QStringLiteral("W")},
        {QStringLiteral("height"), QStringLiteral("Chart height (550)."), QStringLiteral("H")},
        {QStringLiteral("no-monthly"), QStringLiteral("Leave out the red monthly curve.")},
        {QStringLiteral("no-smoothed"), QStringLiteral("Leave out the blue smoothed curve.")},
        {QStringLiteral("o"), QStringLiteral("Output PNG file."), QStringLiteral("FILE")},
    });
    // Handles --help and unknown options by ending the process itself, so the code below runs only
    // with options the parser knows.
    parser.process(application);

    ChartInputs inputs;
    // Set before the ReadInt calls, which overwrite only what was given: --width 800 alone yields
    // 800 x 550.
    inputs.width = 966;
    inputs.height = 550;
    // ReadInt would take a missing years-back as success, so its presence has to be checked here.
    if (!parser.isSet(QStringLiteral("years-back")) || !parser.isSet(QStringLiteral("o"))) {
        std::fprintf(stderr, "render-chart: --years-back and -o are required\n");
        return 2;
    }
    if (!ReadInt(parser, QStringLiteral("years-back"), inputs.yearsBack)
        || !ReadInt(parser, QStringLiteral("width"), inputs.width)
        || !ReadInt(parser, QStringLiteral("height"), inputs.height))
        return 2;
    // Checked after parsing, so presets and given sizes pass the same test; --height 0 ends with
    // status 2. The years back get no range check here.
    if (inputs.width <= 0 || inputs.height <= 0) {
        std::fprintf(stderr, "render-chart: width and height must be positive\n");
        return 2;
    }
    inputs.monthly = !parser.isSet(QStringLiteral("no-monthly"));
    inputs.smoothed = !parser.isSet(QStringLiteral("no-smoothed"));

    const Chart chart = DrawChart(BoundTable(), inputs);
    const QString file = parser.value(QStringLiteral("o"));
    // The format is named outright, so the file's extension does not choose it: -o chart.jpg still
    // receives PNG data.
    if (!chart.picture.save(file, "PNG")) {
        std::fprintf(stderr, "render-chart: cannot write %s\n", qPrintable(file));
        return 1;
    }
    // Printed only once the file is saved; errors go to stderr, so this number is the tool's own
    // output on stdout.
    std::printf("%d\n", chart.maximum);
    return 0;
}
