// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The chart in a fractional scale's screen pixels against a plain reference
// of the filter that chart/area_filter.h defines: each screen pixel the mean
// of the chart area it covers, from the exact overlaps of the stretched
// picture, rounded to the nearest value with halves up. The fast filter must
// give the same bytes, at the desktops' scales and at the whole scales that
// Qt's other rounding policies make of them.

#include "chart/area_filter.h"
#include "chart/colors.h"
#include "chart/redraw.h"
#include "chart/screen_picture.h"
#include "data/bound_table.h"
#include "tests/param_names.h"

#include <QLocale>
#include <QPainter>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <utility>
#include <vector>

namespace {

using case_names::operator<<;

// The overlap of screen pixel j with picture pixel i along an axis of n
// picture pixels stretched over m screen pixels, in units of 1/m picture
// pixel: a screen pixel spans n units, a picture pixel m.
std::int64_t Overlap(std::int64_t i, std::int64_t j, std::int64_t n, std::int64_t m)
{
    return std::max<std::int64_t>(0, std::min((i + 1) * m, (j + 1) * n) - std::max(i * m, j * n));
}

// The reference: a screen pixel summed over the picture pixels it overlaps,
// weight = the product of the two overlaps, mean = sum / (nx ny), rounded as
// floor((2 sum + D) / 2D).
QRgb ReferencePixel(const QImage& picture, QSize screen, std::int64_t x, std::int64_t y)
{
    const std::int64_t nx = picture.width(), ny = picture.height();
    const std::int64_t mx = screen.width(), my = screen.height();
    const std::int64_t d = nx * ny;
    std::int64_t sum[3] = {0, 0, 0};
    for (std::int64_t i = x * nx / mx; i < nx && i * mx < (x + 1) * nx; ++i) {
        for (std::int64_t k = y * ny / my; k < ny && k * my < (y + 1) * ny; ++k) {
            const std::int64_t weight = Overlap(i, x, nx, mx) * Overlap(k, y, ny, my);
            const QRgb pixel = picture.pixel(int(i), int(k));
            sum[0] += weight * qRed(pixel);
            sum[1] += weight * qGreen(pixel);
            sum[2] += weight * qBlue(pixel);
        }
    }
    int channel[3];
    for (int c = 0; c < 3; ++c)
        channel[c] = int((2 * sum[c] + d) / (2 * d));
    return qRgb(channel[0], channel[1], channel[2]);
}

QImage Reference(const QImage& picture, QSize screen)
{
    QImage shown(screen, QImage::Format_RGB32);
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x)
            shown.setPixel(x, y, ReferencePixel(picture, screen, x, y));
    return shown;
}

// Pixels that differ between two pictures of one size.
int Differing(const QImage& a, const QImage& b)
{
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += a.pixel(x, y) != b.pixel(x, y);
    return differing;
}

struct ScaleCase {
    const char* name;
    double scale;
};

class AreaFilterTest : public ::testing::TestWithParam<ScaleCase> {
protected:
    // The window's chart as the program draws it, under its German locale.
    void SetUp() override
    {
        m_before = QLocale();
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        chart = DrawChart(BoundTable(), {17, kChartWidth, kChartHeight, true, true}).picture;
    }
    void TearDown() override { QLocale::setDefault(m_before); }

    QImage chart;

private:
    QLocale m_before;
};

TEST_P(AreaFilterTest, GivesTheReferencesBytes)
{
    const double scale = GetParam().scale;
    const QImage shown = ScreenPicture(chart, scale);
    const QImage expected = Reference(chart, ScreenSize(chart.size(), scale));
    ASSERT_EQ(shown.size(), expected.size());
    EXPECT_EQ(Differing(shown, expected), 0);
}

// Painted at the scales of screens (1 and above).
class ScreenPaintTest : public AreaFilterTest {};

// Straight into a painter's image, as the window's backing store is painted,
// at an offset of whole screen pixels: written directly, the same bytes, and
// nothing outside.
TEST_P(ScreenPaintTest, PaintsTheSameBytesIntoAnImage)
{
    const double scale = GetParam().scale;
    const QSize screen = ScreenSize(chart.size(), scale);
    constexpr int kMargin = 3;
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
        QImage target(screen + QSize(2 * kMargin, 2 * kMargin), format);
        target.fill(kBlue);
        target.setDevicePixelRatio(scale);
        {
            QPainter painter(&target);
            // The painter's scale, a fixed-point copy of the image's.
            const qreal painterScale = painter.device()->devicePixelRatioF();
            painter.translate(kMargin / painterScale, kMargin / painterScale);
            EXPECT_TRUE(DrawScreenPicture(painter, chart)) << "format " << format;
        }
        const QImage inside =
            target.copy(QRect(QPoint(kMargin, kMargin), screen)).convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(Differing(inside, ScreenPicture(chart, scale)), 0) << "format " << format;
        int outside = 0;
        for (int y = 0; y < target.height(); ++y)
            for (int x = 0; x < target.width(); ++x)
                outside += !QRect(QPoint(kMargin, kMargin), screen).contains(x, y) && target.pixel(x, y) != kBlue;
        EXPECT_EQ(outside, 0) << "format " << format;
    }
}

// Where the painter clips inside the chart, the screen's pixels are made
// first and copied, not written directly: inside the clip the same bytes,
// outside nothing.
TEST_P(ScreenPaintTest, PaintsTheSameBytesWhereClipped)
{
    const double scale = GetParam().scale;
    const QImage expected = ScreenPicture(chart, scale);
    constexpr int kClipWidth = 100, kClipHeight = 80, kEdge = 2; // screen pixels; the edge is left unjudged
    QImage target(expected.size(), QImage::Format_ARGB32_Premultiplied);
    target.fill(kBlue);
    target.setDevicePixelRatio(scale);
    {
        QPainter painter(&target);
        painter.setClipRect(QRectF(0, 0, kClipWidth / scale, kClipHeight / scale));
        EXPECT_FALSE(DrawScreenPicture(painter, chart));
    }
    int wrong = 0;
    for (int y = 0; y < target.height(); ++y) {
        for (int x = 0; x < target.width(); ++x) {
            if (x < kClipWidth - kEdge && y < kClipHeight - kEdge)
                wrong += target.pixel(x, y) != expected.pixel(x, y);
            else if (x >= kClipWidth + kEdge || y >= kClipHeight + kEdge)
                wrong += target.pixel(x, y) != kBlue;
        }
    }
    EXPECT_EQ(wrong, 0);
}

// The desktops' scales and the ones Qt's rounding policies make of 125, 150
// and 175 % (Round, Ceil, Floor, RoundPreferFloor: 1 and 2); besides, a
// scale whose sizes share few factors and, last, one below 1, where a screen
// pixel covers more than two picture pixels, which no screen is painted at.
const ScaleCase kScales[] = {{"S125", 1.25}, {"S150", 1.5}, {"S175", 1.75}, {"S200", 2},  {"S250", 2.5},
                             {"S300", 3},    {"S100", 1},   {"S110", 1.1},  {"S75", 0.75}};
INSTANTIATE_TEST_SUITE_P(Scales, AreaFilterTest, ::testing::ValuesIn(kScales), CaseName());
INSTANTIATE_TEST_SUITE_P(Scales, ScreenPaintTest, ::testing::ValuesIn(std::begin(kScales), std::end(kScales) - 1),
                         CaseName());

// Made-up pictures whose sizes and scales reach the filter's other ways:
// a D beyond the reciprocal's range, columns too long for the upscaled
// filter's table, and scales below 1; the upscaled filter with the largest
// D and columns it takes, where the sums come closest to their 31 bits; and
// pictures whose rows differ from the row above in a few scattered places,
// as the chart's do, some small enough for every screen row to be judged,
// and at 1/2 and 2/3, where the upscaled filter's first screen row and
// column lie over two picture rows and columns.
enum class Kind { Noise, Dotted };

struct PictureCase {
    const char* name;
    QSize size;
    double scale;
    Kind kind = Kind::Noise;
};

class SyntheticAreaFilterTest : public ::testing::TestWithParam<PictureCase> {};

// Pixels of made-up colours, the same at every run; every third row near
// white (channels 252 to 255), where the sums of a long column's channels
// come closest to their bounds.
QImage Synthetic(QSize size)
{
    constexpr quint32 kSeed = 40;
    constexpr QRgb kNearWhite = 0xfcfcfc, kNearWhiteSpread = 0x030303;
    QRandomGenerator random(kSeed);
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const QRgb pixel = random.generate() | kOpaque;
            line[x] = y % 3 == 0 ? (pixel & (kOpaque | kNearWhiteSpread)) | kNearWhite : pixel;
        }
    }
    return picture;
}

// A white picture where each row is the one above with a few pixels
// changed: runs of 1 to 11 pixels of made-up colours at random columns,
// the first and the last column among them; every fifth row unchanged.
QImage Dotted(QSize size)
{
    constexpr quint32 kSeed = 43;
    constexpr int kRunsPerRow = 6, kLongestRun = 11;
    QRandomGenerator random(kSeed);
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(kWhite);
    for (int y = 1; y < size.height(); ++y) {
        std::memcpy(picture.scanLine(y), picture.constScanLine(y - 1), std::size_t(picture.bytesPerLine()));
        if (y % 5 == 0)
            continue;
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int k = 0; k < kRunsPerRow; ++k) {
            const int first = k == 0 ? 0 : k == 1 ? size.width() - 1 : random.bounded(size.width());
            const int end = std::min(size.width(), first + 1 + random.bounded(kLongestRun));
            const QRgb pixel = random.generate() | kOpaque;
            std::fill(line + first, line + end, pixel);
        }
    }
    return picture;
}

// Screen rows judged in a large picture, evenly spread, and the last one too:
// few enough for the reference's pace.
constexpr int kRowsJudged = 64;

TEST_P(SyntheticAreaFilterTest, GivesTheReferencesBytes)
{
    const QImage picture = GetParam().kind == Kind::Dotted ? Dotted(GetParam().size) : Synthetic(GetParam().size);
    const QSize screen = ScreenSize(picture.size(), GetParam().scale);
    const QImage shown = ScreenPicture(picture, GetParam().scale);
    ASSERT_EQ(shown.size(), screen);
    const auto differingIn = [&](int y) {
        int differing = 0;
        for (int x = 0; x < screen.width(); ++x)
            differing += shown.pixel(x, y) != ReferencePixel(picture, screen, x, y);
        return differing;
    };
    const int step = std::max(1, screen.height() / kRowsJudged);
    int differing = differingIn(screen.height() - 1);
    for (int y = 0; y < screen.height() - 1; y += step)
        differing += differingIn(y);
    EXPECT_EQ(differing, 0);
}

const PictureCase kPictures[] = {{"BeyondTheReciprocal", {3001, 2999}, 1.0003},
                                 {"LongColumns", {8231, 3}, 1.25},
                                 {"LongColumnsAlmostWhole", {8209, 5}, 1.0001},
                                 {"ChartSizeBelowOne", {kChartWidth, kChartHeight}, 0.33},
                                 {"SmallBelowOne", {7, 5}, 0.75},
                                 {"Noise125", {101, 67}, 1.25},
                                 {"UpscaledNearTheReciprocal", {8191, 1021}, 1.25},
                                 {"Dotted125", {kChartWidth, kChartHeight}, 1.25, Kind::Dotted},
                                 {"Dotted150", {kChartWidth, kChartHeight}, 1.5, Kind::Dotted},
                                 {"Dotted175", {kChartWidth, kChartHeight}, 1.75, Kind::Dotted},
                                 {"Dotted250", {kChartWidth, kChartHeight}, 2.5, Kind::Dotted},
                                 {"DottedSmall110", {23, 19}, 1.1, Kind::Dotted},
                                 {"DottedEveryRow125", {300, 51}, 1.25, Kind::Dotted},
                                 {"DottedEveryRow175", {300, 36}, 1.75, Kind::Dotted},
                                 {"DottedHalf", {kChartWidth, kChartHeight}, 0.5, Kind::Dotted},
                                 {"DottedTwoThirds", {21, 15}, 2.0 / 3, Kind::Dotted}};
INSTANTIATE_TEST_SUITE_P(Pictures, SyntheticAreaFilterTest, ::testing::ValuesIn(kPictures), CaseName());

// The weights of one axis: every screen pixel's add up to its length, and
// the picture's pixels are covered in order, each as long as the screen
// pixels' share.
TEST(AreaFilterWeights, CoverThePictureOnce)
{
    const QSize chart(kChartWidth, kChartHeight);
    for (const auto& [n, m] : {std::pair{kChartWidth, ScreenSize(chart, 1.25).width()},
                               std::pair{kChartHeight, ScreenSize(chart, 1.5).height()},
                               std::pair{kChartWidth, ScreenSize(chart, 1.75).width()}, std::pair{7, 5}}) {
        SCOPED_TRACE(testing::Message() << n << " over " << m);
        const AreaFilter::Axis axis = AreaFilter::Weights(n, m);
        ASSERT_EQ(axis.first.size(), std::size_t(m));
        std::vector<std::uint64_t> covered(std::size_t(n), 0);
        for (int j = 0; j < m; ++j) {
            std::uint64_t total = 0;
            for (int t = 0; t < axis.count[std::size_t(j)]; ++t) {
                const std::uint32_t weight = axis.weights[std::size_t(axis.offset[std::size_t(j)] + t)];
                EXPECT_GT(weight, 0u);
                total += weight;
                covered[std::size_t(axis.first[std::size_t(j)] + t)] += weight;
            }
            EXPECT_EQ(total, axis.length);
        }
        const std::uint64_t share = std::uint64_t(axis.length) * std::uint64_t(m) / std::uint64_t(n);
        for (int i = 0; i < n; ++i)
            EXPECT_EQ(covered[std::size_t(i)], share) << "picture pixel " << i;
    }
}

struct EmptyCase {
    const char* name;
    QSize from;
    QSize to;
};

class EmptyAreaFilterTest : public ::testing::TestWithParam<EmptyCase> {};

// A filter from or to no pixels writes none, and leaves the target as it was.
TEST_P(EmptyAreaFilterTest, WritesNothing)
{
    const AreaFilter filter(GetParam().from, GetParam().to);
    QImage picture(GetParam().from, QImage::Format_RGB32);
    picture.fill(kBlack);
    QImage target(QSize(8, 8), QImage::Format_RGB32);
    target.fill(kBlue);
    const QImage before = target.copy();
    filter.apply(picture, target, QPoint(0, 0));
    EXPECT_EQ(target, before);
}

const EmptyCase kEmptyCases[] = {{"NoColumns", {0, 5}, {0, 7}},
                                 {"NoRows", {5, 0}, {7, 0}},
                                 {"NoPixels", {0, 0}, {0, 0}},
                                 {"FromNoColumns", {0, 5}, {7, 5}},
                                 {"ToNoPixels", {5, 5}, {0, 0}}};
INSTANTIATE_TEST_SUITE_P(Sizes, EmptyAreaFilterTest, ::testing::ValuesIn(kEmptyCases), CaseName());

} // namespace
