// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading numbers and rows: the integer and decimal readers, the field
// helpers and the loader on small tables.

#include "series/month_series.h"
#include "series/text_numbers.h"
#include "tests/param_names.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <ostream>

#include <clocale>
#include <optional>

namespace {

using case_names::operator<<;

struct IntCase {
    const char* name;
    const char* text;
    std::optional<std::int32_t> value;
};

class ParseIntTest : public ::testing::TestWithParam<IntCase> {};

TEST_P(ParseIntTest, ReadsSignAndDigitsOnly)
{
    const IntCase& c = GetParam();
    EXPECT_EQ(ParseInt(QString::fromUtf8(c.text)), c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ParseIntTest,
    ::testing::Values(IntCase{"Plain", "1749", 1749}, IntCase{"LeadingZero", "09", 9}, IntCase{"Plus", "+12", 12},
                      IntCase{"Minus", "-5", -5}, IntCase{"MinusZero", "-0", 0},
                      IntCase{"Largest", "2147483647", 2147483647}, IntCase{"Smallest", "-2147483648", INT32_MIN},
                      IntCase{"TooLarge", "2147483648", std::nullopt}, IntCase{"TooSmall", "-2147483649", std::nullopt},
                      IntCase{"Huge", "99999999999999999999", std::nullopt}, IntCase{"Empty", "", std::nullopt},
                      IntCase{"SignOnly", "-", std::nullopt}, IntCase{"TwoSigns", "+-1", std::nullopt},
                      IntCase{"LeadingBlank", " 1", std::nullopt}, IntCase{"TrailingBlank", "1 ", std::nullopt},
                      IntCase{"Decimal", "1.0", std::nullopt}, IntCase{"Hex", "0x1F", std::nullopt},
                      IntCase{"Letters", "17x9", std::nullopt},
                      IntCase{"FullwidthDigit", "\xef\xbc\x91", std::nullopt}),
    CaseName());

TEST(StrToIntTest, RaisesTheConversionMessageWithTheOffendingText)
{
    try {
        StrToInt(u"17x9");
        FAIL() << "no error raised";
    } catch (const ConversionError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("'17x9' ist kein gültiger Integerwert"));
        EXPECT_STREQ(error.what(), "'17x9' ist kein g\xc3\xbcltiger Integerwert");
    }
}

struct ValCase {
    const char* name;
    const char* text;
    double value;
};

class ValTest : public ::testing::TestWithParam<ValCase> {};

TEST_P(ValTest, ReadsPointDecimalsAndNothingElse)
{
    const ValCase& c = GetParam();
    EXPECT_EQ(Val(QString::fromUtf8(c.text)), c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ValTest,
    ::testing::Values(ValCase{"TableValue", "96.7", 96.7}, ValCase{"Largest", "398.2", 398.2},
                      ValCase{"Zero", "0.0", 0.0}, ValCase{"Integer", "12", 12.0}, ValCase{"Negative", "-3.5", -3.5},
                      ValCase{"Plus", "+2.5", 2.5}, ValCase{"Exponent", "1e2", 100.0}, ValCase{"Empty", "", 0.0},
                      ValCase{"Comma", "96,7", 0.0}, ValCase{"Letters", "abc", 0.0},
                      ValCase{"TrailingText", "1.5x", 0.0}, ValCase{"TwoPoints", "1.2.3", 0.0},
                      ValCase{"Blank", " 1", 0.0}, ValCase{"Infinity", "inf", 0.0}, ValCase{"NotANumber", "nan", 0.0},
                      ValCase{"Hex", "0x10", 0.0}, ValCase{"Overflow", "1e999", 0.0},
                      ValCase{"VeryLong", "1.00000000000000000000000000000000000000000000000000000000000000000", 0.0}),
    CaseName());

TEST(ValTest, IgnoresAGermanLocale)
{
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const bool german = std::setlocale(LC_ALL, "de_DE.UTF-8") || std::setlocale(LC_ALL, "de_DE");
    EXPECT_EQ(Val(u"96.7"), 96.7);
    EXPECT_EQ(Val(u"0.5"), 0.5);
    std::setlocale(LC_ALL, "C");
    QLocale::setDefault(previous);
    if (!german)
        GTEST_LOG_(INFO) << "no German C locale on this machine; Qt's default was German";
}

struct FieldCase {
    const char* name;
    const char16_t* text;
    const char16_t* first;
    const char16_t* afterDrop;
};

class FieldTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(FieldTest, SplitsAtTheFirstTab)
{
    const FieldCase& c = GetParam();
    EXPECT_EQ(FirstField(c.text).toString(), QString::fromUtf16(c.first));
    QStringView text = c.text;
    DropField(text);
    EXPECT_EQ(text.toString(), QString::fromUtf16(c.afterDrop));
}

INSTANTIATE_TEST_SUITE_P(Texts, FieldTest,
                         ::testing::Values(FieldCase{"TwoFields", u"96.7\t96.7\t", u"96.7", u"96.7\t"},
                                           FieldCase{"EmptyField", u"\t8.0", u"", u"8.0"},
                                           FieldCase{"NoTab", u"3.3", u"", u"3.3"}, FieldCase{"Empty", u"", u"", u""},
                                           FieldCase{"TabOnly", u"\t", u"", u""}),
                         CaseName());

struct RowCase {
    const char* name;
    const char16_t* row;
    MonthRecord record;
};

class LoadRowTest : public ::testing::TestWithParam<RowCase> {};

TEST_P(LoadRowTest, LoadsTheRowsFields)
{
    const RowCase& c = GetParam();
    const MonthSeries series = LoadSeries({QString::fromUtf16(c.row)});
    ASSERT_EQ(series.size(), 1u);
    EXPECT_EQ(series[0].year, c.record.year);
    EXPECT_EQ(series[0].month, c.record.month);
    EXPECT_EQ(series[0].monthly, c.record.monthly);
    EXPECT_EQ(series[0].smoothed, c.record.smoothed);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, LoadRowTest,
    ::testing::Values(RowCase{"FirstRow", u"174901\t1749.042\t96.7\t96.7\t", {1749, 1, 96.7, 96.7}},
                      RowCase{"NoSmoothedValue", u"201804\t2018.286\t8.9\t\t", {2018, 4, 8.9, 0.0}},
                      RowCase{"LastRowWithoutTab", u"201809\t2018.705\t3.3", {2018, 9, 0.0, 0.0}},
                      RowCase{"JanuaryValueIgnored", u"176101\t1761.042\t116.7\t126.1\t8.0", {1761, 1, 116.7, 126.1}},
                      RowCase{"KeyOnly", u"201809", {2018, 9, 0.0, 0.0}},
                      RowCase{"BadValuesReadAsZero", u"190001\t1900.042\tx\t1,5\t", {1900, 1, 0.0, 0.0}}),
    CaseName());

// The loader reads rows of the table's own form from their known places, the
// key and the decimal year as the first 16 characters: digits at 0 to 5, tabs
// at 6 and 15 and none between. Rows that start a little differently must
// load by the field rules all the same; where the two readings differ, the
// values below are the field rules' ones. Among them are characters above
// 255 whose low byte is a digit or a tab, which a reader looking at bytes
// alone would take for those.
INSTANTIATE_TEST_SUITE_P(
    TableStarts, LoadRowTest,
    ::testing::Values(RowCase{"LastRowKey", u"201809\t2018.705\t5.5\t6.6\t", {2018, 9, 5.5, 6.6}},
                      RowCase{"AllNines", u"999999\t99999999\t999.9\t999.9\t", {9999, 99, 999.9, 999.9}},
                      RowCase{"AllZeros", u"000000\t........\t0.0\t0.0\t", {0, 0, 0.0, 0.0}},
                      RowCase{"NoFirstTab", u"1749010174.042\t\t5.5\t6.6\t", {1749, 1, 5.5, 6.6}},
                      RowCase{"TabInTheYear", u"174901\t1749\t042\t5.5\t6.6\t", {1749, 1, 42.0, 5.5}},
                      RowCase{"TabRightAfterTheFirst", u"174901\t\t749.042\t5.5\t6.6\t", {1749, 1, 749.042, 5.5}},
                      RowCase{"TabRightBeforeTheSecond", u"174901\t1749.04\t\t5.5\t6.6\t", {1749, 1, 0.0, 5.5}},
                      RowCase{"NoSecondTab", u"174901\t1749.04215.5\t6.6\t", {1749, 1, 6.6, 0.0}},
                      RowCase{"SignedYear", u"+74901\t1749.042\t5.5\t6.6\t", {749, 1, 5.5, 6.6}},
                      RowCase{"WideTabAfterTheKey", u"174901\u01091749.042\t5.5\t6.6\t", {1749, 1, 6.6, 0.0}},
                      RowCase{"HighTabAtTheEnd", u"174901\t1749.042\u80095.5\t6.6\t", {1749, 1, 6.6, 0.0}},
                      RowCase{"WideTabInTheYearIsNoTab", u"174901\t1749\u0109042\t5.5\t6.6\t", {1749, 1, 5.5, 6.6}},
                      RowCase{"FourDigitValue", u"174901\t1749.042\t1234.5\t6.6\t", {1749, 1, 1234.5, 6.6}},
                      RowCase{"TwoDecimals", u"174901\t1749.042\t5.55\t6.6\t", {1749, 1, 5.55, 6.6}},
                      RowCase{"WideDigitInTheValue", u"174901\t1749.042\t5.\u0135\t6.6\t", {1749, 1, 0.0, 6.6}},
                      RowCase{"EndsAfterTheMonthlyTab", u"174901\t1749.042\t5.5\t", {1749, 1, 5.5, 0.0}}),
    CaseName());

TEST(LoadSeriesTest, PutsTheNewestRowFirst)
{
    const MonthSeries series = LoadSeries({QStringLiteral("174901\t1749.042\t96.7\t96.7\t"),
                                           QStringLiteral("174902\t1749.123\t104.3\t104.3\t"),
                                           QStringLiteral("174903\t1749.204\t116.7\t116.7")});
    ASSERT_EQ(series.size(), 3u);
    EXPECT_EQ(series[0].month, 3);
    EXPECT_EQ(series[1].month, 2);
    EXPECT_EQ(series[2].month, 1);
    EXPECT_EQ(series[2].monthly, 96.7);
}

TEST(LoadSeriesTest, EmptyTableGivesEmptySeries)
{
    EXPECT_TRUE(LoadSeries({}).empty());
}

struct BadKeyCase {
    const char* name;
    const char16_t* row;
    const char16_t* message;
};

class BadKeyTest : public ::testing::TestWithParam<BadKeyCase> {};

TEST_P(BadKeyTest, StopsWithTheConversionMessage)
{
    const BadKeyCase& c = GetParam();
    const QStringList rows = {QStringLiteral("174901\t1749.042\t96.7\t96.7\t"), QString::fromUtf16(c.row)};
    try {
        LoadSeries(rows);
        FAIL() << "no error raised";
    } catch (const ConversionError& error) {
        EXPECT_EQ(error.message(), QString::fromUtf16(c.message));
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, BadKeyTest,
                         ::testing::Values(BadKeyCase{"BadYear", u"17x901\t1749.123\t1.0\t1.0\t",
                                                      u"'17x9' ist kein g\u00fcltiger Integerwert"},
                                           BadKeyCase{"BadMonth", u"1749ab\t1749.123\t1.0\t1.0\t",
                                                      u"'ab' ist kein g\u00fcltiger Integerwert"},
                                           BadKeyCase{"ShortKey", u"1749", u"'' ist kein g\u00fcltiger Integerwert"},
                                           BadKeyCase{"EmptyRow", u"", u"'' ist kein g\u00fcltiger Integerwert"},
                                           BadKeyCase{"TabInKey", u"1749\t2",
                                                      u"'\t2' ist kein g\u00fcltiger Integerwert"}),
                         CaseName());

// Starts of the table's form with a key character just outside the digits:
// no integer, so no row of the table's form either.
INSTANTIATE_TEST_SUITE_P(TableStarts, BadKeyTest,
                         ::testing::Values(BadKeyCase{"BlankInTheMonth", u"1749 1\t1749.042\t5.5\t6.6\t",
                                                      u"' 1' ist kein g\u00fcltiger Integerwert"},
                                           BadKeyCase{"ColonAfterTheNines", u"17490:\t1749.042\t5.5\t6.6\t",
                                                      u"'0:' ist kein g\u00fcltiger Integerwert"},
                                           BadKeyCase{"SlashBeforeTheZero", u"/74901\t1749.042\t5.5\t6.6\t",
                                                      u"'/749' ist kein g\u00fcltiger Integerwert"},
                                           BadKeyCase{"WideDigitInTheKey", u"17490\u0131\t1749.042\t5.5\t6.6\t",
                                                      u"'0\u0131' ist kein g\u00fcltiger Integerwert"},
                                           BadKeyCase{"FullwidthDigitInTheKey", u"\uff1174901\t1749.042\t5.5\t6.6\t",
                                                      u"'\uff11749' ist kein g\u00fcltiger Integerwert"}),
                         CaseName());

} // namespace
