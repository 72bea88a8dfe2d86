// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The canvas's line and text rules, checked on the pixels they leave.

#include "chart/canvas.h"
#include "tests/param_names.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <set>
#include <utility>

namespace {

using case_names::operator<<;

constexpr QRgb kInk = 0xff102030;

using Pixels = std::set<std::pair<int, int>>;

QImage Blank(int width, int height, QRgb color = kWhite)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

Pixels Painted(const QImage& image, QRgb color)
{
    Pixels pixels;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == color)
                pixels.insert({x, y});
    return pixels;
}

Pixels DrawLine(QImage& image, int x0, int y0, int x1, int y1, PenStyle style = PenStyle::Solid)
{
    Canvas canvas(image);
    canvas.SetPenColor(kInk);
    canvas.SetPenStyle(style);
    canvas.MoveTo(x0, y0);
    canvas.LineTo(x1, y1);
    return Painted(image, kInk);
}

struct LineCase {
    const char* name;
    int dx;
    int dy;
};

class LineRuleTest : public ::testing::TestWithParam<LineCase> {};

// Every direction: the first point is drawn, the end point is not, one pixel
// per step of the longer axis, each within half a pixel of the ideal line.
TEST_P(LineRuleTest, CoversTheFirstPointAndLeavesOutTheEnd)
{
    const LineCase& c = GetParam();
    constexpr int x0 = 30;
    constexpr int y0 = 30;
    QImage image = Blank(61, 61);
    const Pixels pixels = DrawLine(image, x0, y0, x0 + c.dx, y0 + c.dy);

    const int length = std::max(std::abs(c.dx), std::abs(c.dy));
    ASSERT_EQ(pixels.size(), std::size_t(length));
    EXPECT_TRUE(pixels.count({x0, y0}));
    EXPECT_FALSE(pixels.count({x0 + c.dx, y0 + c.dy}));

    const bool xMajor = std::abs(c.dx) >= std::abs(c.dy);
    for (int k = 0; k < length; ++k) {
        const double t = double(k) / length;
        const double idealX = x0 + t * c.dx;
        const double idealY = y0 + t * c.dy;
        int found = 0;
        for (const auto& [x, y] : pixels) {
            const bool onStep = xMajor ? x == int(std::lround(idealX)) : y == int(std::lround(idealY));
            if (!onStep)
                continue;
            ++found;
            const double error = xMajor ? std::abs(y - idealY) : std::abs(x - idealX);
            EXPECT_LE(error, 0.5) << "step " << k;
        }
        EXPECT_EQ(found, 1) << "step " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Directions, LineRuleTest,
                         ::testing::Values(LineCase{"Right", 10, 0}, LineCase{"Left", -10, 0}, LineCase{"Down", 0, 10},
                                           LineCase{"Up", 0, -10}, LineCase{"Octant1", 10, 3},
                                           LineCase{"Octant2", 3, 10}, LineCase{"Octant3", -3, 10},
                                           LineCase{"Octant4", -10, 3}, LineCase{"Octant5", -10, -3},
                                           LineCase{"Octant6", -3, -10}, LineCase{"Octant7", 3, -10},
                                           LineCase{"Octant8", 10, -3}, LineCase{"DiagonalDownRight", 7, 7},
                                           LineCase{"DiagonalUpLeft", -7, -7}, LineCase{"SteepUpOneColumn", -1, -12},
                                           LineCase{"SteepDownOneColumn", -1, 10}, LineCase{"SinglePixel", 1, 0}),
                         CaseName());

TEST(LineTest, ChoosesTheNearestPixelPerStep)
{
    QImage image = Blank(20, 20);
    const Pixels pixels = DrawLine(image, 2, 2, 7, 4);
    EXPECT_EQ(pixels, (Pixels{{2, 2}, {3, 2}, {4, 3}, {5, 3}, {6, 4}}));
}

TEST(LineTest, ZeroLengthLineDrawsNothing)
{
    QImage image = Blank(20, 20);
    EXPECT_TRUE(DrawLine(image, 5, 5, 5, 5).empty());
}

TEST(LineTest, ConsecutiveLinesJoinWithoutGapsOrDoubles)
{
    QImage image = Blank(30, 30);
    Canvas canvas(image);
    canvas.SetPenColor(kInk);
    canvas.MoveTo(2, 20);
    canvas.LineTo(12, 14);
    canvas.LineTo(22, 20);
    canvas.LineTo(27, 2);
    const Pixels pixels = Painted(image, kInk);
    EXPECT_EQ(pixels.size(), std::size_t(10 + 10 + 18));
    for (const auto& point : {std::pair{2, 20}, {12, 14}, {22, 20}})
        EXPECT_TRUE(pixels.count(point));
    EXPECT_FALSE(pixels.count({27, 2}));
}

struct ClipCase {
    const char* name;
    int x0, y0, x1, y1;
};

class ClipTest : public ::testing::TestWithParam<ClipCase> {};

// A line running far outside a small picture leaves there exactly the pixels
// it leaves in the same place of a picture large enough to hold it whole.
TEST_P(ClipTest, ClippedLineMatchesTheWholeLine)
{
    const ClipCase& c = GetParam();
    constexpr int offset = 500;
    QImage small = Blank(40, 30);
    QImage large = Blank(1100, 1100);
    DrawLine(small, c.x0, c.y0, c.x1, c.y1);
    DrawLine(large, c.x0 + offset, c.y0 + offset, c.x1 + offset, c.y1 + offset);
    EXPECT_EQ(small, large.copy(offset, offset, 40, 30));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ClipTest,
    ::testing::Values(ClipCase{"AcrossFlat", -300, 5, 350, 20}, ClipCase{"AcrossSteep", 10, -400, 30, 450},
                      ClipCase{"UpAndOut", 20, 25, 23, -480}, ClipCase{"InFromBelowRight", 450, 480, 5, 3},
                      ClipCase{"Diagonal", -100, -100, 200, 200}, ClipCase{"Outside", -50, -50, -10, 400}),
    CaseName());

TEST(LineTest, FarEndPointsAreSafe)
{
    QImage image = Blank(40, 30);
    const Pixels pixels = DrawLine(image, 10, 10, 11, -2000000000);
    EXPECT_EQ(pixels.size(), 11u); // column 10 from row 10 up to row 0
}

TEST(LineTest, LinesToTheEndsOfTheIntRangeAreSafe)
{
    constexpr int lowest = std::numeric_limits<int>::min();
    constexpr int highest = std::numeric_limits<int>::max();
    QImage image = Blank(40, 30);
    EXPECT_EQ(DrawLine(image, 10, 10, lowest, 10).size(), 11u); // row 10, columns 10 to 0
    image = Blank(40, 30);
    EXPECT_EQ(DrawLine(image, 10, 10, highest, 10).size(), 30u); // row 10, columns 10 to 39
    image = Blank(40, 30);
    EXPECT_EQ(DrawLine(image, 10, 10, 10, lowest).size(), 11u); // column 10, rows 10 to 0
}

TEST(DottedLineTest, AlternatesInkAndWhiteFromTheFirstPoint)
{
    QImage image = Blank(20, 20, 0xff00ff00);
    Canvas canvas(image);
    canvas.SetPenColor(kInk);
    canvas.SetPenStyle(PenStyle::Dot);
    canvas.MoveTo(15, 10);
    canvas.LineTo(5, 10);
    for (int x = 15; x > 5; --x)
        EXPECT_EQ(image.pixel(x, 10), (15 - x) % 2 == 0 ? kInk : kWhite) << x;
    EXPECT_EQ(image.pixel(5, 10), 0xff00ff00u);
    EXPECT_EQ(image.pixel(16, 10), 0xff00ff00u);
}

TEST(TextTest, PaintsTheWholeCellWhiteAndTheTextInside)
{
    constexpr QRgb background = 0xffff0000;
    QImage image = Blank(120, 60, background);
    {
        Canvas canvas(image);
        canvas.TextOut(10, 20, QStringLiteral("1810"));
    }
    Canvas metrics(image);
    const QRect cell(10, 20, metrics.TextWidth(QStringLiteral("1810")), metrics.TextHeight());
    ASSERT_GT(cell.width(), 10);
    ASSERT_GE(cell.height(), 12);
    int dark = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (cell.contains(x, y)) {
                EXPECT_NE(pixel, background) << x << "," << y;
                dark += qGray(pixel) < 100;
            } else {
                EXPECT_EQ(pixel, background) << x << "," << y;
            }
        }
    }
    EXPECT_GT(dark, 10);
}

TEST(TextTest, FontsAreSetInPixels)
{
    QImage image = Blank(10, 10);
    EXPECT_EQ(CanvasFont(9).pixelSize(), 12);
    EXPECT_EQ(CanvasFont(16, true).pixelSize(), 21);
    EXPECT_TRUE(CanvasFont(16, true).italic());
    Canvas canvas(image);
    const int small = canvas.TextHeight();
    canvas.SetFont(CanvasFont(16, true));
    EXPECT_GT(canvas.TextHeight(), small);
}

} // namespace
