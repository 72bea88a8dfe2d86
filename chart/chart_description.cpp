// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chart/chart_description.h"

#include "chart/geometry.h"

#include <QLocale>

namespace {

// "Mai 1942". A month outside 1 to 12 (never in the bound table) is
// given as its number.
QString MonthText(const QLocale& german, const ChartMonth& month)
{
    // standaloneMonthName returns an empty string outside 1 to 12, so without this check month 13
    // of 1942 would read as a bare year instead of "13 1942".
    const bool known = month.month >= 1 && month.month <= kMonthsPerYear;
    const QString name = known ? german.standaloneMonthName(month.month) : QString::number(month.month);
    // QString::number leaves the year ungrouped; german.toString would give "1.942".
    return name + u' ' + QString::number(month.year);
}

// "359,4 im Oktober 1957": the table's values have one decimal.
QString PeakText(const QLocale& german, const ChartPeak& peak)
{
    return german.toString(peak.value, 'f', 1) + QStringLiteral(" im ") + MonthText(german, peak.month);
}

QString CurvesText(const ChartSummary& summary)
{
    if (summary.monthly && summary.smoothed)
        return QStringLiteral("Monatswerte (rot) und geglättete Werte (blau)");
    if (summary.monthly)
        return QStringLiteral("Monatswerte (rot)");
    if (summary.smoothed)
        return QStringLiteral("Geglättete Werte (blau)");
    return QStringLiteral("Keine Kurve");
}

} // namespace

QString DescribeChart(const ChartSummary& summary)
{
    // Without months the other fields keep their defaults, and MonthText would tell them as "0 0".
    if (!summary.monthsShown)
        return QStringLiteral("Kein Monat im Bild");
    const QLocale german(QLocale::German, QLocale::Germany);
    QString text = CurvesText(summary) + QStringLiteral(" von ") + MonthText(german, summary.oldest)
                   + QStringLiteral(" bis ") + MonthText(german, summary.newest);
    if (summary.monthly)
        text += QStringLiteral("; höchster Monatswert im Bild ") + PeakText(german, summary.monthlyPeak);
    if (summary.smoothed) {
        // A drawn curve may have no peak, so the optional is tested before it is dereferenced.
        text += summary.smoothedPeak
                    ? QStringLiteral("; höchster geglätteter Wert im Bild ") + PeakText(german, *summary.smoothedPeak)
                    : QStringLiteral("; kein geglätteter Wert im Bild");
    }
    return text;
}
