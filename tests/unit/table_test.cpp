// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The table built into the program: its form, its quoted rows, its ranges
// and its consistency with the published series.

#include "data/bound_table.h"
#include "series/month_series.h"
#include "series/text_numbers.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <set>

namespace {

class BoundTableTest : public ::testing::Test {
protected:
    const QStringList rows = BoundTable();

    QStringList Fields(qsizetype i) const { return rows[i].split(u'\t'); }

    qsizetype IndexOf(const QString& key) const
    {
        const qsizetype months = (key.left(4).toInt() - 1749) * 12 + key.mid(4, 2).toInt() - 1;
        return months;
    }
};

TEST_F(BoundTableTest, HasEveryMonthFromJanuary1749ToSeptember2018Once)
{
    ASSERT_EQ(rows.size(), 3237);
    int year = 1749;
    int month = 1;
    for (const QString& row : rows) {
        ASSERT_EQ(row.left(6), QString::asprintf("%04d%02d", year, month));
        if (++month == 13) {
            month = 1;
            ++year;
        }
    }
}

TEST_F(BoundTableTest, IsPlainAsciiInTheRowFormat)
{
    const QRegularExpression full(QStringLiteral(R"(^\d{6}\t\d{4}\.\d{3}\t\d{1,3}\.\d\t(\d{1,3}\.\d)?\t(\d\.\d)?$)"));
    for (qsizetype i = 0; i + 1 < rows.size(); ++i) {
        for (const QChar c : rows[i])
            ASSERT_LT(c.unicode(), 128) << rows[i].toStdString();
        ASSERT_TRUE(full.match(rows[i]).hasMatch()) << rows[i].toStdString();
    }
    EXPECT_EQ(rows.constLast(), QStringLiteral("201809\t2018.705\t3.3"));
}

TEST_F(BoundTableTest, HoldsTheQuotedRows)
{
    const QStringList quoted = {
        QStringLiteral("174901\t1749.042\t96.7\t96.7\t"),      QStringLiteral("174902\t1749.123\t104.3\t104.3\t"),
        QStringLiteral("174906\t1749.455\t139.2\t139.2\t"),    QStringLiteral("174907\t1749.538\t158.0\t135.9\t"),
        QStringLiteral("176101\t1761.042\t116.7\t126.1\t8.0"), QStringLiteral("201801\t2018.042\t6.8\t14.2\t"),
        QStringLiteral("201802\t2018.122\t10.7\t12.6\t"),      QStringLiteral("201803\t2018.204\t2.5\t9.9\t"),
        QStringLiteral("201804\t2018.286\t8.9\t\t"),           QStringLiteral("201805\t2018.371\t13.1\t\t"),
        QStringLiteral("201806\t2018.453\t15.6\t\t"),          QStringLiteral("201807\t2018.538\t1.6\t\t"),
        QStringLiteral("201808\t2018.623\t8.8\t\t"),           QStringLiteral("201809\t2018.705\t3.3"),
    };
    for (const QString& row : quoted)
        EXPECT_EQ(rows[IndexOf(row.left(6))], row);
}

TEST_F(BoundTableTest, FirstSixMonthsRepeatTheMonthlyValue)
{
    for (qsizetype i = 0; i < 6; ++i)
        EXPECT_EQ(Fields(i)[3], Fields(i)[2]) << rows[i].toStdString();
}

TEST_F(BoundTableTest, SmoothedValueIsEmptyOnlyInApril_toSeptember2018)
{
    for (qsizetype i = 0; i + 1 < rows.size(); ++i)
        EXPECT_EQ(Fields(i)[3].isEmpty(), i >= IndexOf(QStringLiteral("201804"))) << rows[i].toStdString();
}

TEST_F(BoundTableTest, ValuesStayInTheirRangesWithTheExtremesWhereTheyBelong)
{
    double monthlyMin = 1e9, monthlyMax = -1, smoothedMin = 1e9, smoothedMax = -1;
    QString monthlyMaxKey, smoothedMaxKey;
    int above370 = 0;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QStringList f = Fields(i);
        const double monthly = Val(f[2]);
        if (monthly > monthlyMax) {
            monthlyMax = monthly;
            monthlyMaxKey = f[0];
        }
        monthlyMin = std::min(monthlyMin, monthly);
        above370 += monthly > 370;
        if (f.size() > 3 && !f[3].isEmpty()) {
            const double smoothed = Val(f[3]);
            if (smoothed > smoothedMax) {
                smoothedMax = smoothed;
                smoothedMaxKey = f[0];
            }
            smoothedMin = std::min(smoothedMin, smoothed);
        }
    }
    EXPECT_EQ(monthlyMin, 0.0);
    EXPECT_EQ(monthlyMax, 398.2);
    EXPECT_EQ(monthlyMaxKey, QStringLiteral("177805"));
    EXPECT_EQ(above370, 1);
    EXPECT_EQ(smoothedMin, 0.0);
    EXPECT_EQ(smoothedMax, 285.0);
    EXPECT_EQ(smoothedMaxKey, QStringLiteral("195803"));
}

TEST_F(BoundTableTest, SmoothedValueIsTheThirteenMonthMean)
{
    int checked = 0;
    for (qsizetype i = 6; i + 6 < rows.size(); ++i) {
        const QString smoothed = Fields(i)[3];
        if (smoothed.isEmpty())
            continue;
        double sum = 0.5 * Val(Fields(i - 6)[2]) + 0.5 * Val(Fields(i + 6)[2]);
        for (qsizetype j = i - 5; j <= i + 5; ++j)
            sum += Val(Fields(j)[2]);
        EXPECT_NEAR(sum / 12, Val(smoothed), 0.1 + 1e-9) << rows[i].toStdString();
        ++checked;
    }
    EXPECT_EQ(checked, 3225);
}

TEST_F(BoundTableTest, JanuaryValueOnlyFrom1761To2017WithinItsBounds)
{
    std::set<QString> seen;
    for (qsizetype i = 0; i + 1 < rows.size(); ++i) {
        const QStringList f = Fields(i);
        const int year = f[0].left(4).toInt();
        const bool expected = f[0].mid(4) == QStringLiteral("01") && year >= 1761 && year <= 2017;
        ASSERT_EQ(!f[4].isEmpty(), expected) << rows[i].toStdString();
        if (expected) {
            EXPECT_GE(Val(f[4]), 5.6);
            EXPECT_LE(Val(f[4]), 9.9);
            seen.insert(f[4]);
        }
    }
    EXPECT_TRUE(seen.count(QStringLiteral("5.6")));
    EXPECT_TRUE(seen.count(QStringLiteral("9.9")));
}

TEST_F(BoundTableTest, LoadsNewestFirstWithTheLastRowReadingZero)
{
    const MonthSeries series = LoadSeries(rows);
    ASSERT_EQ(series.size(), 3237u);
    EXPECT_EQ(series[3236].year, 1749);
    EXPECT_EQ(series[3236].month, 1);
    EXPECT_EQ(series[3236].monthly, 96.7);
    EXPECT_EQ(series[3236].smoothed, 96.7);
    EXPECT_EQ(series[0].year, 2018);
    EXPECT_EQ(series[0].month, 9);
    EXPECT_EQ(series[0].monthly, 0.0);
    EXPECT_EQ(series[0].smoothed, 0.0);
    EXPECT_EQ(series[1].monthly, 8.8);
    EXPECT_EQ(series[1].smoothed, 0.0);
}

} // namespace
