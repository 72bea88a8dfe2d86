// Reading numbers and rows: the integer and decimal readers, the field
// helpers and the loader on small tables.

#include "month_series.h"
#include "text_numbers.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <ostream>

#include <clocale>
#include <optional>

namespace {

// Feeds short texts to the readers and compares the results exactly, mostly through tables of
// named cases that one parameterised body runs in turn. The groups build on each other: integers
// and decimals first, then cutting at tabs, then whole rows, whose expected values follow from
// those smaller rules. Failure differs by reader: a bad integer gives nullopt or raises
// ConversionError, while a bad decimal quietly becomes 0.0. At row level this means that a bad key
// stops the load, whereas a bad value loads as zero. The row and bad-key bodies each run over two
// tables, one of general rows and one of rows whose start is close to the table's usual form.
struct IntCase {
    // Becomes the last part of the test's name through the lambda at the instantiation, so it must
    // be unique within its table and made of letters, digits or underscores; GoogleTest refuses
    // other names.
    const char* name;
    const char* text;
    // Holds nullopt when the text must be refused, which keeps a refusal apart from a genuine 0
    // such as the one "-0" gives.
    std::optional<std::int32_t> value;
};

void PrintTo(const IntCase& c, std::ostream* os) { *os << c.name; }

class ParseIntTest : public ::testing::TestWithParam<IntCase> {};

TEST_P(ParseIntTest, ReadsSignAndDigitsOnly)
{
    const IntCase& c = GetParam();
    EXPECT_EQ(ParseInt(QString::fromUtf8(c.text)), c.value);
}

INSTANTIATE_TEST_SUITE_P(Texts, ParseIntTest, ::testing::Values(
    IntCase{"Plain", "1749", 1749},
    IntCase{"LeadingZero", "09", 9},
    IntCase{"Plus", "+12", 12},
    IntCase{"Minus", "-5", -5},
    IntCase{"MinusZero", "-0", 0},
    IntCase{"Largest", "2147483647", 2147483647},
    IntCase{"Smallest", "-2147483648", INT32_MIN},
    IntCase{"TooLarge", "2147483648", std::nullopt},
    IntCase{"TooSmall", "-2147483649", std::nullopt},
    IntCase{"Huge", "99999999999999999999", std::nullopt},
    IntCase{"Empty", "", std::nullopt},
    IntCase{"SignOnly", "-", std::nullopt},
    IntCase{"TwoSigns", "+-1", std::nullopt},
    IntCase{"LeadingBlank", " 1", std::nullopt},
    IntCase{"TrailingBlank", "1 ", std::nullopt},
    IntCase{"Decimal", "1.0", std::nullopt},
    IntCase{"Hex", "0x1F", std::nullopt},
    IntCase{"Letters", "17x9", std::nullopt},
    IntCase{"FullwidthDigit", "\xef\xbc\x91", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StrToIntTest, RaisesTheConversionMessageWithTheOffendingText)
{
    try {
        StrToInt(u"17x9");
        // Reached only if StrToInt returns normally; without it a missing exception would let the
        // test pass.
        FAIL() << "no error raised";
    } catch (const ConversionError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("'17x9' ist kein gültiger Integerwert"));
        // what() is expected as UTF-8 bytes, with \xc3\xbc for the umlaut. The hex escape ends
        // there because the following "l" is no hex digit; a letter from a to f would be swallowed
        // into it.
        EXPECT_STREQ(error.what(), "'17x9' ist kein g\xc3\xbcltiger Integerwert");
    }
}

struct ValCase {
    const char* name;
    const char* text;
    // 0.0 stands both for a text that reads as zero and for one that is refused, because Val
    // reports no error of its own.
    double value;
};

void PrintTo(const ValCase& c, std::ostream* os) { *os << c.name; }

class ValTest : public ::testing::TestWithParam<ValCase> {};

TEST_P(ValTest, ReadsPointDecimalsAndNothingElse)
{
    const ValCase& c = GetParam();
    // An exact comparison is intended: 96.7 has no exact binary form, so Val must arrive at the
    // same nearest double as the compiler does for the literal.
    EXPECT_EQ(Val(QString::fromUtf8(c.text)), c.value);
}

INSTANTIATE_TEST_SUITE_P(Texts, ValTest, ::testing::Values(
    ValCase{"TableValue", "96.7", 96.7},
    ValCase{"Largest", "398.2", 398.2},
    ValCase{"Zero", "0.0", 0.0},
    ValCase{"Integer", "12", 12.0},
    ValCase{"Negative", "-3.5", -3.5},
    ValCase{"Plus", "+2.5", 2.5},
    ValCase{"Exponent", "1e2", 100.0},
    ValCase{"Empty", "", 0.0},
    ValCase{"Comma", "96,7", 0.0},
    ValCase{"Letters", "abc", 0.0},
    ValCase{"TrailingText", "1.5x", 0.0},
    ValCase{"TwoPoints", "1.2.3", 0.0},
    ValCase{"Blank", " 1", 0.0},
    ValCase{"Infinity", "inf", 0.0},
    ValCase{"NotANumber", "nan", 0.0},
    ValCase{"Hex", "0x10", 0.0},
    ValCase{"Overflow", "1e999", 0.0},
    ValCase{"VeryLong", "1.00000000000000000000000000000000000000000000000000000000000000000", 0.0}),
    [](const auto& info) { return std::string(info.param.name); });

// Two independent settings could turn the decimal point into a comma, Qt's default locale and the
// C library's, so both are switched. The table-driven tests register as Texts/ValTest, which lets
// this plain test use the name without their fixture.
TEST(ValTest, IgnoresAGermanLocale)
{
    // A default-constructed QLocale copies the current default, so this has to come before
    // setDefault for the restore below to work.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // setlocale returns null for a locale that is not installed, and the second spelling is tried
    // only then. If both fail the test still runs, with only Qt's side in German.
    const bool german = std::setlocale(LC_ALL, "de_DE.UTF-8") || std::setlocale(LC_ALL, "de_DE");
    // These checks are EXPECT and not ASSERT so that a failure still reaches the restoring calls
    // below; an early return would leave the German locale to later tests.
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
    // What remains once the first field and its tab are gone; a text without a tab remains whole.
    const char16_t* afterDrop;
};

void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name; }

class FieldTest : public ::testing::TestWithParam<FieldCase> {};

// A field exists only if a tab ends it. "96.7\t96.7\t" yields "96.7" and leaves "96.7\t", while
// "3.3" yields an empty field and is left as it is.
TEST_P(FieldTest, SplitsAtTheFirstTab)
{
    const FieldCase& c = GetParam();
    EXPECT_EQ(FirstField(c.text).toString(), QString::fromUtf16(c.first));
    QStringView text = c.text;
    // DropField moves the view itself forward, so FirstField has to be asked before it; the case's
    // characters stay unchanged.
    DropField(text);
    EXPECT_EQ(text.toString(), QString::fromUtf16(c.afterDrop));
}

INSTANTIATE_TEST_SUITE_P(Texts, FieldTest, ::testing::Values(
    FieldCase{"TwoFields", u"96.7\t96.7\t", u"96.7", u"96.7\t"},
    FieldCase{"EmptyField", u"\t8.0", u"", u"8.0"},
    FieldCase{"NoTab", u"3.3", u"", u"3.3"},
    FieldCase{"Empty", u"", u"", u""},
    FieldCase{"TabOnly", u"\t", u"", u""}),
    [](const auto& info) { return std::string(info.param.name); });

struct RowCase {
    const char* name;
    const char* row;
    MonthRecord record;
};

void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }

class LoadRowTest : public ::testing::TestWithParam<RowCase> {};

TEST_P(LoadRowTest, LoadsTheRowsFields)
{
    const RowCase& c = GetParam();
    const MonthSeries series = LoadSeries({QString::fromLatin1(c.row)});
    ASSERT_EQ(series.size(), 1u);
    EXPECT_EQ(series[0].year, c.record.year);
    EXPECT_EQ(series[0].month, c.record.month);
    EXPECT_EQ(series[0].monthly, c.record.monthly);
    EXPECT_EQ(series[0].smoothed, c.record.smoothed);
}

INSTANTIATE_TEST_SUITE_P(Rows, LoadRowTest, ::testing::Values(
    RowCase{"FirstRow", "174901\t1749.042\t96.7\t96.7\t", {1749, 1, 96.7, 96.7}},
    RowCase{"NoSmoothedValue", "201804\t2018.286\t8.9\t\t", {2018, 4, 8.9, 0.0}},
    RowCase{"LastRowWithoutTab", "201809\t2018.705\t3.3", {2018, 9, 0.0, 0.0}},
    RowCase{"JanuaryValueIgnored", "176101\t1761.042\t116.7\t126.1\t8.0", {1761, 1, 116.7, 126.1}},
    RowCase{"KeyOnly", "201809", {2018, 9, 0.0, 0.0}},
    RowCase{"BadValuesReadAsZero", "190001\t1900.042\tx\t1,5\t", {1900, 1, 0.0, 0.0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LoadSeriesTest, PutsTheNewestRowFirst)
{
    const MonthSeries series = LoadSeries({
        QStringLiteral("174901\t1749.042\t96.7\t96.7\t"),
        QStringLiteral("174902\t1749.123\t104.3\t104.3\t"),
        QStringLiteral("174903\t1749.204\t116.7\t116.7")});
    ASSERT_EQ(series.size(), 3u);
    EXPECT_EQ(series[0].month, 3);
    EXPECT_EQ(series[1].month, 2);
    EXPECT_EQ(series[2].month, 1);
    EXPECT_EQ(series[2].monthly, 96.7);
}

// A table without rows is no error, unlike an empty row inside a table, which raises the
// conversion message.
TEST(LoadSeriesTest, EmptyTableGivesEmptySeries)
{
    EXPECT_TRUE(LoadSeries({}).empty());
}

struct BadKeyCase {
    const char* name;
    const char* row;
    const char* message;
};

void PrintTo(const BadKeyCase& c, std::ostream* os) { *os << c.name; }

class BadKeyTest : public ::testing::TestWithParam<BadKeyCase> {};

TEST_P(BadKeyTest, StopsWithTheConversionMessage)
{
    const BadKeyCase& c = GetParam();
    const QStringList rows = {QStringLiteral("174901\t1749.042\t96.7\t96.7\t"),
                              QString::fromLatin1(c.row)};
    try {
        LoadSeries(rows);
        FAIL() << "no error raised";
    } catch (const ConversionError& error) {
        EXPECT_EQ(error.message(), QString::fromUtf8(c.message));
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, BadKeyTest, ::testing::Values(
    BadKeyCase{"BadYear", "17x901\t1749.123\t1.0\t1.0\t", "'17x9' ist kein g\xc3\xbcltiger Integerwert"},
    BadKeyCase{"BadMonth", "1749ab\t1749.123\t1.0\t1.0\t", "'ab' ist kein g\xc3\xbcltiger Integerwert"},
    BadKeyCase{"ShortKey", "1749", "'' ist kein g\xc3\xbcltiger Integerwert"},
    BadKeyCase{"EmptyRow", "", "'' ist kein g\xc3\xbcltiger Integerwert"},
    BadKeyCase{"TabInKey", "1749\t2", "'\t2' ist kein g\xc3\xbcltiger Integerwert"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
