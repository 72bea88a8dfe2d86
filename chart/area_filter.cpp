// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chart/area_filter.h"

#include "chart/colors.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace {

// The largest D whose sums (below 256 D) times the reciprocal fit in 64
// bits; beyond it the filter divides.
constexpr std::uint64_t kMostForReciprocal = std::uint64_t(1) << 23;

std::uint32_t Channel(QRgb pixel, int shift)
{
    return (pixel >> shift) & 0xffu;
}

// The upscaled filter's screen pixel sums: blue in the low 32 bits of one
// word and red in its high 32, so that one multiplication weighs both, and
// green alone. Every sum is at most 255 D, below 2^31 as the reciprocal's
// range keeps D at most 2^23, so blue never carries into red.
struct Sums {
    std::uint64_t redBlue;
    std::uint64_t green;
};

constexpr std::uint64_t kLowWord = 0xffffffffu;

// Sums of one pixel with weight 1.
Sums Split(QRgb pixel)
{
    return {std::uint64_t(pixel & 0xffu) | (std::uint64_t(pixel & 0xff0000u) << 16), (pixel >> 8) & 0xffu};
}

Sums Weighed(std::uint64_t wa, const Sums& a, std::uint64_t wb, const Sums& b)
{
    return {wa * a.redBlue + wb * b.redBlue, wa * a.green + wb * b.green};
}

// The upscaled filter takes the columns' length below this, so that a
// table of a screen pixel's means over one row, 255 L + 1 entries, stays small.
constexpr std::uint32_t kMostColumnLength = std::uint32_t(1) << 13;

} // namespace

AreaFilter::Axis AreaFilter::Weights(int n, int m)
{
    Axis axis;
    const int g = std::gcd(n, m);
    const std::int64_t source = m / g; // a picture pixel's length
    const std::int64_t screen = n / g; // a screen pixel's length
    axis.length = std::uint32_t(screen);
    axis.first.reserve(std::size_t(m));
    axis.count.reserve(std::size_t(m));
    axis.offset.reserve(std::size_t(m));
    for (int j = 0; j < m; ++j) {
        const std::int64_t from = j * screen;
        const std::int64_t to = from + screen;
        const int first = int(from / source);
        axis.first.push_back(first);
        axis.offset.push_back(int(axis.weights.size()));
        int count = 0;
        for (std::int64_t i = first; i * source < to; ++i, ++count)
            axis.weights.push_back(std::uint32_t(std::min(to, (i + 1) * source) - std::max(from, i * source)));
        axis.count.push_back(count);
    }
    return axis;
}

AreaFilter::AreaFilter(QSize from, QSize to) : m_from(from), m_to(to)
{
    // No pixels on either side leave nothing to weigh: apply() writes none.
    if (from.isEmpty() || to.isEmpty())
        return;
    m_columns = Weights(from.width(), to.width());
    m_rows = Weights(from.height(), to.height());
    const std::uint64_t d = std::uint64_t(m_columns.length) * m_rows.length;
    m_half = std::uint32_t(d / 2);
    m_divisor = d;
    m_byReciprocal = d <= kMostForReciprocal;
    if (m_byReciprocal) {
        // 2^shift >= 256 D^2, so that the reciprocal's excess, below D,
        // times a sum, below 256 D, stays below 2^shift.
        while ((std::uint64_t(1) << m_shift) < 256 * d * d)
            ++m_shift;
        m_reciprocal = ((std::uint64_t(1) << m_shift) + d - 1) / d;
    }
    m_upscaled = m_byReciprocal
                 && std::all_of(m_columns.count.begin(), m_columns.count.end(), [](int c) { return c <= 2; })
                 && std::all_of(m_rows.count.begin(), m_rows.count.end(), [](int c) { return c <= 2; })
                 && m_columns.length < kMostColumnLength;
    if (m_upscaled) {
        m_columnPairs = Pairs(m_columns);
        m_rowPairs = Pairs(m_rows);
        m_coverStart.assign(std::size_t(from.width()), to.width());
        m_coverEnd.assign(std::size_t(from.width()), to.width());
        int start = 0;
        int end = 0;
        for (int e = 0; e < from.width(); ++e) {
            while (start < to.width() && m_columnPairs[std::size_t(start)].second < e)
                ++start;
            while (end < to.width() && m_columnPairs[std::size_t(end)].first <= e)
                ++end;
            m_coverStart[std::size_t(e)] = start;
            m_coverEnd[std::size_t(e)] = end;
        }
        // floor((x + floor(L / 2)) / L) is v from v L - floor(L / 2) on,
        // and 255 from 255 L - floor(L / 2) up to 255 L.
        const std::size_t length = m_columns.length;
        m_lineMeans.resize(255 * length + 1);
        for (std::size_t v = 0; v < 256; ++v) {
            const std::size_t first = v == 0 ? 0 : v * length - length / 2;
            const std::size_t past = v == 255 ? m_lineMeans.size() : (v + 1) * length - length / 2;
            std::fill(m_lineMeans.begin() + std::ptrdiff_t(first), m_lineMeans.begin() + std::ptrdiff_t(past),
                      std::uint8_t(v));
        }
    }
}

std::vector<AreaFilter::Pair> AreaFilter::Pairs(const Axis& axis)
{
    std::vector<Pair> pairs;
    pairs.reserve(axis.first.size());
    for (std::size_t j = 0; j < axis.first.size(); ++j) {
        const std::uint32_t* weights = axis.weights.data() + axis.offset[j];
        const bool two = axis.count[j] == 2;
        pairs.push_back({axis.first[j], axis.first[j] + (two ? 1 : 0), weights[0], two ? weights[1] : 0});
    }
    return pairs;
}

QRgb AreaFilter::mean(const std::uint64_t (&sum)[3]) const
{
    QRgb pixel = kOpaque;
    for (int c = 0; c < 3; ++c)
        pixel |= QRgb(((sum[c] + m_half) * m_reciprocal) >> m_shift) << (8 * c);
    return pixel;
}

QRgb AreaFilter::dividedMean(const std::uint64_t (&sum)[3]) const
{
    QRgb pixel = kOpaque;
    for (int c = 0; c < 3; ++c)
        pixel |= QRgb((sum[c] + m_half) / m_divisor) << (8 * c);
    return pixel;
}

void AreaFilter::apply(const QImage& picture, QImage& target, QPoint at) const
{
    if (m_from.isEmpty() || m_to.isEmpty())
        return;
    if (m_upscaled)
        applyUpscaled(picture, target, at);
    else
        applyGeneral(picture, target, at);
}

namespace {

// Calls span(first, last) for each run of columns, first to last, in which
// rows a and b of n pixels differ, in order. Nearly all of two neighbouring
// chart rows is alike: eight pixels are compared at a time while they are.
template <typename Span>
void ForDifferingSpans(const QRgb* a, const QRgb* b, int n, Span span)
{
    int e = 0;
    while (e < n) {
        while (e + 8 <= n) {
            QRgb differ = 0;
            for (int k = 0; k < 8; ++k)
                differ |= a[e + k] ^ b[e + k];
            if (differ)
                break;
            e += 8;
        }
        while (e < n && a[e] == b[e])
            ++e;
        if (e == n)
            return;
        const int first = e;
        while (e < n && a[e] != b[e])
            ++e;
        span(first, e - 1);
    }
}

} // namespace

void AreaFilter::applyUpscaled(const QImage& picture, QImage& target, QPoint at) const
{
    const int n = m_from.width();
    const int m = m_to.width();
    const Pair* const columns = m_columnPairs.data();
    const auto row = [&picture](int r) { return reinterpret_cast<const QRgb*>(picture.constScanLine(r)); };
    // A screen pixel's channels summed along its row over one picture row,
    // and their mean over the columns' length, from the table.
    const auto across = [columns](const QRgb* pictureRow, int x) {
        const Pair& c = columns[x];
        return Weighed(c.firstWeight, Split(pictureRow[c.first]), c.secondWeight, Split(pictureRow[c.second]));
    };
    const std::uint8_t* const lineMeans = m_lineMeans.data();
    const auto lineMean = [lineMeans](const Sums& sums) {
        return kOpaque | QRgb(lineMeans[sums.redBlue & kLowWord]) | (QRgb(lineMeans[sums.green]) << 8)
               | (QRgb(lineMeans[sums.redBlue >> 32]) << 16);
    };

    // The screen row of the picture row `current` alone, and its sums.
    int current = 0;
    std::vector<QRgb> kept(std::size_t(m), 0);
    std::vector<Sums> sums(std::size_t(m), Sums{0, 0});
    for (int x = 0; x < m; ++x) {
        sums[std::size_t(x)] = across(row(0), x);
        kept[std::size_t(x)] = lineMean(sums[std::size_t(x)]);
    }
    // Makes them the next picture row's. Where out is given, it holds the
    // kept row already, and the screen columns over the picture columns in
    // which the two rows differ are blended into it with weights wa and wb;
    // elsewhere the two rows' means are the same. Two runs of differing
    // columns have an alike column between them, and a screen column covers
    // at most two neighbouring picture columns, so no screen column lies
    // over two runs: each is summed once, from the sums of the row above.
    const auto next = [&](QRgb* out, std::uint64_t wa, std::uint64_t wb) {
        const QRgb* const b = row(current + 1);
        ForDifferingSpans(row(current), b, n, [&](int first, int last) {
            const int end = m_coverEnd[std::size_t(last)];
            for (int x = m_coverStart[std::size_t(first)]; x < end; ++x) {
                const Sums below = across(b, x);
                if (out) {
                    const Sums both = Weighed(wa, sums[std::size_t(x)], wb, below);
                    const std::uint64_t sum[3] = {both.redBlue & kLowWord, both.green, both.redBlue >> 32};
                    out[x] = mean(sum);
                }
                sums[std::size_t(x)] = below;
                kept[std::size_t(x)] = lineMean(below);
            }
        });
        ++current;
    };

    const std::size_t bytes = std::size_t(m) * sizeof(QRgb);
    for (int y = 0; y < m_to.height(); ++y) {
        const Pair& rows = m_rowPairs[std::size_t(y)];
        while (current < rows.first)
            next(nullptr, 0, 0);
        auto* out = reinterpret_cast<QRgb*>(target.scanLine(at.y() + y)) + at.x();
        std::memcpy(out, kept.data(), bytes);
        // Over two rows: the first one's pixels, blended where the two
        // differ; the screen rows below start in the second one or later.
        if (rows.second != rows.first)
            next(out, rows.firstWeight, rows.secondWeight);
    }
}

void AreaFilter::applyGeneral(const QImage& picture, QImage& target, QPoint at) const
{
    const int width = m_to.width();
    for (int y = 0; y < m_to.height(); ++y) {
        const int firstY = m_rows.first[std::size_t(y)];
        const int countY = m_rows.count[std::size_t(y)];
        const std::uint32_t* const weightsY = m_rows.weights.data() + m_rows.offset[std::size_t(y)];
        auto* out = reinterpret_cast<QRgb*>(target.scanLine(at.y() + y)) + at.x();
        for (int x = 0; x < width; ++x) {
            const int firstX = m_columns.first[std::size_t(x)];
            const int countX = m_columns.count[std::size_t(x)];
            const std::uint32_t* const weightsX = m_columns.weights.data() + m_columns.offset[std::size_t(x)];
            std::uint64_t sum[3] = {0, 0, 0};
            for (int k = 0; k < countY; ++k) {
                const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(firstY + k)) + firstX;
                std::uint64_t across[3] = {0, 0, 0};
                for (int t = 0; t < countX; ++t) {
                    for (int c = 0; c < 3; ++c)
                        across[c] += weightsX[t] * Channel(line[t], 8 * c);
                }
                for (int c = 0; c < 3; ++c)
                    sum[c] += weightsY[k] * across[c];
            }
            out[x] = m_byReciprocal ? mean(sum) : dividedMean(sum);
        }
    }
}
