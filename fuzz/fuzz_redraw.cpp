// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Fuzz target: the loader and the whole redraw on arbitrary table text,
// years back, chart size and curve options.
//
// Input layout (missing header bytes read as 0):
//   bytes 0-3  years back, little-endian signed 32 bits, taken as it is
//   bytes 4-5  width,  little-endian, modulo 4001
//   bytes 6-7  height, little-endian, modulo 3001
//   byte  8    bit 0: monthly curve, bit 1: smoothed curve,
//              bit 2: the built-in table goes before the rows below,
//              bit 3: the built-in table goes after them
//   the rest   UTF-8 text, split at every "\n" into rows; no text, no rows
//
// Allowed outcomes: a picture of the asked size with the maximum the chart
// formula gives and a description in words that names the months at the
// picture's edges, or "Kein Monat im Bild" when no month is in it; or
// ConversionError when, and only when, some row's month key is no integer.
// AddressSanitizer reports any read outside the series.

#include "chart/chart_description.h"
#include "chart/redraw.h"
#include "data/bound_table.h"
#include "series/text_numbers.h"

#include <QGuiApplication>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void Fail(const char* what)
{
    std::fprintf(stderr, "fuzz-redraw: %s\n", what);
    std::abort();
}

std::uint32_t ReadLittleEndian(const std::uint8_t* data, std::size_t size, std::size_t at, int bytes)
{
    std::uint32_t value = 0;
    for (int b = 0; b < bytes; ++b) {
        const std::size_t i = at + static_cast<std::size_t>(b);
        if (i < size)
            value |= std::uint32_t(data[i]) << (8 * b);
    }
    return value;
}

// The loader's own rule, restated: characters 1 to 4 and 5 to 6 of every row
// must each be an integer.
bool AllKeysAreIntegers(const QStringList& rows)
{
    for (const QString& row : rows) {
        const QStringView view(row);
        if (!ParseInt(view.left(4)) || !ParseInt(view.mid(4, 2)))
            return false;
    }
    return true;
}

// The month of a row whose key the loader reads: characters 1 to 4 the
// year, 5 to 6 the month.
ChartMonth RowMonth(const QString& row)
{
    const QStringView view(row);
    return {*ParseInt(view.left(4)), *ParseInt(view.mid(4, 2))};
}

// "Mai 1942", or the month's number where it is none of the twelve. The
// names are written out here, not taken from QLocale as the description
// takes them, so that the two are compared and not the same code twice.
QString MonthWords(const ChartMonth& month)
{
    static const QString names[] = {
        QStringLiteral("Januar"),    QStringLiteral("Februar"), QStringLiteral("März"),     QStringLiteral("April"),
        QStringLiteral("Mai"),       QStringLiteral("Juni"),    QStringLiteral("Juli"),     QStringLiteral("August"),
        QStringLiteral("September"), QStringLiteral("Oktober"), QStringLiteral("November"), QStringLiteral("Dezember"),
    };
    const bool known = month.month >= 1 && month.month <= 12;
    const QString name = known ? names[month.month - 1] : QString::number(month.month);
    return name + u' ' + QString::number(month.year);
}

void Quiet(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg)
        Fail(qPrintable(message));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Fonts need a QGuiApplication; it lives for the whole run. Qt gets its
    // own arguments so that it never sees libFuzzer's.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(Quiet);
    static int argc = 1;
    static char name[] = "fuzz-redraw";
    static char* argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const QStringList bound = BoundTable();

    ChartInputs inputs;
    inputs.yearsBack = static_cast<std::int32_t>(ReadLittleEndian(data, size, 0, 4));
    inputs.width = static_cast<int>(ReadLittleEndian(data, size, 4, 2) % 4001);
    inputs.height = static_cast<int>(ReadLittleEndian(data, size, 6, 2) % 3001);
    const std::uint32_t flags = ReadLittleEndian(data, size, 8, 1);
    inputs.monthly = flags & 1u;
    inputs.smoothed = flags & 2u;

    constexpr std::size_t header = 9;
    QStringList rows;
    if (size > header) {
        const QString text =
            QString::fromUtf8(reinterpret_cast<const char*>(data) + header, static_cast<qsizetype>(size - header));
        rows = text.split(u'\n');
    }
    if (flags & 4u)
        rows = bound + rows;
    if (flags & 8u)
        rows += bound;

    const bool loadable = AllKeysAreIntegers(rows);
    try {
        // Label cells of its own, so that a finding replays from its input alone.
        const Chart chart = DrawChart(rows, inputs);
        if (!loadable)
            Fail("a row without an integer month key was loaded");
        if (chart.picture.width() != inputs.width || chart.picture.height() != inputs.height) {
            if (inputs.width > 0 && inputs.height > 0)
                Fail("the picture does not have the size asked for");
        }
        const std::int64_t n = std::int64_t(rows.size()) - 1;
        if (chart.maximum != (n - (std::int64_t(inputs.width) - 50)) / 12)
            Fail("wrong years-back maximum");
        // The months at the picture's edges, counted back from the last row,
        // the newest month: the month years back at the right column, then
        // one month a column leftwards down to column 40, never back to the
        // first row, but always the one month. No month when years back
        // points outside the rows.
        const std::int64_t newest = 12 * std::int64_t(inputs.yearsBack);
        const bool monthsShown = newest >= 0 && newest <= n;
        const QString description = DescribeChart(chart.summary);
        if (chart.summary.monthsShown != monthsShown)
            Fail("the summary is wrong about whether any month is in the picture");
        if (!monthsShown) {
            if (description != QStringLiteral("Kein Monat im Bild"))
                Fail("a chart without months is not described as such");
        } else {
            const std::int64_t columns = std::int64_t(inputs.width) - 10 - 40;
            const std::int64_t oldest = newest + std::max<std::int64_t>(0, std::min(columns, n - 1 - newest));
            const ChartMonth right = RowMonth(rows[static_cast<qsizetype>(n - newest)]);
            const ChartMonth left = RowMonth(rows[static_cast<qsizetype>(n - oldest)]);
            if (!(chart.summary.newest == right) || !(chart.summary.oldest == left))
                Fail("the summary names other months than those at the picture's edges");
            if (!description.contains(QStringLiteral(" von ") + MonthWords(left) + QStringLiteral(" bis ")
                                      + MonthWords(right)))
                Fail("the description does not name the months at the picture's edges");
        }
    } catch (const ConversionError&) {
        if (loadable)
            Fail("ConversionError although every month key is an integer");
    }
    return 0;
}
