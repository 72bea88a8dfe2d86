#pragma once
// A small drawing surface on a 32-bit QImage with the semantics the chart is
// laid out for: one-pixel lines that cover their first point and leave out
// their end point, dotted lines whose gaps are painted white, and text whose
// whole cell is painted white behind it, placed by its top-left corner.

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

enum class PenStyle { Solid, Dot };

// The chart's fonts, given in points at 96 dots per inch and set by pixel
// size so that the picture does not depend on the screen.
QFont CanvasFont(int points, bool italic = false);

class Canvas {
public:
    // The image must be Format_RGB32 or Format_ARGB32 and outlive the canvas.
    explicit Canvas(QImage& image);

    void SetPenColor(QRgb color) { m_penColor = color; }
    void SetPenStyle(PenStyle style) { m_penStyle = style; }
    void MoveTo(int x, int y);
    // From the current position up to, not including, (x, y), which becomes
    // the current position. One pixel per step along the longer axis, the
    // other coordinate rounded to the nearest pixel (halves away from the
    // start), clipped to the image.
    void LineTo(int x, int y)
    {
        if (IsSolidColumnStep(x, y))
            StepToNextColumn(x, y);
        else
            DrawLine(x, y);
    }

    void SetFont(const QFont& font);
    void SetFontColor(QRgb color) { m_fontColor = color; }
    int TextWidth(const QString& text) const;
    int TextHeight() const;
    void TextOut(int x, int y, const QString& text);

private:
    // A curve's every step: solid, one column across, both ends inside the
    // image. Inline and without the general clipping, as a curve takes one
    // per month and the call and the clipping cost more than the pixels.
    bool IsSolidColumnStep(int x, int y) const
    {
        // x is inside the image before it is subtracted, so that any int
        // may be passed in.
        return m_penStyle == PenStyle::Solid && unsigned(x) < unsigned(m_width) && unsigned(m_x) < unsigned(m_width)
            && unsigned(y) < unsigned(m_height) && unsigned(m_y) < unsigned(m_height)
            && (x - m_x == 1 || x - m_x == -1);
    }
    // By the rule of DrawLine, the first half of the rows, rounded up, stay
    // in the start's column and the rest go to the next one; a step of
    // height 0 or 1 is the start pixel alone.
    void StepToNextColumn(int x, int y)
    {
        const int height = y >= m_y ? y - m_y : m_y - y;
        const int firstHalf = height > 2 ? (height + 1) / 2 : 1;
        const int rows = height > 1 ? height : 1;
        const std::int64_t down = y >= m_y ? m_stride : -m_stride;
        const QRgb ink = m_penColor | 0xff000000u;
        // An index, not a pointer: after the last pixel it points past it,
        // which may be outside the image.
        std::int64_t index = m_y * m_stride + m_x;
        int k = 0;
        for (; k < firstHalf; ++k, index += down)
            m_bits[index] = ink;
        index += x - m_x;
        for (; k < rows; ++k, index += down)
            m_bits[index] = ink;
        m_x = x;
        m_y = y;
    }
    // Any other line, clipped to the image.
    void DrawLine(int x, int y);
    void FillRect(int left, int top, int width, int height, QRgb color);
    QPainter& Painter();
    void ReadFont();
    // A number, whose width this canvas adds up itself.
    bool IsDigits(const QString& text) const;
    qreal DigitsAdvance(const QString& text) const;
    void DrawLetters(QPainter& painter, int x, int y, const QString& text);
    const QImage& TextCell(const QString& text);
    void CopyCell(const QImage& cell, int left, int top);

    QImage& m_image;
    std::uint32_t* m_bits = nullptr;
    std::int64_t m_stride = 0; // in pixels
    int m_width = 0;
    int m_height = 0;
    int m_x = 0;
    int m_y = 0;
    QRgb m_penColor = qRgb(0, 0, 0);
    PenStyle m_penStyle = PenStyle::Solid;
    QRgb m_fontColor = qRgb(0, 0, 0);
    QFont m_font;
    QFontMetrics m_metrics;
    // Read once per font: the metrics look the font up again on every call.
    int m_ascent = 0;
    int m_textHeight = 0;
    // Nearly every label is a number, and the year labels are centred by
    // their width at every redraw. Digits need no shaping: each is one glyph
    // with its own advance and no kerning between them, looked up here once
    // per font, so a number's width is the sum of its digits' advances.
    std::array<qreal, 10> m_digitAdvances{};
    bool m_digitsLaidOut = false;
    std::optional<QPainter> m_painter; // opened at the first text
};
