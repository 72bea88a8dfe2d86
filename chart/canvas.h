// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A small drawing surface on a 32-bit QImage with the semantics the chart is
// laid out for: one-pixel lines that cover their first point and leave out
// their end point, dotted lines whose gaps are painted white, and text whose
// whole cell is painted white behind it, placed by its top-left corner.

#include "chart/colors.h"
#include "chart/coordinate_limit.h"
#include "chart/text_cells.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>

#include <cstdint>
#include <optional>

enum class PenStyle { Solid, Dot };

// The font a canvas starts with, and the chart's labels are drawn in.
constexpr int kDefaultFontPoints = 9;

// The chart's fonts, given in points at 96 dots per inch and set by pixel
// size so that the picture does not depend on the screen.
QFont CanvasFont(int points, bool italic = false);

class Canvas {
public:
    // The image must be Format_RGB32 or Format_ARGB32 and outlive the canvas.
    // The cells of the texts drawn are kept in cells, which must outlive the
    // canvas too, and those kept there before are used again.
    Canvas(QImage& image, TextCells& cells);
    // Keeps the cells of its texts in a store of its own.
    explicit Canvas(QImage& image);

    // Any alpha is dropped: the pixels of an RGB32 picture are opaque.
    void SetPenColor(QRgb color) { m_penColor = qRgb(qRed(color), qGreen(color), qBlue(color)); }
    void SetPenStyle(PenStyle style) { m_penStyle = style; }
    void MoveTo(int x, int y);
    // From the current position up to, not including, (x, y), which becomes
    // the current position. One pixel per step along the longer axis, the
    // other coordinate rounded to the nearest pixel (halves away from the
    // start), clipped to the image.
    void LineTo(int x, int y);

    void SetFont(const QFont& font);
    void SetFontColor(QRgb color) { m_fontColor = color; }
    int TextWidth(const QString& text);
    int TextHeight() const { return m_textHeight; }
    void TextOut(int x, int y, const QString& text);

private:
    void ReadFont();
    bool IsColumnStepInside(int x, int y) const;
    void DrawColumnStep(int x, int y);
    void DrawLine(int x, int y);
    void FillRect(int left, int top, int width, int height, QRgb color);
    QPainter& Painter();
    void DrawLetters(QPainter& painter, int x, int y, const QString& text);
    const TextCell* Cell(const QString& text);
    TextCell MakeCell(const QString& text);
    void CopyCell(const QImage& cell, int left, int top);

    QImage& m_image;
    // Null, and all 0, for a null image.
    std::uint32_t* const m_bits = reinterpret_cast<std::uint32_t*>(m_image.bits());
    const std::int64_t m_stride = m_image.bytesPerLine() / 4; // in pixels
    const int m_width = m_image.width();
    const int m_height = m_image.height();
    int m_x = 0;
    int m_y = 0;
    QRgb m_penColor = kBlack;
    PenStyle m_penStyle = PenStyle::Solid;
    QRgb m_fontColor = kBlack;
    QFont m_font = CanvasFont(kDefaultFontPoints);
    QFontMetrics m_metrics;
    int m_ascent = 0;
    int m_textHeight = 0;
    std::optional<QPainter> m_painter; // opened at the first text
    TextCells m_ownCells;              // used when no store is handed in
    TextCells& m_cells;
};
