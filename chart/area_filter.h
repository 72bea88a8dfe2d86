// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The chart put into a fractional scale's screen pixels in one pass: each
// screen pixel is the mean of the part of the picture it covers, the
// picture stretched over the whole screen size (as Qt's smooth scaling
// stretches it), with exact integer weights.
//
// Along one axis, n picture pixels cover m screen pixels. With g their
// greatest common divisor, a picture pixel is m / g units long and a screen
// pixel n / g, so every overlap is a whole number of units and a screen
// pixel's weights add up to n / g. In two dimensions a channel's sum of
// weight times value is exact; its mean is that sum divided by the product
// D of the two screen pixels' lengths, and the rule of rounding is:
//
//   value = floor((sum + floor(D / 2)) / D)
//
// the nearest integer, a half rounded up. A screen pixel wholly inside one
// picture pixel, or over pixels of one colour, thus keeps that colour
// exactly, and at a whole scale every picture pixel becomes a block of its
// own colour.
//
// The weights depend on the sizes only: they are worked out once per
// picture size and scale (AreaFilter's constructor), not per picture.

#include <QImage>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <vector>

class AreaFilter {
public:
    AreaFilter() = default;
    // The weights from a picture of size `from` to `to` screen pixels. Where
    // either is empty the filter writes nothing.
    AreaFilter(QSize from, QSize to);

    QSize from() const { return m_from; }
    QSize to() const { return m_to; }

    // Writes the screen pixels of `picture` (from() large, Format_RGB32)
    // into the `to()`-sized area of `target` (Format_RGB32 or
    // Format_ARGB32_Premultiplied) whose top left is at `at`; the area lies
    // inside target. Every pixel written is opaque.
    void apply(const QImage& picture, QImage& target, QPoint at) const;

    // One axis's weights: for each screen pixel, the first picture pixel
    // it covers and the lengths of its overlaps with it and the next ones.
    struct Axis {
        std::vector<int> first;             // per screen pixel
        std::vector<int> count;             // picture pixels covered
        std::vector<int> offset;            // into weights
        std::vector<std::uint32_t> weights; // overlaps, in units
        std::uint32_t length = 1;           // a screen pixel's length in units
    };
    // The weights of n picture pixels over m screen pixels.
    static Axis Weights(int n, int m);

private:
    // The filter where every screen pixel covers at most two picture pixels
    // each way, as at every scale above 1 (and at some below, 1/2 or 2/3
    // say). Neighbouring picture rows differ in few columns, so the screen
    // row of a picture row alone is kept and made the next one's by summing
    // anew the screen columns over the columns where the two differ; a
    // screen row over two picture rows is the first one's, with those
    // columns blended.
    void applyUpscaled(const QImage& picture, QImage& target, QPoint at) const;
    // Any other: every pixel summed over all it covers.
    void applyGeneral(const QImage& picture, QImage& target, QPoint at) const;
    // The mean of the weighted sums of one screen pixel's channels, by the
    // reciprocal, or by division where D is too large for it.
    QRgb mean(const std::uint64_t (&sum)[3]) const;
    QRgb dividedMean(const std::uint64_t (&sum)[3]) const;

    // Per screen column of the upscaled filter: its two picture columns
    // (the same one twice when it covers one) with their weights.
    struct Pair {
        int first;
        int second;
        std::uint32_t firstWeight;
        std::uint32_t secondWeight;
    };
    static std::vector<Pair> Pairs(const Axis& axis);

    QSize m_from;
    QSize m_to;
    Axis m_columns;
    Axis m_rows;
    bool m_upscaled = false;
    std::vector<Pair> m_columnPairs;
    std::vector<Pair> m_rowPairs;
    // Per picture column, the first screen column over it and the first
    // one past those over it.
    std::vector<int> m_coverStart;
    std::vector<int> m_coverEnd;
    // D = columns' length x rows' length, and the division by it as a
    // multiplication: floor(x / D) == (x * m_reciprocal) >> m_shift for
    // every sum x that can occur (below 256 D).
    std::uint64_t m_divisor = 1;
    bool m_byReciprocal = true;
    std::uint64_t m_reciprocal = 1;
    int m_shift = 0;
    std::uint32_t m_half = 0; // floor(D / 2)
    // The mean of a screen pixel over one picture row, for each channel sum
    // x up to 255 L (L the columns' length): floor((x + floor(L / 2)) / L).
    // It is the mean over D of that pixel's sum, R x (R the rows' length).
    std::vector<std::uint8_t> m_lineMeans;
};
