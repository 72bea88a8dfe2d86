// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The chart in a scaled screen's pixels: whole scales copy each chart pixel
// into a block of one colour, fractional scales give every chart column and
// row the same width on the screen.

#include "chart/colors.h"
#include "chart/redraw.h"
#include "chart/screen_picture.h"
#include "data/bound_table.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

QImage WindowChart(int yearsBack)
{
    return DrawChart(BoundTable(), {yearsBack, kChartWidth, kChartHeight, true, true}).picture;
}

class WholeScaleTest : public ::testing::TestWithParam<int> {};

TEST_P(WholeScaleTest, EachChartPixelIsABlockOfItsColour)
{
    const int n = GetParam();
    const QImage chart = WindowChart(17);
    const QImage shown = ScreenPicture(chart, n);
    ASSERT_EQ(shown.size(), chart.size() * n);
    EXPECT_EQ(shown.format(), QImage::Format_RGB32);
    EXPECT_EQ(shown.devicePixelRatio(), n);
    int wrong = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            wrong += shown.pixel(x, y) != chart.pixel(x / n, y / n);
    EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Scales, WholeScaleTest, ::testing::Values(1, 2, 3));

// How dark a pixel is, from 0 (white) to 1 (black).
double Ink(QRgb pixel)
{
    return (255 * 3 - qRed(pixel) - qGreen(pixel) - qBlue(pixel)) / (255.0 * 3);
}

// One black column (or row) in a white picture, at every place in turn: on the
// screen it takes exactly `scale` pixels' worth of ink, all of it within the
// column's own span, and the screen pixels wholly inside that span are black.
// Plain rounding fails this: at 1.5 it makes every other column two pixels
// wide and the rest one.
class FractionalScaleTest : public ::testing::TestWithParam<double> {};

constexpr int kLineSpan = 40;          // columns (rows) tried
constexpr double kInkTolerance = 0.02; // of one screen pixel, for the scaler's fixed point

TEST_P(FractionalScaleTest, EveryColumnAndRowTakesTheSameWidth)
{
    const double scale = GetParam();
    for (const bool columns : {true, false}) {
        for (int at = 0; at < kLineSpan; ++at) {
            SCOPED_TRACE(testing::Message() << (columns ? "column " : "row ") << at);
            QImage line(columns ? QSize(kLineSpan, 3) : QSize(3, kLineSpan), QImage::Format_RGB32);
            line.fill(kWhite);
            for (int i = 0; i < 3; ++i)
                line.setPixel(columns ? at : i, columns ? i : at, kBlack);
            const QImage shown = ScreenPicture(line, scale);
            ASSERT_EQ(shown.size(), ScreenSize(line.size(), scale));
            const double from = at * scale;
            const double to = (at + 1) * scale;
            const int across = columns ? shown.height() : shown.width();
            const int along = columns ? shown.width() : shown.height();
            for (int k = 0; k < across; ++k) {
                double ink = 0;
                for (int d = 0; d < along; ++d) {
                    const double v = Ink(columns ? shown.pixel(d, k) : shown.pixel(k, d));
                    ink += v;
                    if (d + 1 <= from || d >= to) {
                        EXPECT_LT(v, kInkTolerance) << "ink outside the span at " << d;
                    } else if (d >= from && d + 1 <= to) {
                        EXPECT_GT(v, 1 - kInkTolerance) << "not black inside the span at " << d;
                    }
                }
                EXPECT_NEAR(ink, scale, kInkTolerance);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, FractionalScaleTest, ::testing::Values(1.25, 1.5, 1.75));

struct SizeCase {
    QSize window;
    double scale;
    QSize screen;
};

class ScreenSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(ScreenSizeTest, RoundsAsQtSizesAWindow)
{
    const SizeCase& c = GetParam();
    EXPECT_EQ(ScreenSize(c.window, c.scale), c.screen);
    QImage picture(c.window, QImage::Format_RGB32);
    picture.fill(kWhite);
    EXPECT_EQ(ScreenPicture(picture, c.scale).size(), c.screen);
    EXPECT_EQ(ScreenSize(c.window, c.scale), c.window * c.scale); // QSize's own rounding
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenSizeTest,
                         ::testing::Values(SizeCase{{966, 550}, 1, {966, 550}}, SizeCase{{966, 550}, 2, {1932, 1100}},
                                           SizeCase{{966, 550}, 1.5, {1449, 825}},
                                           SizeCase{{966, 550}, 1.25, {1208, 688}},
                                           SizeCase{{965, 551}, 1.25, {1206, 689}},
                                           SizeCase{{966, 550}, 1.75, {1691, 963}},
                                           SizeCase{{966, 630}, 3, {2898, 1890}}));

} // namespace
