// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Random input on the whole window: mouse presses, moves and releases of
// every button inside and far outside the chart, double clicks, key presses,
// typed and pasted text, clicks on every control. Every input goes through
// the native window, as the window system would deliver it.
//
// After every input: while the focus is outside the years-back field, its text
// is no integer or one between 0 and the maximum; with every button up no drag
// is left running. At checkpoints and at the end: the window still runs with
// no error box, and a click on "Darstellung" shows the very picture the
// window-free redraw draws for the field's value and the curve options.
//
// The run is seeded: TESSAVORN_MONKEY_SEED picks another seed and
// TESSAVORN_MONKEY_STEPS another length; a failure names both, with the
// inputs that led to it.

#include "series/text_numbers.h"
#include "tests/window/window_fixture.h"

#include <QClipboard>
#include <QTimer>

#include <cstdint>
#include <deque>
#include <random>
#include <sstream>
#include <string>

#include "tests/monkey/address_sanitizer.h"

namespace {

#ifdef TESSAVORN_ASAN
constexpr int kDefaultSteps = 10000; // every redraw is many times slower
#else
constexpr int kDefaultSteps = 30000;
#endif
constexpr int kCheckpointEvery = 2500;

int FromEnvironment(const char* name, int fallback)
{
    const QByteArray text = qgetenv(name);
    if (text.isEmpty())
        return fallback;
    const auto value = ParseInt(QString::fromLatin1(text));
    return value && *value >= 0 ? *value : fallback;
}

class Monkey : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        if (HasFatalFailure())
            return;
        field = Rx6->findChild<QLineEdit*>();
        ASSERT_TRUE(field);
        // The chart's size is the window's on this screen, not always the
        // usual one: a smaller screen gives a narrower chart and a larger
        // maximum.
        maximum = DrawChart(BoundTable(), {0, pb5->width(), pb5->height(), true, true}).maximum;
        for (QWidget* w : form->findChildren<QWidget*>())
            if (w->isVisible() && w != pb5)
                controls.push_back(w);

        // A right click into the field opens its context menu, which runs
        // an event loop of its own until it closes. Nothing here could close
        // it, so it is closed as soon as that loop takes its first event.
        popupCloser.setInterval(0);
        // The window then gets the activation back, as it would from the
        // window system.
        QObject::connect(&popupCloser, &QTimer::timeout, [this] {
            if (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
            else if (QApplication::activeWindow() != form.get())
                form->activateWindow();
        });
        popupCloser.start();
        Settle();
    }

    void TearDown() override
    {
        // Buttons come up while the popup closer still runs.
        ReleaseAllAt(QPoint(1, 1));
        popupCloser.stop();
        WindowTest::TearDown();
    }

    std::uint64_t Next() { return random(); }
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
    int Between(int low, int high) { return low + Below(high - low + 1); }
    bool Chance(int percent) { return Below(100) < percent; }

    void Log(const std::string& what)
    {
        recent.push_back(std::to_string(step) + ": " + what + "   [focus " + FocusName() + ", field "
                         + Text(field->text()) + "]");
        if (recent.size() > 40)
            recent.pop_front();
    }

    std::string Trail() const
    {
        std::ostringstream out;
        out << "seed " << seed << ", step " << step << " (rerun with TESSAVORN_MONKEY_SEED=" << seed
            << " TESSAVORN_MONKEY_STEPS=" << step + 1 << "); last inputs:\n";
        for (const std::string& line : recent)
            out << "  " << line << '\n';
        return out.str();
    }

    static std::string Text(const QString& text) { return '"' + text.toStdString() + '"'; }
    static std::string Point(QPoint p) { return "(" + std::to_string(p.x()) + ", " + std::to_string(p.y()) + ")"; }

    // A point in window coordinates: mostly on the chart, often on a
    // control or somewhere on the window, sometimes far outside it.
    QPoint AnyPoint()
    {
        const int kind = Below(100);
        if (kind < 45)
            return At(pb5, QPoint(Between(-5, pb5->width() + 4), Between(-5, pb5->height() + 4)));
        if (kind < 70) {
            QWidget* w = controls[static_cast<std::size_t>(Below(static_cast<int>(controls.size())))];
            return At(w, QPoint(Below(w->width()), Below(w->height())));
        }
        if (kind < 85)
            return QPoint(Between(-200, form->width() + 200), Between(-200, form->height() + 200));
        const int far = Chance(50) ? 100000 : 10000000;
        return QPoint(Between(-far, far), Between(-far, far));
    }

    Qt::MouseButton AnyButton()
    {
        switch (Below(4)) {
        case 0:
            return Qt::RightButton;
        case 1:
            return Qt::MiddleButton;
        default:
            return Qt::LeftButton;
        }
    }

    Qt::KeyboardModifiers AnyModifiers()
    {
        if (!Chance(15))
            return {};
        Qt::KeyboardModifiers shift;
        if (Chance(50))
            shift |= Qt::ShiftModifier;
        if (Chance(40))
            shift |= Qt::ControlModifier;
        if (Chance(20))
            shift |= Qt::AltModifier;
        return shift;
    }

    static std::string Name(Qt::MouseButton b)
    {
        return b == Qt::LeftButton ? "left" : b == Qt::RightButton ? "right" : "middle";
    }

    bool OnChart(QPoint windowPoint) const { return pb5->rect().contains(pb5->mapFrom(form.get(), windowPoint)); }

    // Which presses reach the chart: the first press with every button up
    // decides, as the widget under it takes all mouse input until the last
    // button is up again.
    void NotePress(Qt::MouseButton b, QPoint at)
    {
        if (ButtonsDown() == Qt::NoButton)
            pressedOnChart = OnChart(at);
        if (pressedOnChart && b != Qt::LeftButton)
            rightOrMiddleOnChart |= b;
    }

    void NoteRelease(Qt::MouseButton b, QPoint at)
    {
        // A drag begun with the right or the middle button may go on when
        // that button comes up outside the chart: only the left button
        // captures the mouse. A release that reaches the chart ends it.
        if (rightOrMiddleOnChart.testFlag(b) && !OnChart(at))
            dragMayStayOn = true;
        rightOrMiddleOnChart &= ~Qt::MouseButtons(b);
        if (pressedOnChart && OnChart(at))
            dragMayStayOn = false;
    }

    // The monkey's mouse input, in window coordinates, logged and noted.
    void PressAt(Qt::MouseButton b, QPoint at, Qt::KeyboardModifiers shift = {})
    {
        Log("press " + Name(b) + " at " + Point(at));
        NotePress(b, at);
        Press(form.get(), at, b, shift);
    }

    void ReleaseAt(Qt::MouseButton b, QPoint at, Qt::KeyboardModifiers shift = {})
    {
        Log("release " + Name(b) + " at " + Point(at));
        NoteRelease(b, at);
        Release(form.get(), at, b, shift);
    }

    void ReleaseAllAt(QPoint at)
    {
        for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
            if (ButtonsDown().testFlag(b))
                ReleaseAt(b, at);
    }

    void ClickOn(QWidget* w, QPoint local, Qt::MouseButton b = Qt::LeftButton)
    {
        const QPoint at = At(w, local);
        Log("click " + Name(b) + " on " + w->objectName().toStdString() + " at " + Point(at));
        PressAt(b, at);
        ReleaseAt(b, at);
    }

    QString AnyText()
    {
        static const QString pieces[] = {
            QStringLiteral("0"),
            QStringLiteral("7"),
            QStringLiteral("12"),
            QStringLiteral("193"),
            QStringLiteral("194"),
            QStringLiteral("999"),
            QStringLiteral("-"),
            QStringLiteral("+"),
            QStringLiteral("-5"),
            QStringLiteral("+17"),
            QStringLiteral("2147483647"),
            QStringLiteral("2147483648"),
            QStringLiteral("-2147483648"),
            QStringLiteral("-2147483649"),
            QStringLiteral("99999999999999999999999"),
            QStringLiteral("000000000000042"),
            QStringLiteral(","),
            QStringLiteral("."),
            QStringLiteral("1,5"),
            QStringLiteral("abc"),
            QStringLiteral("x"),
            QStringLiteral(" "),
            QStringLiteral("e9"),
            QStringLiteral("\u0663"),
            QStringLiteral("\t"),
            QString(),
        };
        QString text;
        const int parts = Below(4);
        for (int i = 0; i < parts; ++i)
            text += pieces[Below(static_cast<int>(std::size(pieces)))];
        if (Chance(10))
            text += QString::number(static_cast<std::int64_t>(Next()));
        return text;
    }

    void PressKey()
    {
        static const Qt::Key keys[] = {
            Qt::Key_0,        Qt::Key_1,         Qt::Key_5,       Qt::Key_9,     Qt::Key_Plus,   Qt::Key_Minus,
            Qt::Key_Comma,    Qt::Key_Period,    Qt::Key_A,       Qt::Key_M,     Qt::Key_X,      Qt::Key_Up,
            Qt::Key_Down,     Qt::Key_Left,      Qt::Key_Right,   Qt::Key_Home,  Qt::Key_End,    Qt::Key_PageUp,
            Qt::Key_PageDown, Qt::Key_Tab,       Qt::Key_Backtab, Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter,
            Qt::Key_Escape,   Qt::Key_Backspace, Qt::Key_Delete,  Qt::Key_Z,     Qt::Key_V,      Qt::Key_C,
            Qt::Key_Menu,     Qt::Key_F10,
        };
        const Qt::Key key = keys[Below(static_cast<int>(std::size(keys)))];
        const Qt::KeyboardModifiers shift = AnyModifiers();
        Log("key " + QKeySequence(key | shift).toString().toStdString());
        Key(key, shift);
    }

    void TypeText()
    {
        QString text = AnyText();
        Log("type " + Text(text));
        // A key press carries a Latin-1 character; others come as a "q".
        for (QChar& c : text)
            if (!c.toLatin1())
                c = u'q';
        Type(text);
    }

    void Paste()
    {
        const QString text = AnyText();
        Log("paste " + Text(text));
        QGuiApplication::clipboard()->setText(text);
        if (Chance(50))
            Key(Qt::Key_A, Qt::ControlModifier); // replace everything
        Key(Qt::Key_V, Qt::ControlModifier);
    }

    void ClickAControl()
    {
        switch (Below(6)) {
        case 0:
            ClickOn(B3, B3->rect().center());
            break;
        case 1: { // an item, on its check square or on its text
            const int row = Below(CL1->count());
            const QRect check = CL1->checkRect(row);
            const QRect item = CL1->visualItemRect(CL1->item(row));
            const QPoint local = Chance(50) ? check.center() : QPoint(item.right() - 20, item.center().y());
            ClickOn(CL1->viewport(), local);
            break;
        }
        case 2:
            ClickOn(field, field->rect().center(), Chance(85) ? Qt::LeftButton : Qt::RightButton);
            break;
        case 3: // the arrows
            ClickOn(Rx6, Chance(50) ? QPoint(Rx6->width() - 4, 4) : QPoint(Rx6->width() - 4, Rx6->height() - 4));
            break;
        case 4:
            ClickOn(pb5, QPoint(Below(pb5->width()), Below(pb5->height())), AnyButton());
            break;
        default: {
            QWidget* w = controls[static_cast<std::size_t>(Below(static_cast<int>(controls.size())))];
            ClickOn(w, QPoint(Below(w->width()), Below(w->height())));
            break;
        }
        }
    }

    void MouseInput()
    {
        const QPoint at = AnyPoint();
        const int kind = Below(100);
        if (kind < 55) {
            Log("move to " + Point(at));
            Move(form.get(), at);
        } else if (kind < 78) {
            const Qt::MouseButton b = AnyButton();
            if (ButtonsDown().testFlag(b))
                ReleaseAt(b, at, AnyModifiers());
            else
                PressAt(b, at, AnyModifiers());
        } else if (kind < 95) {
            // Release whatever is held, here.
            ReleaseAllAt(at);
        } else if (ButtonsDown() == Qt::NoButton) {
            Log("double click at " + Point(at));
            const Qt::MouseButton b = AnyButton();
            NotePress(b, at);
            DoubleClick(form.get(), at, b);
            NoteRelease(b, at);
        }
    }

    void OneInput()
    {
        const int kind = Below(100);
        if (kind < 60)
            MouseInput();
        else if (kind < 75)
            PressKey();
        else if (kind < 82)
            TypeText();
        else if (kind < 86)
            Paste();
        else if (ButtonsDown() == Qt::NoButton)
            ClickAControl();
        else
            MouseInput();
    }

    // The window's focus widget: the one that gets the keys whether or not
    // the window is active at this moment.
    std::string FocusName() const
    {
        const QWidget* focus = form->focusWidget();
        if (!focus)
            return "nothing";
        return std::string(focus->metaObject()->className()) + " " + focus->objectName().toStdString();
    }

    bool FocusInField() const
    {
        const QWidget* focus = form->focusWidget();
        return focus == Rx6 || focus == field;
    }

    // The invariants that hold after every single input.
    void CheckAlways()
    {
        if (!FocusInField()) {
            const auto value = ParseInt(field->text());
            ASSERT_TRUE(!value || (*value >= 0 && *value <= maximum))
                << "the field holds " << Text(field->text()) << " with the focus on " << FocusName() << "\n"
                << Trail();
        }
        if (ButtonsDown() == Qt::NoButton && !dragMayStayOn) {
            ASSERT_FALSE(Dragging) << "a drag runs on with every button up\n" << Trail();
        }
    }

    void Checkpoint()
    {
        Log("checkpoint");
        ReleaseAllAt(At(pb5, QPoint(Below(pb5->width()), Below(pb5->height()))));
        dragMayStayOn = false; // the release over the chart ended any drag
        ASSERT_FALSE(Dragging) << Trail();
        ASSERT_TRUE(form->isVisible()) << Trail();
        ASSERT_EQ(QApplication::activeModalWidget(), nullptr) << "an error box is open\n" << Trail();

        const int redraws = form->redraws();
        ClickOn(B3, B3->rect().center());
        ASSERT_EQ(form->redraws(), redraws + 1) << "\"Darstellung\" did not redraw once\n" << Trail();
        ASSERT_FALSE(FocusInField()) << Trail();
        ASSERT_EQ(Rx6->maximum(), maximum) << Trail();
        ASSERT_NO_FATAL_FAILURE(CheckAlways());

        const int yearsBack = Rx6->value();
        ASSERT_TRUE(Shown() == Redrawn(yearsBack, CL1->checked(Tfnform::kMonthly), CL1->checked(Tfnform::kSmoothed)))
            << "the chart differs from the redraw for years back " << yearsBack << " (field " << Text(field->text())
            << ")\n"
            << Trail();
        ++checkpoints;
    }

    // The window-free redraw at the size of the window's chart.
    QImage Redrawn(int yearsBack, bool monthly, bool smoothed) const
    {
        return DrawChart(BoundTable(), {yearsBack, pb5->width(), pb5->height(), monthly, smoothed}).picture;
    }

    QLineEdit* field = nullptr;
    int maximum = 0; // years back that still fill the window's chart, as the library gives it
    std::vector<QWidget*> controls;
    QTimer popupCloser;

    std::uint64_t seed = 0;
    std::mt19937_64 random;
    int step = 0;
    std::deque<std::string> recent;
    Qt::MouseButtons rightOrMiddleOnChart;
    bool pressedOnChart = false;
    bool dragMayStayOn = false;
    int checkpoints = 0;
};

TEST_F(Monkey, RandomInputKeepsTheWindowSound)
{
    seed = static_cast<std::uint64_t>(FromEnvironment("TESSAVORN_MONKEY_SEED", 1749));
    random.seed(seed);
    const int steps = FromEnvironment("TESSAVORN_MONKEY_STEPS", kDefaultSteps);
    std::cout << "monkey: seed " << seed << ", " << steps << " inputs\n";

    const int redrawsAtStart = form->redraws();
    for (step = 0; step < steps; ++step) {
        OneInput();
        ASSERT_NO_FATAL_FAILURE(CheckAlways());
        if ((step + 1) % kCheckpointEvery == 0) {
            ASSERT_NO_FATAL_FAILURE(Checkpoint());
        }
    }
    ASSERT_NO_FATAL_FAILURE(Checkpoint());
    EXPECT_GT(form->redraws(), redrawsAtStart);
    std::cout << "monkey: " << form->redraws() - redrawsAtStart << " redraws, " << checkpoints << " checkpoints\n";
}

} // namespace
