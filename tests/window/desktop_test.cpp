// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The window on a user's desktop: started with Qt's options on the command
// line, under the user's locale, maximised by the desktop, and with the focus
// going to other windows and menus and coming back.

#include "tests/param_names.h"
#include "tests/window/window_fixture.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QRegularExpression>
#include <QStyle>
#include <QTimer>

#include <cstdlib>
#include <functional>

namespace {

using case_names::operator<<;

// The texts of the next popup menu that opens while `open` runs; the menu is
// closed once read.
QStringList PopupTexts(const std::function<void()>& open)
{
    QStringList texts;
    QTimer reader;
    QObject::connect(&reader, &QTimer::timeout, [&texts] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (const QAction* action : menu->actions()) {
            if (!action->isSeparator())
                texts << action->text().remove(QRegularExpression(QStringLiteral("\t.*$")));
        }
        menu->close();
    });
    reader.start(10);
    open();
    reader.stop();
    return texts;
}

TEST(Start, IgnoresEveryArgument)
{
    EXPECT_EQ(QCoreApplication::arguments().size(), 1);
    EXPECT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    EXPECT_TRUE(qApp->styleSheet().isEmpty());
    EXPECT_NE(QApplication::style()->name().toLower(), QStringLiteral("windows"));
}

// The window tests of this program, on the window fixture.
class Desktop : public WindowTest {};

TEST_F(Desktop, LooksAsWithoutArguments)
{
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tessavorn"));
    EXPECT_EQ(form->size(), LayoutClient());
    EXPECT_EQ(form->layoutDirection(), Qt::LeftToRight);
    // The control panel is light grey and its label black, not red.
    const QImage window = form->screen()->grabWindow(form->winId()).toImage();
    const QWidget* P75 = Child<QWidget>("P75");
    EXPECT_EQ(QColor(window.pixel(At(P75, QPoint(P75->width() - 2, P75->height() - 2)))), QColor(240, 240, 240));
    EXPECT_EQ(Child<QLabel>("L87")->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    EXPECT_EQ(Shown(), Expected(0));
}

// Qt's own texts are German whatever the user's locale.
TEST_F(Desktop, FieldMenuIsGerman)
{
    const QStringList texts = PopupTexts([this] { Click(Rx6, QPoint(10, 12), Qt::RightButton); });
    EXPECT_EQ(texts,
              QStringList({QStringLiteral("&Rückgängig"), QStringLiteral("Wieder&herstellen"),
                           QStringLiteral("&Ausschneiden"), QStringLiteral("&Kopieren"), QStringLiteral("Einf&ügen"),
                           QStringLiteral("Löschen"), QStringLiteral("&Alles auswählen"),
                           QStringLiteral("&Inkrementieren"), QStringLiteral("&Dekrementieren")}));
}

TEST_F(Desktop, MessageBoxButtonsAreGerman)
{
    QMessageBox box(QMessageBox::Question, form->windowTitle(), QString(),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, form.get());
    EXPECT_EQ(box.button(QMessageBox::Yes)->text(), QStringLiteral("&Ja"));
    EXPECT_EQ(box.button(QMessageBox::No)->text(), QStringLiteral("&Nein"));
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Abbrechen"));
}

// The framed window stands in the middle of the screen.
TEST_F(Desktop, FramedWindowIsCentred)
{
    const QPoint middle = form->screen()->geometry().center();
    const QPoint centre = form->frameGeometry().center();
    EXPECT_LE(std::abs(centre.x() - middle.x()), 1) << "frame at " << form->frameGeometry().x();
    EXPECT_LE(std::abs(centre.y() - middle.y()), 1) << "frame at " << form->frameGeometry().y();
    EXPECT_EQ(form->size(), LayoutClient());
}

// Typed digits are the ASCII ones; the locale's decimal separator gets
// through and the other one does not.
struct Unicode {
    const char* name;
    const char16_t* typed;
    const char16_t* kept;
};

class TypedDigits : public WindowTest, public ::testing::WithParamInterface<Unicode> {
protected:
    void TypeEach(const QString& text)
    {
        for (const QChar c : text) {
            QTest::sendKeyEvent(QTest::Click, Native(), Qt::Key_unknown, QString(c), {});
            Settle();
        }
    }
};

TEST_P(TypedDigits, OnlyAsciiDigitsGetThrough)
{
    TypeIntoField(QString());
    TypeEach(QString::fromUtf16(GetParam().typed));
    EXPECT_EQ(FieldText(), QString::fromUtf16(GetParam().kept));
}

INSTANTIATE_TEST_SUITE_P(Desktop, TypedDigits,
                         ::testing::Values(Unicode{"Ascii", u"0123456789", u"0123456789"},
                                           Unicode{"ArabicIndic",
                                                   u"1\u0663\u0664"
                                                   "2",
                                                   u"12"},
                                           Unicode{"FullWidth", u"\uFF11\uFF12", u""},
                                           Unicode{"Devanagari", u"\u0967", u""},
                                           Unicode{"Superscript", u"\u00B2", u""}, Unicode{"Signs", u"+-", u"+-"}),
                         CaseName());

TEST_F(Desktop, TheLocalesDecimalSeparatorGetsThrough)
{
    const QString separator = QLocale().decimalPoint();
    const QString other = separator == QStringLiteral(",") ? QStringLiteral(".") : QStringLiteral(",");
    TypeIntoField(QStringLiteral("1") + separator + QStringLiteral("5") + other + QStringLiteral("0"));
    EXPECT_EQ(FieldText(), QStringLiteral("1") + separator + QStringLiteral("50"));
    EXPECT_EQ(Rx6->value(), 0);
}

// Something that takes the focus from the field for a while, or moves it on
// to another control of the window.
struct FocusMove {
    const char* name;
    void (*act)(WindowTest&);
};

void BackToTheWindow(WindowTest& t)
{
    t.form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(t.form.get()));
    WindowTest::Settle();
}

// The offscreen platform leaves no window active once the menu closes,
// where a desktop gives the focus back to the window.
void ContextMenu(WindowTest& t)
{
    PopupTexts([&t] { t.Click(t.Rx6, QPoint(10, 12), Qt::RightButton); });
    BackToTheWindow(t);
}

void OtherWindow(WindowTest& t)
{
    QWidget other;
    other.setWindowTitle(QStringLiteral("Anderes Programm"));
    other.resize(200, 100);
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    WindowTest::Settle();
    BackToTheWindow(t);
}

void Minimised(WindowTest& t)
{
    t.form->showMinimized();
    WindowTest::Settle();
    t.form->showNormal();
    BackToTheWindow(t);
}

void ErrorBox(WindowTest& t)
{
    QMessageBox box(QMessageBox::Critical, t.form->windowTitle(), QStringLiteral("Fehler"), QMessageBox::Ok,
                    t.form.get());
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    WindowTest::Settle();
    box.close();
    BackToTheWindow(t);
}

void Tab(WindowTest& t)
{
    t.Key(Qt::Key_Tab);
}
void Backtab(WindowTest& t)
{
    t.Key(Qt::Key_Backtab, Qt::ShiftModifier);
}
void ClickOnTheButton(WindowTest& t)
{
    t.Click(t.B3, QPoint(80, 12));
}
void ClickOnTheList(WindowTest& t)
{
    t.Click(t.CL1, QPoint(100, 7));
}

// The window comes back with another control focused, as when a control of
// the inactive window is clicked: that control takes the focus from the
// field.
void BackToAnotherControl(WindowTest& t)
{
    QWidget other;
    other.resize(200, 100);
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    t.B3->setFocus(Qt::MouseFocusReason);
    WindowTest::Settle();
    BackToTheWindow(t);
    EXPECT_EQ(QApplication::focusWidget(), t.B3);
}

class FocusAway : public WindowTest, public ::testing::WithParamInterface<FocusMove> {};

TEST_P(FocusAway, TypedValueStandsAndAClickIntoTheFieldDrawsIt)
{
    TypeIntoField(QStringLiteral("250"));
    GetParam().act(*this);
    EXPECT_EQ(FieldText(), QStringLiteral("250"));
    Click(Rx6, QPoint(10, 12));
    EXPECT_EQ(FieldText(), QStringLiteral("250"));
    EXPECT_EQ(Shown(), Expected(250));
}

INSTANTIATE_TEST_SUITE_P(Desktop, FocusAway,
                         ::testing::Values(FocusMove{"ContextMenu", ContextMenu}, FocusMove{"OtherWindow", OtherWindow},
                                           FocusMove{"Minimised", Minimised}, FocusMove{"ErrorBox", ErrorBox}),
                         CaseName());

class FocusOn : public WindowTest, public ::testing::WithParamInterface<FocusMove> {};

TEST_P(FocusOn, AnotherControlCorrectsTheTypedValue)
{
    TypeIntoField(QStringLiteral("250"));
    GetParam().act(*this);
    EXPECT_NE(QApplication::focusWidget(), Rx6);
    EXPECT_EQ(FieldText(), QStringLiteral("193"));
    Click(Rx6, QPoint(10, 12));
    EXPECT_EQ(Shown(), Expected(193));
}

INSTANTIATE_TEST_SUITE_P(Desktop, FocusOn,
                         ::testing::Values(FocusMove{"Tab", Tab}, FocusMove{"Backtab", Backtab},
                                           FocusMove{"ClickOnTheButton", ClickOnTheButton},
                                           FocusMove{"ClickOnTheList", ClickOnTheList},
                                           FocusMove{"ContextMenuThenTab",
                                                     [](WindowTest& t) {
                                                         ContextMenu(t);
                                                         Tab(t);
                                                     }},
                                           FocusMove{"OtherWindowThenClickOnTheButton",
                                                     [](WindowTest& t) {
                                                         OtherWindow(t);
                                                         ClickOnTheButton(t);
                                                     }},
                                           FocusMove{"BackToAnotherControl", BackToAnotherControl}),
                         CaseName());

// A desktop that starts the window maximised: the window and the chart grow,
// the control panel keeps the bottom and its controls their places.
class MaximisedStart : public WindowTest {
protected:
    void BeforeShow() override { form->setWindowState(Qt::WindowMaximized); }
};

TEST_F(MaximisedStart, ChartFillsTheLargerWindow)
{
    const auto* P75 = Child<QWidget>("P75");
    ASSERT_TRUE(P75);
    const int w = form->width();
    const int h = form->height();
    const int panel = LayoutPanelHeight();
    ASSERT_GT(w, LayoutClient().width());
    ASSERT_GT(h, LayoutClient().height());
    EXPECT_EQ(Child<QWidget>("P6")->geometry(), QRect(0, 0, w, h));
    EXPECT_EQ(Child<QWidget>("sonnenfleck")->geometry(), QRect(0, 0, w, h));
    EXPECT_EQ(pb5->geometry(), QRect(0, 0, w, h - panel));
    EXPECT_EQ(P75->geometry(), QRect(0, h - panel, w, panel));
    EXPECT_EQ(CL1->geometry(), QRect(104, 16, 217, 46));
    EXPECT_EQ(B3->geometry(), QRect(552, 20, 164, 25));

    ChartInputs inputs;
    inputs.width = w;
    inputs.height = h - panel;
    const Chart expected = DrawChart(BoundTable(), inputs);
    EXPECT_EQ(Shown(), expected.picture);
    EXPECT_EQ(Rx6->maximum(), expected.maximum);
    EXPECT_LT(expected.maximum, 193);

    // Restored, the window is back to its usual fixed size.
    form->showNormal();
    Settle();
    EXPECT_EQ(form->size(), LayoutClient());
    EXPECT_EQ(form->maximumSize(), LayoutClient());
    EXPECT_EQ(pb5->geometry(), QRect(0, 0, kChartWidth, kChartHeight));
    EXPECT_EQ(P75->geometry(), QRect(0, kChartHeight, LayoutClient().width(), panel));
}

// How a maximise reaches the window: asked by a program for its widget, or
// asked of the window system for the native window, as a title bar's button
// or a window manager's key does it.
struct Maximise {
    const char* name;
    void (*ask)(Tfnform&);
};

const auto kMaximises = ::testing::Values(
    Maximise{"ByTheWidget", [](Tfnform& form) { form.showMaximized(); }},
    Maximise{"ByTheWindowSystem", [](Tfnform& form) { form.windowHandle()->setWindowStates(Qt::WindowMaximized); }});

// The window back at its usual size, fixed, with the chart of years back 0
// at the usual size.
void ExpectUsualWindow(WindowTest& t)
{
    EXPECT_FALSE(t.form->isMaximized());
    EXPECT_FALSE(t.Native()->windowStates().testFlag(Qt::WindowMaximized));
    EXPECT_EQ(t.form->size(), LayoutClient());
    EXPECT_EQ(t.form->minimumSize(), LayoutClient());
    EXPECT_EQ(t.form->maximumSize(), LayoutClient());
    EXPECT_EQ(t.Shown(), WindowTest::Expected(0));
}

// The user cannot maximise the window: whatever asks it, the maximise is
// undone and the window keeps its usual size.
class MaximisedByTheUser : public WindowTest, public ::testing::WithParamInterface<Maximise> {};

TEST_P(MaximisedByTheUser, StaysAtItsUsualSize)
{
    GetParam().ask(*form);
    Settle();
    ExpectUsualWindow(*this);
}

INSTANTIATE_TEST_SUITE_P(Desktop, MaximisedByTheUser, kMaximises, CaseName());

// Only the start is the desktop's to maximise: once restored, the window is
// one the user cannot maximise again.
class MaximisedAgain : public MaximisedStart, public ::testing::WithParamInterface<Maximise> {};

TEST_P(MaximisedAgain, AfterTheRestoreStaysAtItsUsualSize)
{
    ASSERT_TRUE(form->isMaximized());
    form->showNormal();
    Settle();
    GetParam().ask(*form);
    Settle();
    ExpectUsualWindow(*this);
}

INSTANTIATE_TEST_SUITE_P(Desktop, MaximisedAgain, kMaximises, CaseName());

} // namespace
