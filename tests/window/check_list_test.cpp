// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The curve options CL1: what a click, the arrow keys, the space bar and
// typing do to the checks, the selection and the chart.

#include "tests/param_names.h"
#include "tests/window/window_fixture.h"

namespace {

using case_names::operator<<;

class CheckList : public WindowTest {
public:
    // Both points are in the coordinates of the list's viewport, so clicks must go to
    // CL1->viewport() and not to CL1.
    QPoint CheckSquare(int row) const { return CL1->checkRect(row).center(); }
    // Level with the check square but to the right of it, on the item's text.
    QPoint ItemText(int row) const { return QPoint(120, CL1->checkRect(row).center().y()); }
};

// Whether any pixel of the picture has the colour.
bool Shows(const QImage& picture, QRgb color)
{
    // Colours must match exactly, so a pixel blended with its background does not count.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) == color)
                return true;
    return false;
}

// A click on an item's check square turns its curve off and leaves the
// other one drawn.
struct SquareClick {
    const char* name;
    int row;
    bool monthly; // the curves drawn afterwards
    bool smoothed;
    QRgb gone; // the colour of the row's curve
    QRgb kept; // the colour of the other one
};

class CheckSquareClick : public CheckList, public ::testing::WithParamInterface<SquareClick> {};

TEST_P(CheckSquareClick, RemovesTheItemsCurve)
{
    const SquareClick& c = GetParam();
    // The window starts with both curves on and one redraw counted, so the click brings the count
    // to 2.
    Click(CL1->viewport(), CheckSquare(c.row));
    EXPECT_FALSE(CL1->checked(c.row));
    // With two rows, 1 - row is the other one.
    EXPECT_TRUE(CL1->checked(1 - c.row));
    EXPECT_EQ(SelectedRow(), c.row);
    EXPECT_EQ(form->redraws(), 2);
    const QImage shown = Shown();
    EXPECT_EQ(shown, Expected(0, c.monthly, c.smoothed));
    // Looking for the colours does not depend on Expected: it would still notice a curve that is
    // wrong in both pictures.
    EXPECT_FALSE(Shows(shown, c.gone));
    EXPECT_TRUE(Shows(shown, c.kept));
}

INSTANTIATE_TEST_SUITE_P(CheckList, CheckSquareClick,
                         ::testing::Values(SquareClick{"Monthly", Tfnform::kMonthly, false, true, kRed, kBlue},
                                           SquareClick{"Smoothed", Tfnform::kSmoothed, true, false, kBlue, kRed}),
                         CaseName());

TEST_F(CheckList, SecondClickOnTheSquareBringsTheCurveBack)
{
    Click(CL1->viewport(), CheckSquare(1));
    Click(CL1->viewport(), CheckSquare(1));
    EXPECT_TRUE(CL1->checked(1));
    // The first drawing and one for each click.
    EXPECT_EQ(form->redraws(), 3);
    EXPECT_EQ(Shown(), Expected(0));
}

TEST_F(CheckList, ClickOnTheTextOnlySelects)
{
    Click(CL1->viewport(), ItemText(1));
    EXPECT_TRUE(CL1->checked(0));
    EXPECT_TRUE(CL1->checked(1));
    EXPECT_EQ(SelectedRow(), 1);
    // Selecting redraws as well, even though the picture stays the same.
    EXPECT_EQ(form->redraws(), 2);
    EXPECT_EQ(Shown(), Expected(0));
}

TEST_F(CheckList, TheCheckChangesAtThePress)
{
    Press(CL1->viewport(), CheckSquare(1));
    EXPECT_FALSE(CL1->checked(1));
    EXPECT_EQ(form->redraws(), 2);
    EXPECT_EQ(Shown(), Expected(0, false, true));
    Release(CL1->viewport(), CheckSquare(1));
    // The release adds no redraw, so the press has done all the work.
    EXPECT_EQ(form->redraws(), 2);
}

TEST_F(CheckList, OtherButtonsAndTheEmptyRowDoNothing)
{
    Click(CL1->viewport(), CheckSquare(1), Qt::RightButton);
    Click(CL1->viewport(), CheckSquare(1), Qt::MiddleButton);
    // Seven pixels below the last item's square, where the list has no item.
    Click(CL1->viewport(), QPoint(50, CL1->checkRect(1).bottom() + 7));
    EXPECT_TRUE(CL1->checked(1));
    // -1 stands for no selection: the other buttons do not select either.
    EXPECT_EQ(SelectedRow(), -1);
    EXPECT_EQ(form->redraws(), 1);
}

TEST_F(CheckList, SpaceTogglesTheSelectedItemWithoutRedrawing)
{
    // Clicks the text and not the square, so the item is selected while its check stays on for the
    // space bar to turn off.
    Click(CL1->viewport(), ItemText(1));
    const int redraws = form->redraws();
    const QImage before = Shown();
    Key(Qt::Key_Space);
    EXPECT_FALSE(CL1->checked(1));
    EXPECT_TRUE(CL1->checked(0));
    EXPECT_EQ(form->redraws(), redraws);
    // The check and the picture disagree on purpose until something redraws.
    EXPECT_EQ(Shown(), before);
    // The next redraw shows it.
    Click(B3, QPoint(10, 10));
    EXPECT_EQ(Shown(), Expected(0, false, true));
}

TEST_F(CheckList, SpaceWithNothingSelectedChangesNothing)
{
    Key(Qt::Key_Space);
    EXPECT_TRUE(CL1->checked(0));
    EXPECT_TRUE(CL1->checked(1));
    EXPECT_EQ(form->redraws(), 1);
}

// The space is a typed character too: a letter typed right after it extends
// the search text to one no item begins with, so nothing is selected.
TEST_F(CheckList, LetterRightAfterSpaceSelectsNothing)
{
    Click(CL1->viewport(), ItemText(0));
    const int redraws = form->redraws();
    // Turns off the check of row 0 and at the same time starts a search text with a space.
    Key(Qt::Key_Space);
    Key(Qt::Key_A);
    EXPECT_FALSE(CL1->checked(0));
    // Row 0 stays selected from the click, as a search without a match leaves the selection alone.
    EXPECT_EQ(SelectedRow(), 0);
    EXPECT_EQ(form->redraws(), redraws);
}

TEST_F(CheckList, LetterAfterAPauseSelectsAndRedrawsTheToggledState)
{
    Click(CL1->viewport(), ItemText(0));
    const int redraws = form->redraws();
    Key(Qt::Key_Space);
    // Waits beyond the search pause, so that the space is forgotten and the letter starts a new
    // search.
    QTest::qWait(CheckListBox::kSearchPause + 100);
    Key(Qt::Key_A);
    EXPECT_EQ(SelectedRow(), 1);
    // The letter finds row 1, and selecting it redraws. That redraw also picks up the check the
    // space bar had turned off, so the smoothed curve disappears.
    EXPECT_EQ(form->redraws(), redraws + 1);
    EXPECT_EQ(Shown(), Expected(0, true, false));
}

TEST_F(CheckList, SearchIgnoresCase)
{
    // The capital letter finds "absolute Sonnenfleckenzahl" in row 1.
    Type(QStringLiteral("A"));
    EXPECT_EQ(SelectedRow(), 1);
    EXPECT_EQ(form->redraws(), 2);
}

// Keys pressed in the list, one after another with no pause unless a step
// says so, and the selection and redraw count after each.
struct KeyStep {
    // The expected values describe the state after the key, so each step builds on the ones before
    // it.
    Qt::Key key;
    bool pauseBefore;
    int selected; // -1: none
    int redraws;  // since the start
};

struct KeySequenceCase {
    const char* name;
    std::vector<KeyStep> steps;
};

class ListKeys : public CheckList, public ::testing::WithParamInterface<KeySequenceCase> {};

TEST_P(ListKeys, SelectAndRedraw)
{
    // Keys go to the widget with the focus, so the list must have it from the start.
    ASSERT_EQ(QApplication::focusWidget(), CL1);
    int step = 0;
    for (const KeyStep& s : GetParam().steps) {
        if (s.pauseBefore)
            QTest::qWait(CheckListBox::kSearchPause + 100);
        Key(s.key);
        EXPECT_EQ(SelectedRow(), s.selected) << "after step " << step;
        // The drawing at the start is subtracted, so the steps count from 0.
        EXPECT_EQ(form->redraws() - 1, s.redraws) << "after step " << step;
        ++step;
    }
    // No sequence contains the space bar, so the checks and the picture must end as they began.
    EXPECT_TRUE(CL1->checked(0));
    EXPECT_TRUE(CL1->checked(1));
    EXPECT_EQ(Shown(), Expected(0));
}

INSTANTIATE_TEST_SUITE_P(
    CheckList, ListKeys,
    ::testing::Values(
        KeySequenceCase{"DownUpDown",
                        {{Qt::Key_Down, false, 0, 1}, {Qt::Key_Down, false, 1, 2}, {Qt::Key_Up, false, 0, 3}}},
        KeySequenceCase{"DownPastTheEnd",
                        {{Qt::Key_Down, false, 0, 1}, {Qt::Key_Down, false, 1, 2}, {Qt::Key_Down, false, 1, 3}}},
        KeySequenceCase{"UpFromNothing", {{Qt::Key_Up, false, 0, 1}, {Qt::Key_Up, false, 0, 2}}},
        KeySequenceCase{"RightAndLeft",
                        {{Qt::Key_Right, false, 0, 1}, {Qt::Key_Right, false, 1, 2}, {Qt::Key_Left, false, 0, 3}}},
        KeySequenceCase{"FirstLetter", {{Qt::Key_A, false, 1, 1}, {Qt::Key_M, true, 0, 2}}},
        KeySequenceCase{"TwoLettersFormOneSearch", {{Qt::Key_A, false, 1, 1}, {Qt::Key_B, false, 1, 2}}},
        KeySequenceCase{"NoItemBeginsWithIt", {{Qt::Key_A, false, 1, 1}, {Qt::Key_M, false, 1, 1}}},
        KeySequenceCase{"PauseStartsANewSearch", {{Qt::Key_M, false, 0, 1}, {Qt::Key_A, true, 1, 2}}},
        KeySequenceCase{"UnknownLetter", {{Qt::Key_X, false, -1, 0}}},
        KeySequenceCase{"BackspaceThatEmptiesSelectsTheFirst",
                        {{Qt::Key_A, false, 1, 1}, {Qt::Key_Backspace, false, 0, 2}}},
        KeySequenceCase{"BackspaceAlone", {{Qt::Key_Backspace, false, 0, 1}}},
        KeySequenceCase{"BackspaceShortensTheSearch",
                        {{Qt::Key_A, false, 1, 1}, {Qt::Key_X, false, 1, 1}, {Qt::Key_Backspace, false, 1, 2}}},
        KeySequenceCase{"PagingKeysDoNothing",
                        {{Qt::Key_End, false, -1, 0}, {Qt::Key_PageDown, false, -1, 0}, {Qt::Key_Home, false, -1, 0}}}),
    CaseName());

} // namespace
