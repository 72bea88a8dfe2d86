// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Dragging the chart: the pointer's travel in pixels becomes years back, held
// between 0 and the maximum, with one redraw per move.

#include "tests/param_names.h"
#include "tests/window/window_fixture.h"

namespace {

using case_names::operator<<;

class Drag : public WindowTest {
public:
    QPoint Chart(int x) const { return QPoint(x, 300); }
};

TEST_F(Drag, TenPixelsRightFromZeroShowsSeptember2008)
{
    Press(pb5, Chart(500));
    EXPECT_TRUE(Dragging);
    EXPECT_EQ(form->redraws(), 1); // nothing at the press
    Move(pb5, Chart(510));
    EXPECT_EQ(FieldText(), QStringLiteral("10"));
    EXPECT_EQ(form->redraws(), 2);
    const QImage shown = Shown();
    EXPECT_EQ(shown, Expected(10));
    EXPECT_TRUE(AtRightEdge(shown, QStringLiteral("200809")));

    Release(pb5, Chart(510));
    EXPECT_FALSE(Dragging);
    EXPECT_EQ(form->redraws(), 3);
    EXPECT_EQ(Shown(), shown);
}

// The press at 500 with ten years back puts years back 0 at 490: the field
// follows the pointer from there.
TEST_F(Drag, PressAtFiveHundredWithTenMovedToFourHundredHoldsZero)
{
    Rx6->setValue(10);
    Press(pb5, Chart(500));
    Move(pb5, Chart(400));
    EXPECT_EQ(FieldText(), QStringLiteral("0"));
    EXPECT_EQ(Shown(), Expected(0));
    Move(pb5, Chart(495));
    EXPECT_EQ(FieldText(), QStringLiteral("5"));
    EXPECT_EQ(Shown(), Expected(5));
}

TEST_F(Drag, AnchorStaysWhereThePressWas)
{
    Press(pb5, Chart(500));
    Move(pb5, Chart(300));
    EXPECT_EQ(FieldText(), QStringLiteral("0"));
    Move(pb5, Chart(450));
    EXPECT_EQ(FieldText(), QStringLiteral("0"));
    Move(pb5, Chart(503));
    EXPECT_EQ(FieldText(), QStringLiteral("3"));
    EXPECT_EQ(Shown(), Expected(3));
}

TEST_F(Drag, MovesWithNoDragDoNothing)
{
    for (int x : {100, 500, 700, 900}) {
        Move(pb5, Chart(x));
        EXPECT_FALSE(Dragging);
    }
    EXPECT_EQ(FieldText(), QStringLiteral("0"));
    EXPECT_EQ(form->redraws(), 1);
    EXPECT_EQ(pb5->copies(), 1);
}

TEST_F(Drag, EveryMoveRedrawsOnceAlsoWhenTheValueStays)
{
    Press(pb5, Chart(500));
    // Qt reports no move to where the pointer already is, so the points all
    // differ; below 500 and along one column the value stays.
    const QPoint points[] = {{300, 300}, {250, 300}, {200, 300}, {520, 300}, {521, 300}, {521, 320}, {521, 100}};
    int redraws = form->redraws();
    int copies = pb5->copies();
    for (const QPoint& p : points) {
        Move(pb5, p);
        EXPECT_EQ(form->redraws(), ++redraws) << "at " << p.x() << ", " << p.y();
        EXPECT_EQ(pb5->copies(), ++copies) << "at " << p.x() << ", " << p.y();
    }
    EXPECT_EQ(FieldText(), QStringLiteral("21"));
}

// With two buttons down, the first release ends the drag; the second one
// comes with no drag in progress and redraws all the same.
TEST_F(Drag, ReleaseWithoutADragStillRedraws)
{
    Press(pb5, Chart(200));
    Press(pb5, Chart(200), Qt::RightButton);
    Release(pb5, Chart(200), Qt::RightButton);
    EXPECT_FALSE(Dragging);
    EXPECT_EQ(form->redraws(), 2);
    Release(pb5, Chart(200));
    EXPECT_FALSE(Dragging);
    EXPECT_EQ(form->redraws(), 3);
}

TEST_F(Drag, AnyModifierStillDrags)
{
    Press(pb5, Chart(500), Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier);
    Move(pb5, Chart(520));
    EXPECT_EQ(FieldText(), QStringLiteral("20"));
}

TEST_F(Drag, LeftDragLeavingToTheRightKeepsScrollingAndItsReleaseOutsideEndsIt)
{
    Press(pb5, Chart(900));
    Move(pb5, Chart(960));
    EXPECT_EQ(FieldText(), QStringLiteral("60"));
    Move(pb5, Chart(1000)); // beyond the window's right edge
    EXPECT_EQ(FieldText(), QStringLiteral("100"));
    EXPECT_EQ(Shown(), Expected(100));
    Move(pb5, Chart(1050));
    EXPECT_EQ(FieldText(), QStringLiteral("150"));
    const int redraws = form->redraws();
    Release(pb5, Chart(1050));
    EXPECT_FALSE(Dragging);
    EXPECT_EQ(form->redraws(), redraws + 1);
    EXPECT_EQ(FieldText(), QStringLiteral("150"));
    Move(pb5, Chart(800));
    EXPECT_EQ(form->redraws(), redraws + 1);
    EXPECT_EQ(FieldText(), QStringLiteral("150"));
}

// Every button keeps the mouse while it is held: moves away from the chart
// still drag, and the release wherever it happens ends the drag and redraws.
// A button-less move over the chart afterwards does nothing.
struct Outside {
    const char* name;
    Qt::MouseButton button;
    QPoint release; // in window coordinates, off the chart
};

class ReleaseOffTheChart : public Drag, public ::testing::WithParamInterface<Outside> {};

TEST_P(ReleaseOffTheChart, EndsTheDragAndRedraws)
{
    const Outside& o = GetParam();
    Press(pb5, Chart(500), o.button);
    Move(pb5, Chart(520));
    EXPECT_EQ(FieldText(), QStringLiteral("20"));
    // Over the control panel, below the chart.
    Move(form.get(), QPoint(530, 600));
    EXPECT_EQ(FieldText(), QStringLiteral("30"));
    const int redraws = form->redraws();
    const int button = form->findChild<QPushButton*>("B3")->isDown();

    Move(form.get(), o.release);
    Release(form.get(), o.release, o.button);

    EXPECT_FALSE(Dragging);
    EXPECT_EQ(form->redraws(), redraws + 2); // the move there and the release
    EXPECT_EQ(B3->isDown(), bool(button));
    const QString after = FieldText();

    Move(pb5, Chart(700));
    Move(pb5, Chart(710));
    EXPECT_EQ(FieldText(), after);
    EXPECT_EQ(form->redraws(), redraws + 2);
    EXPECT_EQ(Shown(), Expected(after.toInt()));
}

INSTANTIATE_TEST_SUITE_P(Drag, ReleaseOffTheChart,
                         ::testing::Values(Outside{"RightOverTheButton", Qt::RightButton, QPoint(600, 580)},
                                           Outside{"RightLeftOfTheWindow", Qt::RightButton, QPoint(-40, 300)},
                                           Outside{"RightAboveTheWindow", Qt::RightButton, QPoint(540, -20)},
                                           Outside{"MiddleOverTheButton", Qt::MiddleButton, QPoint(600, 580)},
                                           Outside{"MiddleLeftOfTheWindow", Qt::MiddleButton, QPoint(-40, 300)},
                                           Outside{"LeftOverTheButton", Qt::LeftButton, QPoint(600, 580)},
                                           Outside{"LeftLeftOfTheWindow", Qt::LeftButton, QPoint(-40, 300)}),
                         CaseName());

// Past either end the chart stays at that end.
struct PastTheEnd {
    const char* name;
    int start;
    int press;
    int move;
    const char* shown;
};

class DragPastTheEnd : public Drag, public ::testing::WithParamInterface<PastTheEnd> {};

TEST_P(DragPastTheEnd, HoldsTheChartAtThatEnd)
{
    const PastTheEnd& p = GetParam();
    Rx6->setValue(p.start);
    Press(pb5, Chart(p.press));
    Move(pb5, Chart(p.move));
    EXPECT_EQ(FieldText(), QString::fromLatin1(p.shown));
    EXPECT_EQ(Shown(), Expected(QString::fromLatin1(p.shown).toInt()));
}

INSTANTIATE_TEST_SUITE_P(Drag, DragPastTheEnd,
                         ::testing::Values(PastTheEnd{"PastTheOldest", 0, 500, 900, "193"},
                                           PastTheEnd{"ExactlyTheOldest", 0, 500, 693, "193"},
                                           PastTheEnd{"OneShortOfTheOldest", 0, 500, 692, "192"},
                                           PastTheEnd{"PastTheNewest", 0, 500, 100, "0"},
                                           PastTheEnd{"FromTheOldestOnwards", 193, 500, 600, "193"},
                                           PastTheEnd{"FromTheOldestBack", 193, 500, 400, "93"}),
                         CaseName());

TEST_F(Drag, ReleaseOfASecondButtonEndsTheDrag)
{
    Press(pb5, Chart(500));
    Move(pb5, Chart(540));
    EXPECT_EQ(FieldText(), QStringLiteral("40"));
    Move(pb5, Chart(560));
    EXPECT_EQ(FieldText(), QStringLiteral("60"));
    Press(pb5, Chart(560), Qt::RightButton);
    Release(pb5, Chart(560), Qt::RightButton);
    EXPECT_FALSE(Dragging);
    Move(pb5, Chart(650)); // the left button is still held, but the drag is over
    EXPECT_EQ(FieldText(), QStringLiteral("60"));
    EXPECT_EQ(Shown(), Expected(60));
}

// A second button's press starts the drag again from the value at that
// press: held at the newest end, the years count from the second press on.
TEST_F(Drag, SecondPressStartsAgainFromTheValueThere)
{
    Press(pb5, Chart(500));
    Move(pb5, Chart(400));
    EXPECT_EQ(FieldText(), QStringLiteral("0"));
    Press(pb5, Chart(400), Qt::RightButton);
    Move(pb5, Chart(420));
    EXPECT_EQ(FieldText(), QStringLiteral("20"));
    EXPECT_EQ(Shown(), Expected(20));
}

} // namespace
