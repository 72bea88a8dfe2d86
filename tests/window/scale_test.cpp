// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The window on a scaled screen, at the scale the test run gives Qt through
// QT_SCALE_FACTOR: the same size in window pixels, the chart in the screen's
// pixels exactly as tessavorn-chart --scale draws it, a drag one year per window
// pixel, and the panel drawn at the screen's resolution.

#include "chart/screen_picture.h"
#include "tests/param_names.h"
#include "tests/window/window_fixture.h"

#include <QBackingStore>
#include <QProcess>
#include <QTemporaryDir>

#include <functional>

namespace {

using case_names::operator<<;

// The scale the test run asks for; 1 when it asks for none.
qreal RunScale()
{
    bool number = false;
    const qreal scale = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&number);
    return number ? scale : 1;
}

// tessavorn-chart's picture for a screen at scale, as the tool writes it.
QImage RenderChart(QStringList arguments, qreal scale)
{
    QTemporaryDir scratch;
    const QString file = scratch.filePath(QStringLiteral("chart.png"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_SCALE_FACTOR")); // the scale is the tool's option alone
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess tool;
    tool.setProcessEnvironment(environment);
    arguments << QStringLiteral("--scale") << QString::number(scale) << QStringLiteral("-o") << file;
    tool.start(QStringLiteral(TESSAVORN_CHART), arguments);
    if (!tool.waitForFinished(30000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) {
        ADD_FAILURE() << "tessavorn-chart " << arguments.join(u' ').toStdString() << ": "
                      << tool.readAllStandardError().toStdString();
        return {};
    }
    return QImage(file).convertToFormat(QImage::Format_RGB32);
}

// Pixels that differ between two pictures of one size.
::testing::AssertionResult SamePixels(const QImage& shown, const QImage& expected)
{
    if (shown.size() != expected.size())
        return ::testing::AssertionFailure() << "shown " << shown.width() << "x" << shown.height() << ", expected "
                                             << expected.width() << "x" << expected.height();
    int differing = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            differing += shown.pixel(x, y) != expected.pixel(x, y);
    if (differing)
        return ::testing::AssertionFailure() << differing << " pixels differ";
    return ::testing::AssertionSuccess();
}

class ScaledWindow : public WindowTest {
public:
    QPoint Chart(int x) const { return QPoint(x, 300); }

    // The window's pixels as they go to the screen: its backing store, in
    // device pixels. (The offscreen platform's grabWindow crops a scaled
    // window to its size in window pixels.)
    QImage OnScreen() const
    {
        const auto* pixels = dynamic_cast<const QImage*>(form->backingStore()->paintDevice());
        if (!pixels) {
            ADD_FAILURE() << "the backing store holds no image";
            return {};
        }
        return pixels->convertToFormat(QImage::Format_RGB32);
    }

    // The chart as the screen shows it, in device pixels.
    QImage ChartOnScreen() const
    {
        const QPoint at = At(pb5, QPoint(0, 0));
        const QSize origin = ScreenSize(QSize(at.x(), at.y()), RunScale());
        return OnScreen().copy(QRect(QPoint(origin.width(), origin.height()), ScreenSize(pb5->size(), RunScale())));
    }
};

TEST_F(ScaledWindow, RunsAtTheScaleOfTheTestRun)
{
    EXPECT_DOUBLE_EQ(form->devicePixelRatioF(), RunScale());
    EXPECT_DOUBLE_EQ(Native()->devicePixelRatio(), RunScale());
}

TEST_F(ScaledWindow, KeepsItsSizeInWindowPixels)
{
    EXPECT_EQ(form->size(), LayoutClient());
    EXPECT_EQ(Native()->size(), LayoutClient());
    EXPECT_EQ(pb5->size(), QSize(kChartWidth, kChartHeight));
    EXPECT_EQ(OnScreen().size(), ScreenSize(LayoutClient(), RunScale()));
}

// A user's step on the scaled window and the tessavorn-chart options for the
// chart it must show afterwards.
struct Step {
    const char* name;
    std::function<void(ScaledWindow&)> take;
    QStringList chart;
};

// A step printed as its name and the chart's options: the arm64 check
// (tools/arm64.sh) reads them from the test list to draw the same charts.
void PrintTo(const Step& step, std::ostream* os)
{
    *os << step.name << ": " << step.chart.join(QLatin1Char(' ')).toStdString();
}

class ScaledChart : public ScaledWindow, public ::testing::WithParamInterface<Step> {};

TEST_P(ScaledChart, ShowsTessavornChartsPictureAtTheScale)
{
    GetParam().take(*this);
    const QImage shown = ChartOnScreen();
    EXPECT_EQ(shown.size(), ScreenSize(QSize(kChartWidth, kChartHeight), RunScale()));
    EXPECT_TRUE(SamePixels(shown, RenderChart(GetParam().chart, RunScale())));
}

INSTANTIATE_TEST_SUITE_P(Steps, ScaledChart,
                         ::testing::Values(Step{"Start", [](ScaledWindow&) {}, {"--years-back", "0"}},
                                           // Ten window pixels of travel are ten years, however many screen
                                           // pixels they cover.
                                           Step{"DragTenWindowPixels",
                                                [](ScaledWindow& t) {
                                                    t.Press(t.pb5, t.Chart(500));
                                                    t.Move(t.pb5, t.Chart(505));
                                                    t.Move(t.pb5, t.Chart(510));
                                                    t.Release(t.pb5, t.Chart(510));
                                                    EXPECT_EQ(t.FieldText(), QStringLiteral("10"));
                                                },
                                                {"--years-back", "10"}},
                                           Step{"RedCurveOff",
                                                [](ScaledWindow& t) {
                                                    t.Click(t.CL1->viewport(), t.CL1->checkRect(1).center());
                                                    EXPECT_FALSE(t.CL1->checked(1));
                                                },
                                                {"--years-back", "0", "--no-monthly"}},
                                           Step{"TypedAndDrawn",
                                                [](ScaledWindow& t) {
                                                    t.TypeIntoField(QStringLiteral("193"));
                                                    t.Click(t.B3, t.B3->rect().center());
                                                },
                                                {"--years-back", "193"}}),
                         CaseName());

// Rows of a picture that hold dark ink: the button's text, not its frame.
int InkRows(const QImage& picture)
{
    int rows = 0;
    for (int y = 0; y < picture.height(); ++y) {
        bool ink = false;
        for (int x = 0; x < picture.width() && !ink; ++x)
            ink = qGray(picture.pixel(x, y)) < 80;
        rows += ink;
    }
    return rows;
}

// The panel is drawn by Qt for the screen, not enlarged from window pixels:
// the button's text is scale times as high in screen pixels as the same
// button drawn at scale 1, and at a whole scale it has edges finer than a
// block.
TEST_F(ScaledWindow, DrawsThePanelAtTheScreensResolution)
{
    const qreal scale = RunScale();
    const QImage button = B3->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(button.size(), ScreenSize(B3->size(), scale));
    QImage single(B3->size(), QImage::Format_RGB32);
    single.fill(Qt::white);
    B3->render(&single);
    const int high = InkRows(button);
    const int low = InkRows(single);
    ASSERT_GT(low, 0) << "no text on the button";
    EXPECT_NEAR(high, low * scale, 2) << "text " << high << " screen pixels high, " << low << " at scale 1";

    const int n = qRound(scale);
    if (n < 2 || n != scale)
        return;
    int finer = 0;
    for (int y = 0; y + n <= button.height(); y += n)
        for (int x = 0; x + n <= button.width(); x += n)
            for (int dy = 0; dy < n; ++dy)
                for (int dx = 0; dx < n; ++dx)
                    finer += button.pixel(x + dx, y + dy) != button.pixel(x, y);
    EXPECT_GT(finer, 0);
}

} // namespace
