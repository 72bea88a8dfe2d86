// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chart/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

int HoldCoordinate(int v)
{
    return std::clamp(v, -kCoordinateLimit, kCoordinateLimit);
}

} // namespace

QFont CanvasFont(int points, bool italic)
{
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(static_cast<int>(std::lround(points * 96.0 / 72.0)));
    font.setItalic(italic);
    // Named rather than left to the default, which Qt turns off in a
    // process whose screens are scaled: the labels then stay the same at
    // every scale. Light (vertical) hinting is fontconfig's default.
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}

Canvas::Canvas(QImage& image, TextCells& cells) : m_image(image), m_metrics(m_font, &image), m_cells(cells)
{
    ReadFont();
}

Canvas::Canvas(QImage& image) : m_image(image), m_metrics(m_font, &image), m_cells(m_ownCells)
{
    ReadFont();
}

void Canvas::MoveTo(int x, int y)
{
    m_x = HoldCoordinate(x);
    m_y = HoldCoordinate(y);
}

void Canvas::LineTo(int x, int y)
{
    // A curve takes one such step a month, two thousand in a redraw, where
    // the general line's clipping would cost more than the step's pixels.
    if (IsColumnStepInside(x, y))
        DrawColumnStep(x, y);
    else
        DrawLine(x, y);
}

// Solid, to the next column on either side, both ends inside the image.
bool Canvas::IsColumnStepInside(int x, int y) const
{
    // x is checked to be inside the image before it is subtracted, so that
    // any int may be passed in.
    return m_penStyle == PenStyle::Solid && unsigned(x) < unsigned(m_width) && unsigned(m_x) < unsigned(m_width)
           && unsigned(y) < unsigned(m_height) && unsigned(m_y) < unsigned(m_height) && (x - m_x == 1 || x - m_x == -1);
}

// The general line's rule for a step to the next column: the first half of
// the rows, rounded up, stay in the start's column and the rest go to the
// next one; a step of height 0 or 1 is the start pixel alone.
void Canvas::DrawColumnStep(int x, int y)
{
    const int height = std::abs(y - m_y);
    const int firstHalf = height > 2 ? (height + 1) / 2 : 1;
    const int rows = std::max(height, 1);
    const std::int64_t down = y >= m_y ? m_stride : -m_stride;
    // An index, not a pointer: after the last pixel it points past it,
    // which may be outside the image.
    std::int64_t index = m_y * m_stride + m_x;
    int k = 0;
    for (; k < firstHalf; ++k, index += down)
        m_bits[index] = m_penColor;
    index += x - m_x;
    for (; k < rows; ++k, index += down)
        m_bits[index] = m_penColor;
    m_x = x;
    m_y = y;
}

void Canvas::DrawLine(int x, int y)
{
    x = HoldCoordinate(x);
    y = HoldCoordinate(y);
    const std::int64_t x0 = m_x;
    const std::int64_t y0 = m_y;
    m_x = x;
    m_y = y;
    if (!m_bits)
        return;
    const std::int64_t dx = x - x0;
    const std::int64_t dy = y - y0;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const std::int64_t length = xMajor ? std::llabs(dx) : std::llabs(dy);
    if (length == 0)
        return;
    const std::int64_t minorLength = xMajor ? std::llabs(dy) : std::llabs(dx);
    const int majorStep = (xMajor ? dx : dy) > 0 ? 1 : -1;
    const int minorStep = (xMajor ? dy : dx) > 0 ? 1 : -1;
    const std::int64_t major0 = xMajor ? x0 : y0;
    const std::int64_t minor0 = xMajor ? y0 : x0;
    const std::int64_t majorLimit = xMajor ? m_width : m_height;
    const std::int64_t minorLimit = xMajor ? m_height : m_width;

    // Step k of the line lies at major0 + k * majorStep; keep the steps whose
    // major coordinate falls inside the image.
    const bool forwards = majorStep > 0;
    const std::int64_t first = std::max<std::int64_t>(0, forwards ? -major0 : major0 - (majorLimit - 1));
    const std::int64_t last = std::min(length - 1, forwards ? majorLimit - 1 - major0 : major0);
    if (first > last)
        return;

    // Dots alternate with gaps from the line's first point on: step k takes
    // colors[k & 1].
    const QRgb colors[2] = {m_penColor, m_penStyle == PenStyle::Dot ? kWhite : m_penColor};

    // Each step moves the pixel index by majorDelta, and by minorDelta more
    // when the minor coordinate moves on.
    const std::int64_t majorDelta = xMajor ? majorStep : majorStep * m_stride;
    const std::int64_t minorDelta = xMajor ? minorStep * m_stride : minorStep;

    if (minorLength == 0) {
        // Straight across or straight down, as every grid line is: the minor
        // coordinate stays, and the grids' many pixels need no stepping.
        if (minor0 < 0 || minor0 >= minorLimit)
            return;
        const std::int64_t major = major0 + first * majorStep;
        std::int64_t index = xMajor ? minor0 * m_stride + major : major * m_stride + minor0;
        for (std::int64_t k = first; k <= last; ++k, index += majorDelta)
            m_bits[index] = colors[k & 1];
        return;
    }

    // The minor offset at step k is floor((2k * minorLength + length) / (2 length)),
    // the nearest pixel to the ideal line; carried forward as quotient and rest.
    const std::int64_t denominator = 2 * length;
    const std::int64_t numerator = 2 * first * minorLength + length;
    const std::int64_t offset = numerator / denominator;
    std::int64_t rest = numerator % denominator;
    const std::int64_t increment = 2 * minorLength;

    std::int64_t minor = minor0 + offset * minorStep;
    const std::int64_t major = major0 + first * majorStep;
    // Kept as an index, not a pointer: the minor coordinate may start or end
    // outside the image, where no pixel is written.
    std::int64_t index = xMajor ? minor * m_stride + major : major * m_stride + minor;

    for (std::int64_t k = first; k <= last; ++k) {
        if (minor >= 0 && minor < minorLimit)
            m_bits[index] = colors[k & 1];
        index += majorDelta;
        rest += increment;
        if (rest >= denominator) {
            rest -= denominator;
            minor += minorStep;
            index += minorDelta;
        }
    }
}

void Canvas::SetFont(const QFont& font)
{
    m_font = font;
    m_metrics = QFontMetrics(m_font, &m_image);
    ReadFont();
    if (m_painter)
        m_painter->setFont(m_font);
}

// What text needs of the font, read once per font: the metrics look the
// font up again on every call.
void Canvas::ReadFont()
{
    m_ascent = m_metrics.ascent();
    m_textHeight = m_metrics.height();
}

int Canvas::TextWidth(const QString& text)
{
    const TextCell* const cell = Cell(text);
    return cell ? cell->width : m_metrics.horizontalAdvance(text);
}

void Canvas::TextOut(int x, int y, const QString& text)
{
    if (!m_bits)
        return;
    const TextCell* const cell = Cell(text);
    if (cell && !cell->picture.isNull()) {
        CopyCell(cell->picture, x, y);
        return;
    }
    FillRect(x, y, TextWidth(text), m_textHeight, kWhite);
    DrawLetters(Painter(), x, y, text);
}

// The cell of text in the current font and colour: the one kept, else a new
// one, kept while there is room; nullptr when there is none, or no picture
// to draw on.
const TextCell* Canvas::Cell(const QString& text)
{
    if (!m_bits)
        return nullptr;
    const TextCellKey key{m_font, m_image.dotsPerMeterX(), m_image.dotsPerMeterY(), m_fontColor, text};
    if (const TextCell* const kept = m_cells.Find(key))
        return kept;
    if (m_cells.IsFull())
        return nullptr;
    return &m_cells.Keep(key, MakeCell(text));
}

// A text whose letters stay inside its cell looks the same wherever it
// stands: its cell painted white, then the letters over it. So it is drawn
// once onto a white scratch cell, which TextOut copies from then on.
TextCell Canvas::MakeCell(const QString& text)
{
    TextCell cell;
    cell.width = m_metrics.horizontalAdvance(text);
    const int margin = m_textHeight; // room for any overhang
    const QRect inside(margin, margin, cell.width, m_textHeight);
    const auto lettersOn = [&](QRgb background) {
        QImage scratch(cell.width + 2 * margin, m_textHeight + 2 * margin, QImage::Format_RGB32);
        scratch.setDotsPerMeterX(m_image.dotsPerMeterX());
        scratch.setDotsPerMeterY(m_image.dotsPerMeterY());
        scratch.fill(background);
        QPainter painter(&scratch);
        painter.setFont(m_font);
        DrawLetters(painter, margin, margin, text);
        return scratch;
    };
    const auto staysInside = [&](const QImage& scratch, QRgb background) {
        for (int row = 0; row < scratch.height(); ++row) {
            const auto* line = reinterpret_cast<const QRgb*>(scratch.constScanLine(row));
            for (int column = 0; column < scratch.width(); ++column) {
                if (line[column] != background && !inside.contains(column, row))
                    return false;
            }
        }
        return true;
    };
    // Drawn on black as well, so that letters of any colour, white ones too,
    // show where they reach.
    const QImage onWhite = lettersOn(kWhite);
    if (cell.width > 0 && staysInside(onWhite, kWhite) && staysInside(lettersOn(kBlack), kBlack))
        cell.picture = onWhite.copy(inside);
    return cell;
}

void Canvas::CopyCell(const QImage& cell, int left, int top)
{
    const int x0 = std::max(left, 0);
    const int y0 = std::max(top, 0);
    const int x1 = int(std::min<std::int64_t>(std::int64_t(left) + cell.width(), m_width));
    const int y1 = int(std::min<std::int64_t>(std::int64_t(top) + cell.height(), m_height));
    for (int y = y0; y < y1 && x0 < x1; ++y) {
        const auto* from = reinterpret_cast<const std::uint32_t*>(cell.constScanLine(y - top)) + (x0 - left);
        std::copy(from, from + (x1 - x0), m_bits + y * m_stride + x0);
    }
}

// The letters of text, their cell's top-left corner at (x, y), in the
// current font and colour.
void Canvas::DrawLetters(QPainter& painter, int x, int y, const QString& text)
{
    painter.setPen(QColor::fromRgb(m_fontColor));
    painter.drawText(x, y + m_ascent, text);
}

void Canvas::FillRect(int left, int top, int width, int height, QRgb color)
{
    const int x0 = std::max(left, 0);
    const int y0 = std::max(top, 0);
    const int x1 = std::min<std::int64_t>(std::int64_t(left) + width, m_width);
    const int y1 = std::min<std::int64_t>(std::int64_t(top) + height, m_height);
    for (int y = y0; y < y1; ++y)
        std::fill(m_bits + y * m_stride + x0, m_bits + y * m_stride + std::max(x0, x1), color);
}

QPainter& Canvas::Painter()
{
    if (!m_painter) {
        m_painter.emplace(&m_image);
        m_painter->setFont(m_font);
    }
    return *m_painter;
}
