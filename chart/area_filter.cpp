// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chart/area_filter.h"

#include "chart/colors.h"

#include <algorithm>
#include <numeric>

namespace {

// The largest D whose sums (below 256 D) times the reciprocal fit in 64
// bits; beyond it the filter divides.
constexpr std::uint64_t kMostForReciprocal = std::uint64_t(1) << 23;

std::uint32_t Channel(QRgb pixel, int shift)
{
    return (pixel >> shift) & 0xffu;
}

// A pixel's three channels 21 bits apart, so that one multiplication
// weighs all three: a screen pixel's weights add up to the columns' length,
// which the upscaled filter takes below 2^13 (the constructor), so their sum
// times 255 stays below 2^21.
constexpr int kSpreadBits = 21;
constexpr std::uint64_t kSpreadMask = (std::uint64_t(1) << kSpreadBits) - 1;

std::uint64_t Spread(QRgb pixel)
{
    return std::uint64_t(pixel & 0xffu) | (std::uint64_t(pixel & 0xff00u) << (kSpreadBits - 8))
           | (std::uint64_t(pixel & 0xff0000u) << (2 * kSpreadBits - 16));
}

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
                 && m_columns.length < (std::uint32_t(1) << (kSpreadBits - 8));
    if (m_upscaled) {
        m_columnPairs = Pairs(m_columns);
        m_rowPairs = Pairs(m_rows);
        m_runEnd.assign(std::size_t(from.width()), to.width());
        int j = 0;
        for (int e = 0; e < from.width(); ++e) {
            while (j < to.width() && m_columnPairs[std::size_t(j)].second <= e)
                ++j;
            m_runEnd[std::size_t(e)] = j;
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

// The last picture column from e on in which both rows stay as at e: four
// at a time while they can, then one by one.
template <bool OneRow>
int RunEnd(const QRgb* a, const QRgb* b, int e, int n)
{
    const QRgb p = a[e];
    const QRgb q = b[e];
    while (e + 4 < n) {
        QRgb differ = (a[e + 1] ^ p) | (a[e + 2] ^ p) | (a[e + 3] ^ p) | (a[e + 4] ^ p);
        if (!OneRow)
            differ |= (b[e + 1] ^ q) | (b[e + 2] ^ q) | (b[e + 3] ^ q) | (b[e + 4] ^ q);
        if (differ)
            break;
        e += 4;
    }
    while (e + 1 < n && a[e + 1] == p && (OneRow || b[e + 1] == q))
        ++e;
    return e;
}

} // namespace

template <bool OneRow>
void AreaFilter::upscaledRow(const QRgb* a, const QRgb* b, std::uint64_t wa, std::uint64_t wb, QRgb* out) const
{
    const int n = m_from.width();
    const int m = m_to.width();
    const Pair* const columns = m_columnPairs.data();
    const int* const runEnd = m_runEnd.data();
    const std::uint64_t columnLength = m_columns.length;
    for (int x = 0; x < m;) {
        const Pair& c = columns[x];
        if (a[c.first] == a[c.second] && (OneRow || b[c.first] == b[c.second])) {
            // A run of picture columns alike in both rows: every screen
            // column inside it takes their vertical mean.
            const int e = RunEnd<OneRow>(a, b, c.second, n);
            QRgb value = a[e] | kOpaque;
            if (!OneRow && a[e] != b[e]) {
                std::uint64_t sum[3];
                for (int k = 0; k < 3; ++k)
                    sum[k] = columnLength * (wa * Channel(a[e], 8 * k) + wb * Channel(b[e], 8 * k));
                value = mean(sum);
            }
            const int end = runEnd[e];
            std::fill(out + x, out + end, value);
            x = end;
            continue;
        }
        const std::uint64_t first = c.firstWeight * Spread(a[c.first]) + c.secondWeight * Spread(a[c.second]);
        const std::uint64_t second =
            OneRow ? 0 : c.firstWeight * Spread(b[c.first]) + c.secondWeight * Spread(b[c.second]);
        std::uint64_t sum[3];
        for (int k = 0; k < 3; ++k)
            sum[k] = wa * ((first >> (k * kSpreadBits)) & kSpreadMask)
                     + (OneRow ? 0 : wb * ((second >> (k * kSpreadBits)) & kSpreadMask));
        out[x] = mean(sum);
        ++x;
    }
}

void AreaFilter::applyUpscaled(const QImage& picture, QImage& target, QPoint at) const
{
    for (int y = 0; y < m_to.height(); ++y) {
        const Pair& rows = m_rowPairs[std::size_t(y)];
        const auto* a = reinterpret_cast<const QRgb*>(picture.constScanLine(rows.first));
        const auto* b = reinterpret_cast<const QRgb*>(picture.constScanLine(rows.second));
        auto* out = reinterpret_cast<QRgb*>(target.scanLine(at.y() + y)) + at.x();
        if (rows.first == rows.second)
            upscaledRow<true>(a, a, rows.firstWeight, 0, out);
        else
            upscaledRow<false>(a, b, rows.firstWeight, rows.secondWeight, out);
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
