// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The years-back field Rx6 in the window: what it keeps, what it reads, when
// it corrects itself and when it asks for a redraw.

#include "tests/param_names.h"
#include "tests/window/window_fixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTimer>

namespace {

using case_names::operator<<;

// The field's own suite, on the window fixture.
class Field : public WindowTest {};

// 999 stands while the field has the focus. The click gives the focus to B3, and that loss
// corrects the text before the button draws, so the picture is for 193; drawing first would show
// the chart for 999.
TEST_F(Field, NineHundredNinetyNineThenTheButtonShows193AndDraws193)
{
    TypeIntoField(QStringLiteral("999"));
    EXPECT_EQ(FieldText(), QStringLiteral("999"));
    Click(B3, QPoint(80, 12));
    EXPECT_EQ(QApplication::focusWidget(), B3);
    EXPECT_EQ(FieldText(), QStringLiteral("193"));
    EXPECT_EQ(Shown(), Expected(193));
}

// A lone minus reads as 0, which lies within the limits, so leaving the field has nothing to
// correct and the text stays.
TEST_F(Field, MinusThenTheButtonKeepsTheMinusAndDrawsForZero)
{
    TypeIntoField(QStringLiteral("7"));
    Click(B3, QPoint(80, 12));
    // The window starts with the chart for 0, so another picture has to stand here first;
    // otherwise the last check would pass without any redraw.
    ASSERT_EQ(Shown(), Expected(7));

    TypeIntoField(QStringLiteral("-"));
    Click(B3, QPoint(80, 12));
    EXPECT_EQ(FieldText(), QStringLiteral("-"));
    EXPECT_EQ(Rx6->value(), 0);
    EXPECT_EQ(Shown(), Expected(0));
}

// The focus stays in the field through this click, so no correction comes before the redraw and
// the chart is drawn for 250 as typed.
TEST_F(Field, ClickIntoTheFieldDrawsBeyondTheMaximumUnchecked)
{
    TypeIntoField(QStringLiteral("250"));
    const int redraws = form->redraws();
    Click(Rx6, QPoint(10, 12));
    EXPECT_EQ(form->redraws(), redraws + 1);
    EXPECT_EQ(Shown(), Expected(250));
    // Guards the check above: if the pictures for 250 and 193 were alike, it could not tell a
    // corrected value from an uncorrected one.
    EXPECT_NE(Shown(), Expected(193));
    // Storing the new maximum changed neither the text nor the value.
    EXPECT_EQ(Rx6->maximum(), 193);
    EXPECT_EQ(FieldText(), QStringLiteral("250"));
    EXPECT_EQ(Rx6->value(), 250);
}

TEST_F(Field, OnlyALeftClickIntoTheFieldRedraws)
{
    // The right button opens the field's edit menu, which runs until closed.
    QTimer closer;
    // The right click does not return while the menu runs, so the menu has to be closed from
    // within its own event loop. The timer keeps polling because the popup may not be open at the
    // first tick.
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    });
    closer.start(10);
    const int redraws = form->redraws();
    Click(Rx6, QPoint(10, 12), Qt::RightButton);
    Click(Rx6, QPoint(10, 12), Qt::MiddleButton);
    closer.stop();
    EXPECT_EQ(form->redraws(), redraws);
}

// The arrows of the control step under the value rule and do not redraw.
QRect ArrowRect(SpinEdit* field, QStyle::SubControl which)
{
    // The style computes the arrow's rectangle from this option, so the option copies what shapes
    // the field: its size, frame and button symbols. The result is in the field's own coordinates,
    // as Click takes them.
    QStyleOptionSpinBox option;
    option.initFrom(field);
    option.rect = field->rect();
    option.subControls =
        QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown | QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxEditField;
    option.buttonSymbols = field->buttonSymbols();
    // Both directions are marked as enabled whatever the value, even at 0, where a step down
    // changes nothing.
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    option.frame = field->hasFrame();
    return field->style()->subControlRect(QStyle::CC_SpinBox, &option, which, field);
}

TEST_F(Field, ArrowButtonsStepToFiveWithoutRedrawing)
{
    const QPoint up = ArrowRect(Rx6, QStyle::SC_SpinBoxUp).center();
    const QPoint down = ArrowRect(Rx6, QStyle::SC_SpinBoxDown).center();
    const QImage before = Shown();
    // Six steps up and one down give 0 + 6 - 1 = 5. The redraw count stays at 1, the draw at the
    // start.
    for (int i = 0; i < 6; ++i)
        Click(Rx6, up);
    Click(Rx6, down);
    EXPECT_EQ(FieldText(), QStringLiteral("5"));
    EXPECT_EQ(form->redraws(), 1);
    EXPECT_EQ(Shown(), before);

    Click(B3, QPoint(80, 12));
    EXPECT_EQ(Shown(), Expected(5));
    EXPECT_TRUE(AtRightEdge(Shown(), QStringLiteral("201309")));
}

TEST_F(Field, DownArrowButtonAtZeroStaysZero)
{
    Click(Rx6, ArrowRect(Rx6, QStyle::SC_SpinBoxDown).center());
    EXPECT_EQ(FieldText(), QStringLiteral("0"));
}

// One key press: the text typed beforehand, the key, and the text the field must show afterwards.
struct Step {
    const char* name;
    const char* text;
    Qt::Key key;
    const char* after;
};

class StepKeys : public Field, public ::testing::WithParamInterface<Step> {};

TEST_P(StepKeys, StepByOneUnderTheRuleWithoutRedrawing)
{
    TypeIntoField(QString::fromLatin1(GetParam().text));
    const int redraws = form->redraws();
    Key(GetParam().key);
    EXPECT_EQ(FieldText(), QString::fromLatin1(GetParam().after));
    EXPECT_EQ(form->redraws(), redraws);
}

INSTANTIATE_TEST_SUITE_P(
    Field, StepKeys,
    ::testing::Values(
        Step{"UpFromFive", "5", Qt::Key_Up, "6"}, Step{"DownFromFive", "5", Qt::Key_Down, "4"},
        Step{"UpAtMaximum", "193", Qt::Key_Up, "193"}, Step{"UpBelowMaximum", "192", Qt::Key_Up, "193"},
        Step{"DownAtZero", "0", Qt::Key_Down, "0"}, Step{"DownFromAboveMaximum", "999", Qt::Key_Down, "193"},
        Step{"UpFromAboveMaximum", "999", Qt::Key_Up, "193"}, Step{"UpFromBelowZero", "-7", Qt::Key_Up, "0"},
        Step{"UpFromNoNumber", "-", Qt::Key_Up, "1"}, Step{"UpFromPlusSign", "+8", Qt::Key_Up, "9"},
        Step{"PageUpDoesNotStep", "5", Qt::Key_PageUp, "5"}, Step{"PageDownDoesNotStep", "5", Qt::Key_PageDown, "5"}),
    CaseName());

// The text kept and the value read are checked apart, since a text may pass the filter and still
// be no whole number.
struct Typing {
    const char* name;
    const char* typed;
    const char* kept;
    int value;
};

class TypedCharacters : public Field, public ::testing::WithParamInterface<Typing> {};

// Digits, the signs and the decimal separator of the locale (German in the
// tests: a comma) get through; everything else typed is dropped.
TEST_P(TypedCharacters, OnlyNumberCharactersGetThrough)
{
    TypeIntoField(QString::fromLatin1(GetParam().typed));
    EXPECT_EQ(FieldText(), QString::fromLatin1(GetParam().kept));
    EXPECT_EQ(Rx6->value(), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Field, TypedCharacters,
                         ::testing::Values(Typing{"Digits", "123", "123", 123}, Typing{"Letters", "1a2b", "12", 12},
                                           Typing{"Signs", "+-+", "+-+", 0}, Typing{"Plus", "+42", "+42", 42},
                                           Typing{"Minus", "-42", "-42", -42}, Typing{"Comma", "1,5", "1,5", 0},
                                           Typing{"Point", "1.5", "15", 15}, Typing{"Space", "1 5", "15", 15},
                                           Typing{"TooLargeFor32Bits", "99999999999", "99999999999", 0},
                                           Typing{"LargestInt", "2147483647", "2147483647", 2147483647}),
                         CaseName());

// The filter acts on typed characters only, so pasted letters stay. They read as 0, which is
// within the limits, and therefore also survive the loss of focus to the button.
TEST_F(Field, PastedTextIsNotFiltered)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("abc"));
    TypeIntoField(QString());
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(FieldText(), QStringLiteral("abc"));
    EXPECT_EQ(Rx6->value(), 0);
    Click(B3, QPoint(80, 12));
    EXPECT_EQ(FieldText(), QStringLiteral("abc"));
    EXPECT_EQ(Shown(), Expected(0));
}

struct Leaving {
    const char* name;
    const char* typed;
    const char* after;
};

class LeavingTheField : public Field, public ::testing::WithParamInterface<Leaving> {};

// Tab moves the focus without pressing anything, which shows the correction by itself: it may
// rewrite the text but never asks for a redraw.
TEST_P(LeavingTheField, CorrectsOnlyWhatTheRuleWouldChange)
{
    TypeIntoField(QString::fromLatin1(GetParam().typed));
    const int redraws = form->redraws();
    Key(Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), Rx6);
    EXPECT_EQ(FieldText(), QString::fromLatin1(GetParam().after));
    EXPECT_EQ(form->redraws(), redraws);
}

INSTANTIATE_TEST_SUITE_P(Field, LeavingTheField,
                         ::testing::Values(Leaving{"AboveMaximum", "999", "193"}, Leaving{"BelowMinimum", "-5", "0"},
                                           Leaving{"Inside", "42", "42"}, Leaving{"LeadingZeros", "007", "007"},
                                           Leaving{"PlusSign", "+7", "+7"}, Leaving{"NoNumber", "-", "-"},
                                           Leaving{"DecimalNumber", "1,5", "1,5"}, Leaving{"Empty", "", ""}),
                         CaseName());

// The value rule as the drag handlers and the arrows use it: when the two
// limits are equal, nothing is held back.
TEST_F(Field, EqualLimitsLeaveWrittenValuesAlone)
{
    // With both limits at 7, neither -3 nor 1000 is moved to 7. Between 0 and 193 the same rule
    // would give 0 and 193.
    Rx6->setMinimum(7);
    Rx6->setMaximum(7);
    Rx6->setValue(-3);
    EXPECT_EQ(FieldText(), QStringLiteral("-3"));
    EXPECT_EQ(Rx6->value(), -3);
    Rx6->setValue(1000);
    EXPECT_EQ(FieldText(), QStringLiteral("1000"));
}

TEST_F(Field, NoNumberReadsAsTheMinimum)
{
    // A minimum other than 0 shows that the fallback is the minimum itself and not a fixed zero.
    Rx6->setMinimum(3);
    TypeIntoField(QStringLiteral("-"));
    EXPECT_EQ(Rx6->value(), 3);
}

} // namespace
