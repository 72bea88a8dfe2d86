// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The redraw and the loader take shortcuts for speed: the table's own rows
// read from their known places, a curve's steps drawn without the general
// clipping, and the labels copied from cells drawn once. Each is held here
// against a plain version written the obvious way: the chart drawn with one
// LineTo per month and one TextOut per text on a line and text routine of its
// own, the rows split at every tab and read with Qt's own number conversion,
// the numbers read by the C++ library alone. The fast and the plain results
// must agree exactly: pixel for pixel, bit for bit.

#include "chart/canvas.h"
#include "chart/redraw.h"
#include "chart/text_cells.h"
#include "data/bound_table.h"
#include "series/month_series.h"
#include "series/text_numbers.h"
#include "tests/param_names.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using case_names::operator<<;

const QStringList& Table()
{
    static const QStringList rows = BoundTable();
    return rows;
}

// ---------------------------------------------------------------------------
// The plain loader: every field cut out by splitting at the tabs, numbers read
// by QString. A field counts only when a tab follows it.

MonthSeries PlainLoad(const QStringList& rows)
{
    MonthSeries series(static_cast<std::size_t>(rows.size()));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QString& row = rows[i];
        const QStringList fields = row.split(u'\t');
        MonthRecord record;
        record.year = row.left(4).toInt();
        record.month = row.mid(4, 2).toInt();
        if (fields.size() > 3)
            record.monthly = fields[2].toDouble(); // empty text gives 0.0
        if (fields.size() > 4)
            record.smoothed = fields[3].toDouble();
        series[static_cast<std::size_t>(rows.size() - 1 - i)] = record;
    }
    return series;
}

void ExpectSameSeries(const MonthSeries& actual, const MonthSeries& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(actual[i].year, expected[i].year);
        EXPECT_EQ(actual[i].month, expected[i].month);
        // Bitwise: the same double, not merely a close one.
        EXPECT_EQ(std::memcmp(&actual[i].monthly, &expected[i].monthly, sizeof(double)), 0)
            << actual[i].monthly << " vs " << expected[i].monthly;
        EXPECT_EQ(std::memcmp(&actual[i].smoothed, &expected[i].smoothed, sizeof(double)), 0)
            << actual[i].smoothed << " vs " << expected[i].smoothed;
    }
}

TEST(ExactLoadTest, BoundTableLoadsAsThePlainLoaderReadsIt)
{
    ExpectSameSeries(LoadSeries(Table()), PlainLoad(Table()));
}

TEST(ExactLoadTest, OddButValidRowsLoadAsThePlainLoaderReadsThem)
{
    const QStringList rows = {
        QStringLiteral("174901\t1749.042\t96.7\t96.7\t"),
        QStringLiteral("174902\t\t\t\t"),
        QStringLiteral("174903\t1749.204\t0.0\t000.10\t"),
        QStringLiteral("174904\t1749.286\t123456789012345.6\t1.0000000000000001\t"),
        QStringLiteral("174905\t1749.371\t0.1\t0.3\t7.5"),
        QStringLiteral("174906\t1749.455\t398.2\t\t\t\t"),
        QStringLiteral("174907\t1749.538\t12\t7\t"),
        QStringLiteral("174908"),
        QStringLiteral("174909\t1749.705\t3.3"),
        // Tabs where the table has them, and just beside those places.
        QStringLiteral("174910\t1749.789\t5.5\t6.6\t"),
        QStringLiteral("174911\t1749.87\t5.5\t6.6\t"),
        QStringLiteral("174912\t1749.8734\t5.5\t6.6\t"),
        QStringLiteral("175001\t17\t9.04\t5.5\t6.6\t"),
        QStringLiteral("175002\t\t1750.12\t5.5\t6.6\t"),
        QStringLiteral("175003\t1750.204\t"),
        QStringLiteral("175004\t1750.286"),
        QStringLiteral("17500"),
        QStringLiteral("175006\t1750.455\t12.\t.5\t"),
        QStringLiteral("175007\t1750.538\t1e2\t-3.5\t"),
        // Signed keys: integers all the same, though not the table's digits.
        QStringLiteral("+75008\t1750.623\t5.5\t6.6\t"),
        QStringLiteral("1750+9\t1750.705\t5.5\t6.6\t"),
        QStringLiteral("-75010\t1750.789\t5.5\t6.6\t"),
    };
    ExpectSameSeries(LoadSeries(rows), PlainLoad(rows));
}

// Table rows with a few characters changed, added or taken out: the rows
// the fast row reader must tell from its own form, and those it must read.
// Only characters whose reading Qt and the field rules agree on are used,
// and rows whose key is no integer are left out, as they end a load. Among
// them are characters above 255 whose low byte is a tab or a digit, which a
// reader looking at bytes alone would take for those.
TEST(ExactLoadTest, ChangedTableRowsLoadAsThePlainLoaderReadsThem)
{
    const QStringList& table = Table();
    const QString alphabet = QStringLiteral("0123456789.\tx\u0109\u0131\u2e09\uff10\u8009");
    std::mt19937 random(20181001);
    const auto below = [&random](qsizetype n) {
        return qsizetype(std::uniform_int_distribution<qsizetype>(0, n - 1)(random));
    };
    QStringList rows;
    while (rows.size() < 20000) {
        QString row = table[below(table.size())];
        const int changes = 1 + int(below(3));
        for (int c = 0; c < changes; ++c) {
            const QChar letter = alphabet[below(alphabet.size())];
            switch (below(3)) {
            case 0:
                if (!row.isEmpty())
                    row[below(row.size())] = letter;
                break;
            case 1:
                row.insert(below(row.size() + 1), letter);
                break;
            default:
                if (!row.isEmpty())
                    row.remove(below(row.size()), 1);
                break;
            }
        }
        if (ParseInt(QStringView(row).left(4)) && ParseInt(QStringView(row).mid(4, 2)))
            rows += row;
    }
    ExpectSameSeries(LoadSeries(rows), PlainLoad(rows));
}

// ---------------------------------------------------------------------------
// The number reader against std::from_chars alone, for every text of the
// table's form and for texts just outside it.

double LibraryValue(const std::string& text)
{
    double value = 0.0;
    const char* begin = text.data();
    if (!text.empty() && text[0] == '+')
        ++begin;
    const auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return 0.0;
    return value;
}

void ExpectValReads(const std::string& text)
{
    const double expected = LibraryValue(text);
    const double actual = Val(QString::fromLatin1(text.data(), qsizetype(text.size())));
    EXPECT_EQ(std::memcmp(&actual, &expected, sizeof(double)), 0)
        << '"' << text << "\" read as " << actual << ", expected " << expected;
}

TEST(ExactValTest, EveryOneDecimalValueUpToAThousand)
{
    for (int tenths = 0; tenths < 10000; ++tenths)
        ExpectValReads(std::to_string(tenths / 10) + '.' + std::to_string(tenths % 10));
}

TEST(ExactValTest, RandomDecimalsOfUpToTwentyDigits)
{
    std::mt19937_64 random(20180901);
    for (int trial = 0; trial < 20000; ++trial) {
        const int whole = int(random() % 11);
        const int fraction = int(random() % 11);
        std::string text;
        for (int d = 0; d < whole; ++d)
            text += char('0' + random() % 10);
        if (fraction > 0 || random() % 2)
            text += '.';
        for (int d = 0; d < fraction; ++d)
            text += char('0' + random() % 10);
        ExpectValReads(text);
    }
}

struct ValText {
    const char* name;
    const char* text;
};

class ExactValTextTest : public ::testing::TestWithParam<ValText> {};

TEST_P(ExactValTextTest, ReadsAsTheLibraryDoes)
{
    ExpectValReads(GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ExactValTextTest,
    ::testing::Values(ValText{"PointOnly", "."}, ValText{"LeadingPoint", ".5"}, ValText{"TrailingPoint", "5."},
                      ValText{"LeadingZeros", "0000000000000000000012.5"}, ValText{"FifteenDigits", "123456789012345"},
                      ValText{"SixteenDigits", "9007199254740993"}, ValText{"SeventeenDigits", "12345678901234567"},
                      ValText{"TwentyTwoDecimals", "0.1234567890123456789012"},
                      ValText{"ManyDecimals", "0.30000000000000000000000000000001"},
                      ValText{"HalfwayUp", "9007199254740993.0"}, ValText{"Tenth", "0.1"}, ValText{"Negative", "-96.7"},
                      ValText{"NegativeZero", "-0.0"}, ValText{"Plus", "+96.7"}, ValText{"Exponent", "9.67e1"},
                      ValText{"TwoPoints", "1.2.3"}, ValText{"SignOnly", "-"}),
    CaseName());

// ---------------------------------------------------------------------------
// The plain chart: its own pixel rules for lines and its own text routine on
// QPainter, and the redraw's steps one call at a time.

class PlainCanvas {
public:
    explicit PlainCanvas(QImage& image) : m_image(image) {}

    void SetPen(QRgb color, bool dotted)
    {
        m_pen = color;
        m_dotted = dotted;
    }
    void MoveTo(int x, int y)
    {
        m_x = x;
        m_y = y;
    }
    // Step k of n along the longer axis puts its pixel at the nearest whole
    // coordinate of the shorter one, halves rounded away from the start.
    void LineTo(int x, int y)
    {
        const std::int64_t dx = std::int64_t(x) - m_x;
        const std::int64_t dy = std::int64_t(y) - m_y;
        const std::int64_t n = std::max(std::llabs(dx), std::llabs(dy));
        for (std::int64_t k = 0; k < n; ++k) {
            const std::int64_t px = m_x + Along(dx, k, n);
            const std::int64_t py = m_y + Along(dy, k, n);
            if (px >= 0 && py >= 0 && px < m_image.width() && py < m_image.height())
                m_image.setPixel(int(px), int(py), (m_dotted && k % 2 == 1) ? kWhite : m_pen);
        }
        MoveTo(x, y);
    }

    void SetFont(const QFont& font, QRgb color)
    {
        m_font = font;
        m_fontColor = color;
    }
    int TextWidth(const QString& text) const { return QFontMetrics(m_font, &m_image).horizontalAdvance(text); }
    // The whole cell white, then the letters on their baseline.
    void TextOut(int x, int y, const QString& text)
    {
        const QFontMetrics metrics(m_font, &m_image);
        QPainter painter(&m_image);
        painter.fillRect(QRect(x, y, metrics.horizontalAdvance(text), metrics.height()), QColor(kWhite));
        painter.setFont(m_font);
        painter.setPen(QColor(m_fontColor));
        painter.drawText(x, y + metrics.ascent(), text);
    }

private:
    // Offset of step k of n along a run of d: round(k * d / n), halves away
    // from the start, that is, towards the sign of d.
    static std::int64_t Along(std::int64_t d, std::int64_t k, std::int64_t n)
    {
        const std::int64_t magnitude = (2 * k * std::llabs(d) + n) / (2 * n);
        return d < 0 ? -magnitude : magnitude;
    }

    QImage& m_image;
    int m_x = 0;
    int m_y = 0;
    QRgb m_pen = kBlack;
    bool m_dotted = false;
    QFont m_font = CanvasFont(9);
    QRgb m_fontColor = kBlack;
};

int PlainRow(double value, int height)
{
    return int(std::nearbyint((height - 40) - value * (height - 60) / 370.0));
}

Chart PlainChart(const QStringList& rows, const ChartInputs& in)
{
    const std::int64_t n = std::int64_t(rows.size()) - 1;
    const std::int64_t start = std::int64_t(12) * in.yearsBack;
    const MonthSeries series = PlainLoad(rows);

    Chart chart;
    chart.picture = QImage(in.width, in.height, QImage::Format_RGB32);
    chart.picture.fill(kWhite);
    chart.maximum = int((n - (in.width - 50)) / 12);
    PlainCanvas canvas(chart.picture);

    for (int v = 20; v <= 360; v += 20) {
        const int y = PlainRow(v, in.height);
        canvas.SetPen(kGrey, true);
        canvas.MoveTo(45, y);
        canvas.LineTo(in.width - 10, y);
        canvas.SetPen(kBlack, false);
        canvas.MoveTo(35, y);
        canvas.LineTo(45, y);
        canvas.TextOut(5, y - 16, QString::number(v));
    }
    if (start < 0 || start > n)
        return chart;

    // The months drawn, newest first: index and column.
    std::vector<std::pair<std::int64_t, int>> months;
    for (std::int64_t i = start, column = in.width - 10;; ++i, --column) {
        months.push_back({i, int(column)});
        if (column - 1 < 40 || i + 1 >= n)
            break;
    }

    int lastYear = series[std::size_t(start)].year;
    for (const auto& [i, column] : months) {
        const int year = series[std::size_t(i)].year;
        if (year == lastYear || year % 10 != 0)
            continue;
        canvas.SetPen(kGrey, true);
        canvas.MoveTo(column, in.height - 35);
        canvas.LineTo(column, 20);
        canvas.SetPen(kBlack, false);
        canvas.MoveTo(column, in.height - 35);
        canvas.LineTo(column, in.height - 45);
        const QString label = QString::number(year);
        canvas.TextOut(column - canvas.TextWidth(label) / 2, in.height - 32, label);
        if (year == 1810) {
            const QString dalton = QStringLiteral("Dalton-Minimum");
            canvas.SetFont(CanvasFont(16, true), kBlue);
            canvas.TextOut(column - canvas.TextWidth(dalton) / 2, in.height - 300, dalton);
            canvas.SetFont(CanvasFont(9), kBlack);
        }
        lastYear = year;
    }

    if (in.monthly) {
        canvas.SetPen(kRed, false);
        for (const auto& [i, column] : months) {
            const int y = PlainRow(series[std::size_t(i)].monthly, in.height);
            if (i == start)
                canvas.MoveTo(column, y);
            else
                canvas.LineTo(column, y);
        }
    }
    if (in.smoothed) {
        canvas.SetPen(kBlue, false);
        bool started = false;
        for (const auto& [i, column] : months) {
            const double value = series[std::size_t(i)].smoothed;
            const int y = PlainRow(value, in.height);
            if (i != start && started)
                canvas.LineTo(column, y);
            else
                canvas.MoveTo(column, y);
            started = started || value > 0;
        }
    }
    return chart;
}

struct ChartCase {
    int width;
    int height;
    int yearsBack;
    bool monthly;
    bool smoothed;
};

void PrintTo(const ChartCase& c, std::ostream* os)
{
    *os << c.width << "x" << c.height << " years back " << c.yearsBack << (c.monthly ? " monthly" : "")
        << (c.smoothed ? " smoothed" : "");
}

// Where two pictures first differ, for the failure message.
std::string FirstDifference(const QImage& a, const QImage& b)
{
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return "first difference at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    return "no difference";
}

void ExpectSameChart(const QStringList& rows, const ChartCase& c, TextCells* cells = nullptr)
{
    const ChartInputs inputs{c.yearsBack, c.width, c.height, c.monthly, c.smoothed};
    const Chart fast = cells ? DrawChart(rows, inputs, *cells) : DrawChart(rows, inputs);
    const Chart plain = PlainChart(rows, inputs);
    EXPECT_EQ(fast.maximum, plain.maximum);
    ASSERT_EQ(fast.picture.size(), plain.picture.size());
    ASSERT_EQ(fast.picture.format(), plain.picture.format());
    EXPECT_TRUE(fast.picture == plain.picture) << FirstDifference(fast.picture, plain.picture);
}

class ExactChartTest : public ::testing::TestWithParam<ChartCase> {};

TEST_P(ExactChartTest, PictureMatchesThePlainRedrawPixelForPixel)
{
    ExpectSameChart(Table(), GetParam());
}

std::vector<ChartCase> WindowCases()
{
    std::vector<ChartCase> cases;
    for (const int yearsBack : {0, 57, 132, 193, 250})
        for (const bool monthly : {true, false})
            for (const bool smoothed : {true, false})
                cases.push_back({kChartWidth, kChartHeight, yearsBack, monthly, smoothed});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(WindowSize, ExactChartTest, ::testing::ValuesIn(WindowCases()));

INSTANTIATE_TEST_SUITE_P(OtherSizes, ExactChartTest,
                         ::testing::Values(ChartCase{3840, 2160, 0, true, true}, ChartCase{3840, 2160, 193, true, true},
                                           ChartCase{1920, 1080, 100, true, true},
                                           ChartCase{kChartWidth, kChartHeight, -5, true, true},  // value grid only
                                           ChartCase{kChartWidth, kChartHeight, 400, true, true}, // value grid only
                                           ChartCase{60, 70, 0, true, true}, // smaller than the margins
                                           ChartCase{30, 5, 0, true,
                                                     true}, // narrower than the left limit, lower than the grid
                                           ChartCase{300, 2000, 164, true, true}, // May 1778 inside a tall chart
                                           ChartCase{3500, 400, 0, true, true})); // more columns than months

TEST(ExactChartTest, ShortAndSyntheticTables)
{
    const QStringList& rows = Table();
    ExpectSameChart(rows.mid(0, 700), {kChartWidth, kChartHeight, 0, true, true});
    ExpectSameChart(rows.mid(600, 1300), {kChartWidth, kChartHeight, 20, true, true});
    QStringList repeated = rows.mid(0, rows.size() - 1) + rows;
    ExpectSameChart(repeated, {kChartWidth, kChartHeight, 250, true, true});
    ExpectSameChart({}, {kChartWidth, kChartHeight, 0, true, true});
    ExpectSameChart(rows.mid(0, 1), {kChartWidth, kChartHeight, 0, true, true});
}

// The window keeps its labels' cells from redraw to redraw: charts drawn
// with the cells of earlier ones, labels in other places, sizes and fonts
// among them, are the same as drawn afresh.
TEST(ExactChartTest, ChartsDrawnWithTheCellsOfEarlierChartsMatch)
{
    TextCells cells;
    const std::vector<ChartCase> cases = {
        {kChartWidth, kChartHeight, 0, true, true},
        {kChartWidth, kChartHeight, 193, true, true},
        {1920, 1080, 150, true, false},
        {kChartWidth, kChartHeight, 10, false, true},
        {kChartWidth, kChartHeight, 193, true, true},
        {kChartWidth, kChartHeight, 0, true, true},
    };
    for (const ChartCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c));
        ExpectSameChart(Table(), c, &cells);
    }
}

// ---------------------------------------------------------------------------
// Any number, in either chart font, must come out as the plain text routine
// draws it: its width and its letters.

TEST(ExactTextTest, EveryNumberUpToTenThousandMatchesThePlainText)
{
    const QFont fonts[] = {CanvasFont(9), CanvasFont(16, true)};
    for (const QFont& font : fonts) {
        for (int number = 0; number < 10000; ++number) {
            const QString text = QString::number(number);
            QImage fast(90, 40, QImage::Format_RGB32);
            fast.fill(qRgb(1, 2, 3));
            QImage plain = fast.copy();
            int fastWidth = 0;
            {
                Canvas canvas(fast);
                canvas.SetFont(font);
                canvas.SetFontColor(kBlue);
                fastWidth = canvas.TextWidth(text);
                canvas.TextOut(3, 4, text);
            }
            PlainCanvas reference(plain);
            reference.SetFont(font, kBlue);
            ASSERT_EQ(fastWidth, reference.TextWidth(text)) << text.toStdString();
            reference.TextOut(3, 4, text);
            ASSERT_TRUE(fast == plain) << text.toStdString() << ": " << FirstDifference(fast, plain);
        }
    }
}

// A text drawn once is drawn again from the cell kept of it: it must still
// cover what lies beneath, stand where it is asked, be cut at the edges, take
// the colour and font of the moment (kerning and hinting included) and, in
// any colour, white too, show letters that lean out of their cell. The second
// pass draws every text from the cells the first one kept.
QImage BusyBackground(int width, int height, int dotsPerMeter)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, (x + y) % 3 == 0 ? kRed : qRgb(x * 2 % 256, y * 3 % 256, 90));
    return image;
}

struct TextDraw {
    int x, y;
    QString text;
    QFont font;
    QRgb color;
};

void ExpectSameTexts(const std::vector<TextDraw>& draws, int dotsPerMeter, TextCells& cells)
{
    for (int pass = 0; pass < 2; ++pass) {
        QImage fast = BusyBackground(120, 64, dotsPerMeter);
        QImage plain = fast.copy();
        {
            Canvas canvas(fast, cells);
            for (const TextDraw& d : draws) {
                canvas.SetFont(d.font);
                canvas.SetFontColor(d.color);
                canvas.TextOut(d.x, d.y, d.text);
            }
        }
        PlainCanvas reference(plain);
        for (const TextDraw& d : draws) {
            reference.SetFont(d.font, d.color);
            reference.TextOut(d.x, d.y, d.text);
        }
        ASSERT_TRUE(fast == plain) << "pass " << pass << ": " << FirstDifference(fast, plain);
    }
}

TEST(ExactTextTest, RepeatedTextsMatchThePlainTextOverAnyBackground)
{
    const QFont label = CanvasFont(9);
    const QFont dalton = CanvasFont(16, true);
    QFont unkerned = label;
    unkerned.setKerning(false);
    QFont unhinted = label;
    unhinted.setHintingPreference(QFont::PreferNoHinting);
    const auto s = [](const char* text) { return QString::fromLatin1(text); };
    TextCells cells;
    ExpectSameTexts(
        {
            {5, 10, s("1810"), label, kBlack},
            {60, 30, s("1810"), label, kBlack},
            {-7, 2, s("1810"), label, kBlack},
            {110, 55, s("1810"), label, kBlack},
            {20, 0, s("1810"), dalton, kBlue},
            {5, 10, s("Dalton-Minimum"), dalton, kBlue},
            {40, 45, s("Dalton-Minimum"), dalton, kBlue},
            {-30, 20, s("Dalton-Minimum"), dalton, kBlue},
            {8, 20, s("360"), label, kBlack},
            {8, 48, s("360"), label, kBlack},
            // Italic letters that lean out of their cell, white ones too.
            {30, 12, s("fjf"), dalton, kBlue},
            {70, 30, s("fjf"), dalton, kBlue},
            {50, 40, s("Wf"), dalton, kBlack},
            // The same text in fonts that differ only in kerning or hinting.
            {2, 2, s("AVAVAV To Wa"), label, kBlack},
            {2, 20, s("AVAVAV To Wa"), unkerned, kBlack},
            {2, 40, s("AVAVAV To Wa"), unhinted, kBlack},
            {60, 30, s("fjf"), dalton, kWhite},
            // Last, so that nothing covers it: the black one's cell must not stand in.
            {20, 40, s("1810"), label, kBlue},
        },
        3780, cells);
}

// A font given in points grows with the picture's resolution; what was kept
// at one resolution must not stand in at another.
TEST(ExactTextTest, RepeatedTextsFollowThePictureResolution)
{
    const QFont points(QStringLiteral("Verdana"), 9);
    const std::vector<TextDraw> draws = {{20, 20, QStringLiteral("Abc1810"), points, kBlack},
                                         {4, 40, QStringLiteral("Abc1810"), points, kBlack}};
    TextCells cells;
    ExpectSameTexts(draws, 3780, cells); // 96 dpi
    ExpectSameTexts(draws, 7874, cells); // 200 dpi
}

// The cells kept are capped; the texts past the cap are drawn in place, and
// come out the same.
TEST(ExactTextTest, TextsPastTheCapOfKeptCellsMatchThePlainText)
{
    TextCells cells;
    std::vector<TextDraw> draws;
    for (int number = 0; number < 600; ++number)
        draws.push_back({number % 97 - 10, number % 53, QString::number(number * 7), CanvasFont(9), kBlack});
    ExpectSameTexts(draws, 3780, cells);
    EXPECT_TRUE(cells.IsFull());
}

// ---------------------------------------------------------------------------
// The canvas's lines against the plain rule, in every direction and dotted,
// partly and wholly outside the image.

struct LineCase {
    int x0, y0, x1, y1;
    bool dotted;
};

void PrintTo(const LineCase& c, std::ostream* os)
{
    *os << "(" << c.x0 << "," << c.y0 << ")-(" << c.x1 << "," << c.y1 << ")" << (c.dotted ? " dotted" : "");
}

class ExactLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(ExactLineTest, CanvasLineMatchesThePlainRule)
{
    const LineCase& c = GetParam();
    QImage fast(40, 30, QImage::Format_RGB32);
    fast.fill(qRgb(1, 2, 3));
    QImage plain = fast.copy();
    {
        Canvas canvas(fast);
        canvas.SetPenColor(kRed);
        canvas.SetPenStyle(c.dotted ? PenStyle::Dot : PenStyle::Solid);
        canvas.MoveTo(c.x0, c.y0);
        canvas.LineTo(c.x1, c.y1);
    }
    PlainCanvas reference(plain);
    reference.SetPen(kRed, c.dotted);
    reference.MoveTo(c.x0, c.y0);
    reference.LineTo(c.x1, c.y1);
    EXPECT_TRUE(fast == plain) << FirstDifference(fast, plain);
}

std::vector<LineCase> LineCases()
{
    std::vector<LineCase> cases = {
        {5, 7, 30, 7, false},
        {5, 7, 30, 7, true},
        {30, 7, 5, 7, true}, // across
        {9, 2, 9, 25, false},
        {9, 2, 9, 25, true},
        {9, 25, 9, 2, true}, // down and up
        {-10, 5, 60, 5, true},
        {12, -20, 12, 50, true},
        {-5, 3, -1, 3, false}, // clipped
        {0, 0, 39, 29, false},
        {39, 0, 0, 29, true},
        {3, 3, 4, 28, false}, // slopes
        {20, 15, 21, 15, false},
        {20, 15, 20, 14, false},
        {20, 15, 20, 15, false},
        {-30, -40, 70, 60, true},
        {45, 10, 60, 12, false},
        {10, 35, 12, 80, false},
        // A curve's steps: one column over, any height, in and out of the image.
        {20, 3, 19, 4, false},
        {20, 3, 19, 5, false},
        {20, 3, 19, 6, true},
        {20, 26, 19, 2, false},
        {20, 10, 21, -15, false},
        {20, -5, 19, 12, true},
        {20, 28, 19, 45, false},
        {0, 5, -1, 20, false},
        {39, 20, 40, 2, false},
        {5, 2, 6, 29, true},
        {5, 7, 4, 7, false},
        {5, 7, 4, 8, false},
        // ... and ending on the image's first or last row or column.
        {20, 29, 19, 29, false},
        {20, 0, 19, 0, false},
        {20, 5, 19, 0, false},
        {20, 25, 21, 29, false},
        {0, 29, 1, 0, false},
        {39, 0, 38, 29, false},
        {1, 14, 0, 16, false},
        {38, 14, 39, 11, false},
    };
    std::mt19937 random(1810);
    for (int i = 0; i < 200; ++i) {
        auto coordinate = [&] { return int(random() % 80) - 20; };
        cases.push_back({coordinate(), coordinate(), coordinate(), coordinate(), random() % 2 == 0});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Lines, ExactLineTest, ::testing::ValuesIn(LineCases()));

} // namespace
