// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The whole redraw of the built-in table, checked on the picture's pixels.

#include "chart/canvas.h"
#include "chart/geometry.h"
#include "chart/redraw.h"
#include "data/bound_table.h"
#include "series/text_numbers.h"
#include "tests/param_names.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <vector>

namespace {

using case_names::operator<<;

constexpr int W = kChartWidth;
constexpr int H = kChartHeight;

const QStringList& Table()
{
    static const QStringList rows = BoundTable();
    return rows;
}

Chart Draw(int yearsBack, bool monthly = true, bool smoothed = true, const QStringList& rows = Table())
{
    return DrawChart(rows, {yearsBack, W, H, monthly, smoothed});
}

int Count(const QImage& image, QRgb color, QRect area = {})
{
    if (area.isNull())
        area = image.rect();
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixel(x, y) == color;
    return count;
}

// The text as the chart's own canvas draws it at (x, y) on a white picture.
QImage TextAlone(int x, int y, const QString& text, const QFont& font, QRgb color)
{
    QImage image(W, H, QImage::Format_RGB32);
    image.fill(kWhite);
    Canvas canvas(image);
    canvas.SetFont(font);
    canvas.SetFontColor(color);
    canvas.TextOut(x, y, text);
    return image;
}

QRect TextCell(int x, int y, const QString& text, const QFont& font)
{
    QImage scratch(1, 1, QImage::Format_RGB32);
    Canvas canvas(scratch);
    canvas.SetFont(font);
    return QRect(x, y, canvas.TextWidth(text), canvas.TextHeight()).intersected(QRect(0, 0, W, H));
}

int CentredLeft(int column, const QString& text, const QFont& font)
{
    QImage scratch(1, 1, QImage::Format_RGB32);
    Canvas canvas(scratch);
    canvas.SetFont(font);
    return column - canvas.TextWidth(text) / 2;
}

// Checks that the picture holds, in the text's cell, exactly what the canvas
// draws for that text at that place.
void ExpectText(const QImage& picture, int x, int y, const QString& text, const QFont& font, QRgb color)
{
    const QRect cell = TextCell(x, y, text, font);
    ASSERT_FALSE(cell.isEmpty()) << text.toStdString();
    EXPECT_EQ(picture.copy(cell), TextAlone(x, y, text, font, color).copy(cell)) << text.toStdString();
}

const std::vector<std::pair<int, int>> kValueRows = {
    {20, 484},  {40, 457},  {60, 431},  {80, 404},  {100, 378}, {120, 351}, {140, 325}, {160, 298}, {180, 272},
    {200, 245}, {220, 219}, {240, 192}, {260, 166}, {280, 139}, {300, 113}, {320, 86},  {340, 60},  {360, 33}};

TEST(ValueToYTest, RoundsHalvesToEven)
{
    EXPECT_EQ(ValueToY(0, 430), 390);
    EXPECT_EQ(ValueToY(0.5, 430), 390); // 389.5
    EXPECT_EQ(ValueToY(1.5, 430), 388); // 388.5
    EXPECT_EQ(ValueToY(2.5, 430), 388); // 387.5
    EXPECT_EQ(ValueToY(370, 550), 20);
    EXPECT_EQ(ValueToY(398.2, 550), -17);
    EXPECT_EQ(ValueToY(1e308, 550), -(1 << 29));
    EXPECT_EQ(ValueToY(-1e308, 550), 1 << 29);
}

TEST(ValueGridTest, EighteenDottedRowsWithTicksAndLabels)
{
    const QImage picture = Draw(-5).picture;
    std::vector<int> gridRows;
    for (int y = 0; y < H; ++y)
        if (picture.pixel(45, y) == kGrey)
            gridRows.push_back(y);
    std::vector<int> expected;
    for (const auto& [value, row] : kValueRows)
        expected.push_back(row);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(gridRows, expected);

    for (const auto& [value, row] : kValueRows) {
        SCOPED_TRACE(value);
        EXPECT_EQ(Count(picture, kBlack, QRect(35, row, 10, 1)), 10); // tick 35..44
        EXPECT_EQ(picture.pixel(34, row), kWhite);
        EXPECT_EQ(picture.pixel(46, row), kWhite);     // a gap of the dots
        EXPECT_EQ(picture.pixel(W - 11, row), kGrey);  // the last dot
        EXPECT_EQ(picture.pixel(W - 10, row), kWhite); // the end is left out
        ExpectText(picture, 5, row - 16, QString::number(value), CanvasFont(9), kBlack);
    }
}

struct MaximumCase {
    const char* name;
    int width;
    int maximum;
};

class MaximumTest : public ::testing::TestWithParam<MaximumCase> {};

TEST_P(MaximumTest, LeavesAFullChartAndTruncatesTowardZero)
{
    const MaximumCase& c = GetParam();
    EXPECT_EQ(DrawChart(Table(), {0, c.width, 100, true, true}).maximum, c.maximum);
}

INSTANTIATE_TEST_SUITE_P(Widths, MaximumTest,
                         ::testing::Values(MaximumCase{"Window", kChartWidth, 193}, MaximumCase{"FullHd", 1920, 113},
                                           MaximumCase{"NegativeTruncated", 4000, -59}),
                         CaseName());

TEST(MaximumTest, EmptyTable)
{
    EXPECT_EQ(Draw(0, true, true, {}).maximum, -76);
}

struct Decade {
    int year;
    int column;
};

struct DecadeCase {
    const char* name;
    int yearsBack;
    std::vector<Decade> decades;
};

class DecadeGridTest : public ::testing::TestWithParam<DecadeCase> {};

TEST_P(DecadeGridTest, LinesTicksAndLabelsStandAtTheDecembersOfDecadeYears)
{
    const DecadeCase& c = GetParam();
    const QImage picture = Draw(c.yearsBack, false, false).picture;
    std::vector<int> ticks;
    std::vector<int> dots;
    for (int x = 0; x < W; ++x) {
        if (picture.pixel(x, H - 35) == kBlack)
            ticks.push_back(x);
        if (picture.pixel(x, 21) == kGrey)
            dots.push_back(x);
    }
    std::vector<int> expected;
    for (const Decade& d : c.decades)
        expected.push_back(d.column);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(ticks, expected);
    EXPECT_EQ(dots, expected);
    for (const Decade& d : c.decades) {
        SCOPED_TRACE(d.year);
        EXPECT_EQ(Count(picture, kBlack, QRect(d.column, H - 44, 1, 10)), 10);
        EXPECT_EQ(picture.pixel(d.column, H - 47), kGrey); // dots above the tick
        EXPECT_EQ(picture.pixel(d.column, H - 46), kWhite);
        EXPECT_EQ(picture.pixel(d.column, 20), kWhite); // the end is left out
        const QString label = QString::number(d.year);
        ExpectText(picture, CentredLeft(d.column, label, CanvasFont(9)), H - 32, label, CanvasFont(9), kBlack);
    }
}

INSTANTIATE_TEST_SUITE_P(
    YearsBack, DecadeGridTest,
    ::testing::Values(
        DecadeCase{
            "Newest", 0, {{2010, 863}, {2000, 743}, {1990, 623}, {1980, 503}, {1970, 383}, {1960, 263}, {1950, 143}}},
        DecadeCase{"StartsInADecadeYear",
                   8,
                   {{2000, 839}, {1990, 719}, {1980, 599}, {1970, 479}, {1960, 359}, {1950, 239}, {1940, 119}}},
        DecadeCase{
            "Oldest",
            193,
            {{1820, 899}, {1810, 779}, {1800, 659}, {1790, 539}, {1780, 419}, {1770, 299}, {1760, 179}, {1750, 59}}}),
    CaseName());

class DaltonTest : public ::testing::TestWithParam<int> {};

TEST_P(DaltonTest, DrawnInBlueItalicsCentredOnDecember1810)
{
    const int yearsBack = GetParam();
    const QImage picture = Draw(yearsBack, false, false).picture;
    const QString text = QStringLiteral("Dalton-Minimum");
    const QFont font = CanvasFont(16, true);
    const int column = 12 * yearsBack - 1537;
    ExpectText(picture, CentredLeft(column, text, font), H - 300, text, font, kBlue);
    EXPECT_EQ(picture.pixel(column, H - 35), kBlack); // the 1810 tick under it
}

INSTANTIATE_TEST_SUITE_P(YearsBack, DaltonTest, ::testing::Values(132, 150, 193, 194, 207));

class NoDaltonTest : public ::testing::TestWithParam<int> {};

TEST_P(NoDaltonTest, NotDrawnOutsideItsYears)
{
    const QImage picture = Draw(GetParam(), true, false).picture;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const QRgb p = picture.pixel(x, y);
            ASSERT_FALSE(qBlue(p) > qRed(p) + 60 && qBlue(p) > qGreen(p) + 60) << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(YearsBack, NoDaltonTest, ::testing::Values(0, 131, 208, 269));

TEST(PartialChartTest, RunsOutOfMonthsAtColumn721)
{
    const QImage partial = Draw(250).picture;
    const QImage gridOnly = Draw(-5).picture;
    EXPECT_EQ(partial.copy(0, 0, 721, H), gridOnly.copy(0, 0, 721, H));
    EXPECT_GT(Count(partial, kRed, QRect(722, 0, 1, H)) + Count(partial, kBlue, QRect(722, 0, 1, H)), 0);
    EXPECT_GT(Count(partial, kRed, QRect(956, 0, 1, H)), 0);
}

TEST(GridOnlyTest, OutOfRangeYearsBackAndEmptyTableShowTheValueGridOnly)
{
    const QImage gridOnly = Draw(-5).picture;
    EXPECT_EQ(Draw(400).picture, gridOnly);
    EXPECT_EQ(Draw(270).picture, gridOnly); // 12 x 270 lies past the oldest month
    EXPECT_EQ(Draw(INT32_MIN).picture, gridOnly);
    EXPECT_EQ(Draw(INT32_MAX).picture, gridOnly);
    EXPECT_EQ(Draw(0, true, true, {}).picture, gridOnly);
    EXPECT_EQ(Count(gridOnly, kRed), 0);
    EXPECT_EQ(Count(gridOnly, kBlue), 0);
    EXPECT_EQ(Count(gridOnly, kBlack, QRect(40, H - 45, W - 40, 11)), 0); // no decade ticks
    EXPECT_GT(Count(Draw(269).picture, kRed), 0);                         // the last years back with months
}

struct PointCase {
    const char* name;
    int x;
    int y;
    QRgb color;
};

class NewestMonthsTest : public ::testing::TestWithParam<PointCase> {};

TEST_P(NewestMonthsTest, CurvesPassThroughTheirPoints)
{
    const PointCase& c = GetParam();
    EXPECT_EQ(Draw(0).picture.pixel(c.x, c.y), c.color);
}

INSTANTIATE_TEST_SUITE_P(Points, NewestMonthsTest,
                         ::testing::Values(PointCase{"September2018Monthly", 956, 510, kRed},
                                           PointCase{"August2018Monthly", 955, 498, kRed},
                                           PointCase{"July2018Monthly", 954, 508, kRed},
                                           PointCase{"June2018Monthly", 953, 489, kRed},
                                           PointCase{"March2018Smoothed", 950, 497, kBlue},
                                           PointCase{"February2018Smoothed", 949, 493, kBlue}),
                         CaseName());

TEST(SmoothedCurveTest, StartsAtTheNewestPositiveValue)
{
    const QImage picture = Draw(0).picture;
    EXPECT_EQ(Count(picture, kBlue, QRect(951, 0, 6, H)), 0);
    EXPECT_GT(Count(picture, kBlue, QRect(950, 0, 1, H)), 0);
    // The line from March to February 2018 covers March's column, down to February's row.
    EXPECT_EQ(Count(picture, kBlue, QRect(950, 494, 1, 4)) + Count(picture, kBlue, QRect(949, 494, 1, 2)), 4);
}

TEST(CurveOptionsTest, EachOptionDrawsOnlyItsCurve)
{
    const QImage both = Draw(0, true, true).picture;
    const QImage monthly = Draw(0, true, false).picture;
    const QImage smoothed = Draw(0, false, true).picture;
    const QImage none = Draw(0, false, false).picture;
    EXPECT_GT(Count(both, kRed), 1000);
    EXPECT_GT(Count(both, kBlue), 500);
    EXPECT_GT(Count(monthly, kRed), 1000);
    EXPECT_EQ(Count(monthly, kBlue), 0);
    EXPECT_EQ(Count(smoothed, kRed), 0);
    EXPECT_GT(Count(smoothed, kBlue), 500);
    EXPECT_EQ(Count(none, kRed) + Count(none, kBlue), 0);
    EXPECT_GT(Count(none, kGrey), 1000); // the grids stay
}

TEST(CurveOptionsTest, RedLineRunsOutOfThePictureForMay1778)
{
    const QImage picture = Draw(193, true, false).picture;
    EXPECT_GT(Count(picture, kRed, QRect(387, 0, 3, 1)), 0);
}

struct SizeCase {
    const char* name;
    int width;
    int height;
};

class PictureSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(PictureSizeTest, HasTheRequestedSizeAndFormat)
{
    const SizeCase& c = GetParam();
    const Chart chart = DrawChart(Table(), {0, c.width, c.height, true, true});
    EXPECT_EQ(chart.picture.size(), QSize(c.width, c.height));
    EXPECT_EQ(chart.picture.format(), QImage::Format_RGB32);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PictureSizeTest,
                         ::testing::Values(SizeCase{"Window", W, H}, SizeCase{"FullHd", 1920, 1080},
                                           SizeCase{"SmallerThanTheMargins", 30, 5}),
                         CaseName());

TEST(RedrawTest, NoSizeGivesNoPicture)
{
    EXPECT_TRUE(DrawChart(Table(), {0, 0, 0, true, true}).picture.isNull());
}

// Tables that end at the right column or just before it: a chart of one
// month draws no curve, as a curve needs two months for a line, and tells
// that month as both its newest and its oldest; a table that ends before
// the right column shows the value grid alone. Reading a month past the
// oldest one would draw a line or tell another month.
struct ShortTableCase {
    const char* name;
    int rows; // the table's oldest rows kept
    int yearsBack;
    bool monthsShown;
};

class ShortTableTest : public ::testing::TestWithParam<ShortTableCase> {};

TEST_P(ShortTableTest, ShowsTheValueGridAndTellsTheMonthsShown)
{
    const ShortTableCase& c = GetParam();
    const Chart chart = Draw(c.yearsBack, true, true, Table().mid(0, c.rows));
    EXPECT_EQ(chart.picture, Draw(-5).picture);
    EXPECT_EQ(chart.summary.monthsShown, c.monthsShown);
    if (c.monthsShown) {
        const ChartMonth oldest{1749, 1}; // the table's first row
        EXPECT_EQ(chart.summary.newest, oldest);
        EXPECT_EQ(chart.summary.oldest, oldest);
    }
}

INSTANTIATE_TEST_SUITE_P(Tables, ShortTableTest,
                         ::testing::Values(ShortTableCase{"OneRow", 1, 0, true},
                                           ShortTableCase{"OneYearBackToTheOldestMonth", 13, 1, true},
                                           ShortTableCase{"OneYearBackPastTheOldestMonth", 12, 1, false}),
                         CaseName());

// A row whose month key is not an integer stops the redraw wherever it
// stands: the whole table is read before anything is drawn, also the rows
// whose months the chart does not show and when it shows no month at all.
struct BadRowCase {
    const char* name;
    int row; // from the oldest; -1 is the newest
    int yearsBack;
};

class BadMonthKeyTest : public ::testing::TestWithParam<BadRowCase> {};

TEST_P(BadMonthKeyTest, StopsTheRedrawWithTheConversionMessage)
{
    const BadRowCase& c = GetParam();
    QStringList rows = Table();
    rows[c.row < 0 ? rows.size() + c.row : c.row] = QStringLiteral("17x905\t1757.371\t1.0\t1.0\t");
    try {
        Draw(c.yearsBack, true, true, rows);
        FAIL() << "no error raised";
    } catch (const ConversionError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("'17x9' ist kein gültiger Integerwert"));
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, BadMonthKeyTest,
                         ::testing::Values(BadRowCase{"OffTheChart", 100, 0}, BadRowCase{"OnTheChart", 100, 193},
                                           BadRowCase{"NewestRow", -1, 0},
                                           BadRowCase{"OldestRowWithNoMonthShown", 0, 400}),
                         CaseName());

} // namespace
