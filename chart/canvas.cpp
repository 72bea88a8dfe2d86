#include "canvas.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// What a text cell depends on: the font with all its settings, the
// resolution it is drawn at, the colour and the text.
struct TextCellKey {
    QFont font;
    int dotsPerMeterX;
    int dotsPerMeterY;
    QRgb colour;
    QString text;
    bool operator==(const TextCellKey& other) const
    {
        return colour == other.colour && dotsPerMeterX == other.dotsPerMeterX
            && dotsPerMeterY == other.dotsPerMeterY && text == other.text && font == other.font;
    }
};

size_t qHash(const TextCellKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.text, key.colour, key.font, key.dotsPerMeterX, key.dotsPerMeterY);
}

// No picture comes near this size; holding coordinates here keeps every
// product in the line stepping inside 64 bits.
constexpr int kCoordinateLimit = 1 << 29;

int HoldCoordinate(int v)
{
    return std::clamp(v, -kCoordinateLimit, kCoordinateLimit);
}

// Writes count pixels in a straight run from pixel on, delta apart; the
// first is step k of its line. Solid lines take colours[0] throughout,
// dotted ones colours[k & 1], alternating from the line's first point.
// Two pixels a turn, so that the colour of each is fixed for the loop.
void DrawRun(std::uint32_t* pixel, std::int64_t delta, std::int64_t k, std::int64_t count,
             const QRgb colours[2])
{
    const QRgb first = colours[k & 1];
    const QRgb second = colours[(k + 1) & 1];
    std::int64_t i = 0;
    for (; i + 1 < count; i += 2) {
        pixel[i * delta] = first;
        pixel[(i + 1) * delta] = second;
    }
    if (i < count)
        pixel[i * delta] = first;
}

} // namespace

QFont CanvasFont(int points, bool italic)
{
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(static_cast<int>(std::lround(points * 96.0 / 72.0)));
    font.setItalic(italic);
    return font;
}

Canvas::Canvas(QImage& image)
    : m_image(image)
    , m_font(CanvasFont(9))
    , m_metrics(m_font, &image)
{
    if (!image.isNull()) {
        m_bits = reinterpret_cast<std::uint32_t*>(image.bits());
        m_stride = image.bytesPerLine() / 4;
        m_width = image.width();
        m_height = image.height();
    }
    ReadFont();
}

void Canvas::MoveTo(int x, int y)
{
    m_x = HoldCoordinate(x);
    m_y = HoldCoordinate(y);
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

    const QRgb ink = m_penColor | 0xff000000u;
    constexpr QRgb white = 0xffffffffu;
    // Dots alternate with gaps from the line's first point on: step k takes
    // colours[k & 1].
    const QRgb colours[2] = {ink, m_penStyle == PenStyle::Dot ? white : ink};

    // Each step moves the pixel index by majorDelta, and by minorDelta more
    // when the minor coordinate moves on.
    const std::int64_t majorDelta = xMajor ? majorStep : majorStep * m_stride;
    const std::int64_t minorDelta = xMajor ? minorStep * m_stride : minorStep;

    if (minorLength == 0) {
        // Grid lines: straight across or straight down, the minor coordinate fixed.
        if (minor0 < 0 || minor0 >= minorLimit)
            return;
        const std::int64_t major = major0 + first * majorStep;
        std::uint32_t* const pixel = m_bits + (xMajor ? minor0 * m_stride + major : major * m_stride + minor0);
        DrawRun(pixel, majorDelta, first, last - first + 1, colours);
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
            m_bits[index] = colours[k & 1];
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

// What text needs of the font, read once per font.
void Canvas::ReadFont()
{
    m_ascent = m_metrics.ascent();
    m_textHeight = m_metrics.height();
    // The font engine drawText uses, so the same glyphs and advances.
    const QRawFont rawFont = QRawFont::fromFont(m_font);
    const QChar digits[10] = {u'0', u'1', u'2', u'3', u'4', u'5', u'6', u'7', u'8', u'9'};
    quint32 glyphs[10] = {};
    int glyphCount = 10;
    rawFont.glyphIndexesForChars(digits, 10, glyphs, &glyphCount);
    QPointF advances[10];
    rawFont.advancesForGlyphIndexes(glyphs, advances, glyphCount);
    for (int d = 0; d < 10; ++d)
        m_digitAdvances[d] = advances[d].x();
    // A font lacking a digit leaves the width of numbers to the metrics,
    // which find the digit in another font.
    m_digitsLaidOut = glyphCount == 10 && std::none_of(glyphs, glyphs + 10, [](quint32 g) { return g == 0; });
}

int Canvas::TextWidth(const QString& text) const
{
    if (IsDigits(text))
        return qRound(DigitsAdvance(text));
    return m_metrics.horizontalAdvance(text);
}

int Canvas::TextHeight() const
{
    return m_textHeight;
}

void Canvas::TextOut(int x, int y, const QString& text)
{
    if (!m_bits)
        return;
    const QImage& cell = TextCell(text);
    if (!cell.isNull()) {
        CopyCell(cell, x, y);
        return;
    }
    FillRect(x, y, TextWidth(text), m_textHeight, 0xffffffffu);
    DrawLetters(Painter(), x, y, text);
}

// The same few labels come back in every redraw, and drawing their letters
// was most of the text's cost. A text whose letters stay inside its cell
// looks the same wherever it stands: its cell painted white, then the
// letters over it. So it is drawn once onto a white scratch cell, and every
// later TextOut copies that cell. Letters that reach outside the cell (an
// italic overhang, say) blend with what lies there and are drawn each time.
const QImage& Canvas::TextCell(const QString& text)
{
    // Per thread, as each thread may draw its own picture; capped, as the
    // years of an odd table can make any number a label.
    constexpr int kMostCells = 512;
    thread_local QHash<TextCellKey, QImage> cells;
    static const QImage none;

    const TextCellKey key{m_font, m_image.dotsPerMeterX(), m_image.dotsPerMeterY(), m_fontColor, text};
    const auto found = cells.constFind(key);
    if (found != cells.constEnd())
        return *found;
    if (cells.size() >= kMostCells)
        return none;

    // The letters on white make the cell. Drawn on black as well, so that
    // letters of any colour, white ones too, show where they reach.
    const int width = TextWidth(text);
    const int margin = m_textHeight; // room for any overhang
    const QRect inside(margin, margin, width, m_textHeight);
    const auto lettersOn = [&](QRgb background) {
        QImage scratch(width + 2 * margin, m_textHeight + 2 * margin, QImage::Format_RGB32);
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
    constexpr QRgb kWhite = 0xffffffffu;
    constexpr QRgb kBlack = 0xff000000u;
    const QImage onWhite = lettersOn(kWhite);
    const bool keep = width > 0 && staysInside(onWhite, kWhite) && staysInside(lettersOn(kBlack), kBlack);
    return *cells.insert(key, keep ? onWhite.copy(inside) : QImage());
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

bool Canvas::IsDigits(const QString& text) const
{
    return m_digitsLaidOut && !text.isEmpty()
        && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

qreal Canvas::DigitsAdvance(const QString& text) const
{
    qreal advance = 0;
    for (const QChar c : text)
        advance += m_digitAdvances[c.unicode() - u'0'];
    return advance;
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
