// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The chart told in words: the months at its edges, the curves drawn and the
// highest value of each on screen, as the redraw reports them, checked
// against the series itself.

#include "chart/chart_description.h"
#include "chart/geometry.h"
#include "chart/redraw.h"
#include "data/bound_table.h"
#include "series/month_series.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

namespace {

constexpr int W = kChartWidth;
constexpr int H = kChartHeight;
// The chart's columns from the right one to the left limit.
constexpr int kColumns = RightColumn(W) - kLeftLimit + 1;

const QStringList& Table()
{
    static const QStringList rows = BoundTable();
    return rows;
}

const MonthSeries& Series()
{
    static const MonthSeries series = LoadSeries(Table());
    return series;
}

QString Month(const MonthRecord& record)
{
    static const char* const kNames[] = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                                         "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
    return QString::fromUtf8(kNames[record.month - 1]) + u' ' + QString::number(record.year);
}

QString Value(double value)
{
    return QString::number(value, 'f', 1).replace(u'.', u',');
}

// The description as worked out here from the series: the months from index
// 12 x years back leftwards over the chart's columns, never the oldest one;
// for each curve drawn its highest value, the newest month of equal ones,
// the blue one counted from its first positive value on.
QString ExpectedDescription(int yearsBack, bool monthly, bool smoothed)
{
    const MonthSeries& series = Series();
    const std::int64_t n = std::int64_t(series.size()) - 1;
    const std::int64_t first = 12 * std::int64_t(yearsBack);
    if (first < 0 || first > n)
        return QStringLiteral("Kein Monat im Bild");
    const std::int64_t last = std::max(first, std::min(first + kColumns - 1, n - 1));

    QString text = monthly && smoothed ? QStringLiteral("Monatswerte (rot) und geglättete Werte (blau)")
                   : monthly           ? QStringLiteral("Monatswerte (rot)")
                   : smoothed          ? QStringLiteral("Geglättete Werte (blau)")
                                       : QStringLiteral("Keine Kurve");
    text += QStringLiteral(" von ") + Month(series[last]) + QStringLiteral(" bis ") + Month(series[first]);
    if (monthly) {
        std::int64_t top = first;
        for (std::int64_t i = first; i <= last; ++i)
            top = series[i].monthly > series[top].monthly ? i : top;
        text += QStringLiteral("; höchster Monatswert im Bild ") + Value(series[top].monthly) + QStringLiteral(" im ")
                + Month(series[top]);
    }
    if (smoothed) {
        std::int64_t begin = first;
        while (begin <= last && !(series[begin].smoothed > 0))
            ++begin;
        if (begin > last) {
            text += QStringLiteral("; kein geglätteter Wert im Bild");
        } else {
            std::int64_t top = begin;
            for (std::int64_t i = begin; i <= last; ++i)
                top = series[i].smoothed > series[top].smoothed ? i : top;
            text += QStringLiteral("; höchster geglätteter Wert im Bild ") + Value(series[top].smoothed)
                    + QStringLiteral(" im ") + Month(series[top]);
        }
    }
    return text;
}

// Every description here is made under an English user's locale: its month
// names and its decimal point must not reach the text.
class ChartDescription : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_before = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override { QLocale::setDefault(m_before); }

    static QString Describe(int yearsBack, bool monthly = true, bool smoothed = true, int width = W)
    {
        return DescribeChart(DrawChart(Table(), {yearsBack, width, H, monthly, smoothed}).summary);
    }

private:
    QLocale m_before;
};

TEST_F(ChartDescription, NewestChartInFull)
{
    EXPECT_EQ(Describe(0),
              QStringLiteral("Monatswerte (rot) und geglättete Werte (blau) von Mai 1942 bis September 2018; "
                             "höchster Monatswert im Bild 359,4 im Oktober 1957; "
                             "höchster geglätteter Wert im Bild 285,0 im März 1958"));
}

// The highest monthly value on screen, 398.2 in May 1778, stands above the
// picture's top; it is told all the same.
TEST_F(ChartDescription, OldestChartInFull)
{
    EXPECT_EQ(Describe(193),
              QStringLiteral("Monatswerte (rot) und geglättete Werte (blau) von Mai 1749 bis September 1825; "
                             "höchster Monatswert im Bild 398,2 im Mai 1778; "
                             "höchster geglätteter Wert im Bild 264,3 im Mai 1778"));
}

// Only the newest six months, which have no smoothed value yet: the blue
// curve never begins.
TEST_F(ChartDescription, BlueCurveThatNeverBegins)
{
    EXPECT_EQ(Describe(0, true, true, 55),
              QStringLiteral("Monatswerte (rot) und geglättete Werte (blau) von April 2018 bis September 2018; "
                             "höchster Monatswert im Bild 15,6 im Juni 2018; kein geglätteter Wert im Bild"));
}

TEST_F(ChartDescription, NoMonthOnScreen)
{
    EXPECT_EQ(Describe(-5), QStringLiteral("Kein Monat im Bild"));
    EXPECT_EQ(Describe(400, false, false), QStringLiteral("Kein Monat im Bild"));
    EXPECT_EQ(DescribeChart(DrawChart({}, {0, W, H, true, true}).summary), QStringLiteral("Kein Monat im Bild"));
}

struct DescriptionCase {
    int yearsBack;
    bool monthly;
    bool smoothed;
};

void PrintTo(const DescriptionCase& c, std::ostream* os)
{
    *os << c.yearsBack << (c.monthly ? " red" : "") << (c.smoothed ? " blue" : "");
}

class ChartDescriptionTable : public ChartDescription, public ::testing::WithParamInterface<DescriptionCase> {};

TEST_P(ChartDescriptionTable, FollowsTheSeries)
{
    const DescriptionCase& c = GetParam();
    EXPECT_EQ(Describe(c.yearsBack, c.monthly, c.smoothed).toStdString(),
              ExpectedDescription(c.yearsBack, c.monthly, c.smoothed).toStdString());
}

std::vector<DescriptionCase> AllCharts()
{
    std::vector<DescriptionCase> cases;
    // 250 is typed past the maximum and runs out of months at February 1749;
    // 300 lies past the oldest month.
    for (int yearsBack : {0, 8, 131, 193, 250, 300})
        for (auto [monthly, smoothed] : {std::pair{true, true}, {true, false}, {false, true}, {false, false}})
            cases.push_back({yearsBack, monthly, smoothed});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Charts, ChartDescriptionTable, ::testing::ValuesIn(AllCharts()), [](const auto& info) {
    const DescriptionCase& c = info.param;
    return "YearsBack" + std::to_string(c.yearsBack) + (c.monthly ? "Red" : "") + (c.smoothed ? "Blue" : "")
           + (c.monthly || c.smoothed ? "" : "None");
});

} // namespace
