// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The window on screens smaller than the framed window: placed inside the
// screen's available area with a smaller chart above the whole panel, and
// the rule that places it, for the frames window managers draw.

#include "app/window_placement.h"
#include "tests/param_names.h"
#include "tests/window/window_fixture.h"

#include <QGuiApplication>

namespace {

using case_names::operator<<;

struct Placing {
    const char* name;
    QRect screen;
    QRect available;
    QMargins frame;
    QRect client;
};

class Place : public ::testing::TestWithParam<Placing> {};

TEST_P(Place, ClientArea)
{
    const Placing& p = GetParam();
    EXPECT_EQ(ClientPlace(p.screen, p.available, LayoutClient(), p.frame), p.client);
}

INSTANTIATE_TEST_SUITE_P(Screens, Place,
                         ::testing::Values(
                             // Where the framed window fits, it stands in the middle of the
                             // screen, as large as ever.
                             Placing{"DesktopOpenbox", QRect(0, 0, 1280, 1024), QRect(0, 0, 1280, 1024),
                                     QMargins(1, 20, 1, 1), QRect(QPoint(157, 206), LayoutClient())},
                             Placing{"DesktopWithPanel", QRect(0, 0, 1280, 1024), QRect(0, 0, 1280, 994),
                                     QMargins(5, 24, 5, 5), QRect(QPoint(157, 206), LayoutClient())},
                             Placing{"DesktopBare", QRect(0, 0, 1280, 1024), QRect(0, 0, 1280, 1024), QMargins(),
                                     QRect(QPoint(157, 197), LayoutClient())},
                             // Where it does not, it shrinks into the available area, title bar
                             // and panel on the screen.
                             Placing{"NetbookOpenbox", QRect(0, 0, 1024, 600), QRect(0, 0, 1024, 600),
                                     QMargins(1, 20, 1, 1), QRect(29, 20, LayoutClient().width(), 579)},
                             Placing{"NetbookWithPanel", QRect(0, 0, 1024, 600), QRect(0, 0, 1024, 569),
                                     QMargins(5, 24, 5, 5), QRect(29, 24, LayoutClient().width(), 540)},
                             Placing{"NetbookPanelOnTop", QRect(0, 0, 1024, 600), QRect(0, 30, 1024, 570),
                                     QMargins(5, 29, 5, 5), QRect(29, 59, LayoutClient().width(), 536)},
                             Placing{"NetbookBare", QRect(0, 0, 1024, 600), QRect(0, 0, 1024, 600), QMargins(),
                                     QRect(29, 0, LayoutClient().width(), 600)},
                             // Filling the area both ways, the window stays a pixel narrower, an
                             // ordinary window rather than one taken for maximised.
                             Placing{"SmallXfwm4", QRect(0, 0, 800, 600), QRect(0, 0, 800, 600), QMargins(5, 29, 5, 5),
                                     QRect(5, 29, 789, 566)},
                             Placing{"SmallBare", QRect(0, 0, 800, 600), QRect(0, 0, 800, 600), QMargins(),
                                     QRect(0, 0, 799, 600)},
                             Placing{"SmallSecondScreen", QRect(1024, 0, 800, 600), QRect(1024, 0, 800, 600),
                                     QMargins(1, 20, 1, 1), QRect(1025, 20, 797, 579)}),
                         CaseName());

// The program's window on each small screen of the offscreen platform.
class SmallScreen : public WindowTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        const QList<QScreen*> screens = QGuiApplication::screens();
        ASSERT_GT(screens.size(), GetParam());
        screen = screens.at(GetParam());
        WindowTest::SetUp();
    }

    // A window opens on the screen where it stands.
    void BeforeShow() override { form->move(screen->geometry().topLeft()); }

    // The chart at the size the window shows it here.
    QImage ExpectedHere(int yearsBack) const
    {
        return DrawChart(BoundTable(), {yearsBack, pb5->width(), pb5->height(), true, true}).picture;
    }

    QScreen* screen = nullptr;
};

TEST_P(SmallScreen, WindowInsideWithTheWholePanelBelowASmallerChart)
{
    ASSERT_EQ(form->screen(), screen);
    const QRect available = screen->availableGeometry();
    EXPECT_TRUE(available.contains(form->frameGeometry())) << "window at " << form->x() << "," << form->y();
    EXPECT_LE(form->width(), LayoutClient().width());
    EXPECT_EQ(form->frameGeometry().height(), available.height());
    EXPECT_EQ(form->minimumSize(), form->size());
    EXPECT_EQ(form->maximumSize(), form->size());
    const auto* P75 = Child<QWidget>("P75");
    ASSERT_TRUE(P75);
    const int panel = LayoutPanelHeight();
    EXPECT_EQ(P75->geometry(), QRect(0, form->height() - panel, form->width(), panel));
    EXPECT_EQ(pb5->geometry(), QRect(0, 0, form->width(), form->height() - panel));
    EXPECT_TRUE(form->rect().contains(B3->geometry().translated(P75->pos())));
    EXPECT_EQ(Shown(), ExpectedHere(0));
}

TEST_P(SmallScreen, DragAndButtonDrawTheSmallerChart)
{
    Press(pb5, QPoint(500, 300));
    Move(pb5, QPoint(505, 300));
    Move(pb5, QPoint(510, 300));
    Release(pb5, QPoint(510, 300));
    EXPECT_EQ(Shown(), ExpectedHere(10));

    Rx6->setValue(25);
    Click(B3, QPoint(80, 12));
    EXPECT_EQ(Shown(), ExpectedHere(25));
}

INSTANTIATE_TEST_SUITE_P(Screens, SmallScreen, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param == 0 ? "Netbook1024x600" : "Small800x600"; });

} // namespace
