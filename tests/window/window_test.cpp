// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window: its layout, its start state, the redraw triggers and what
// happens when the table cannot be loaded.

#include "tests/param_names.h"
#include "tests/window/window_fixture.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QSignalSpy>

#include <optional>

namespace {

using case_names::operator<<;

// Drives a freshly started main window with native mouse and key input and checks what comes back:
// widget properties, the redraw and copy counters, and the pixels on the screen. The suites build
// on WindowTest, whose SetUp waits until the first paint is over, so the counters stand at one
// when a test body begins. Parameterised suites take their cases from small structs that carry a
// name for the test. Pictures are compared with what DrawChart gives for the same inputs. The
// LoadFailure tests spoil one table row after a good start and then ask for redraws.
struct Placement {
    const char* name;
    const char* parent;
    QRect geometry;
};

// WindowTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class Layout : public WindowTest, public ::testing::WithParamInterface<Placement> {};

TEST_P(Layout, PlacesComponentInItsParent)
{
    const Placement& p = GetParam();
    const QWidget* widget = Child<QWidget>(p.name);
    // Both pointers are used below, so a missing widget or parent has to end the test here rather
    // than crash it.
    ASSERT_NE(widget, nullptr);
    ASSERT_NE(widget->parentWidget(), nullptr);
    EXPECT_EQ(widget->parentWidget()->objectName(), QLatin1String(p.parent));
    // QWidget::geometry() is relative to the parent, so the expected rectangles hold only together
    // with the parent checked above.
    EXPECT_EQ(widget->geometry(), p.geometry);
}

INSTANTIATE_TEST_SUITE_P(
    Window, Layout,
    ::testing::Values(Placement{"P6", "Tfnform", QRect(QPoint(0, 0), LayoutClient())},
                      Placement{"sonnenfleck", "P6", QRect(QPoint(0, 0), LayoutClient())},
                      Placement{"pb5", "sonnenfleck", QRect(0, 0, kChartWidth, kChartHeight)},
                      Placement{"P75", "sonnenfleck",
                                QRect(0, kChartHeight, LayoutClient().width(), LayoutPanelHeight())},
                      Placement{"L87", "P75", QRect(16, 16, 71, 14)}, Placement{"CL1", "P75", QRect(104, 16, 217, 46)},
                      Placement{"Rx6", "P75", QRect(352, 20, 57, 23)}, Placement{"L88", "P75", QRect(418, 24, 79, 14)},
                      Placement{"B3", "P75", QRect(552, 20, 164, 25)}, Placement{"LB6", "P6", QRect(16, 624, 121, 57)}),
    CaseName());

// The panels are white and the control panel light grey. Only the control
// panel shows anywhere: the other two lie wholly under the chart and it.
struct Color {
    const char* name;
    QColor color;
    std::optional<QPoint> bare; // a pixel of the panel that no control covers
};

class PanelColor : public WindowTest, public ::testing::WithParamInterface<Color> {};

// Checks the palette for each panel, and a real pixel as well where the case names one.
TEST_P(PanelColor, HasItsColor)
{
    const Color& c = GetParam();
    const QWidget* panel = Child<QWidget>(c.name);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->palette().color(QPalette::Window), c.color);
    if (c.bare) {
        // The grab covers the whole window, so the panel's own point is mapped to window
        // coordinates before the pixel is read.
        const QImage window = form->screen()->grabWindow(form->winId()).toImage();
        EXPECT_EQ(QColor(window.pixel(At(panel, *c.bare))), c.color);
    }
}

INSTANTIATE_TEST_SUITE_P(Window, PanelColor,
                         ::testing::Values(Color{"P6", QColor(255, 255, 255), std::nullopt},
                                           Color{"sonnenfleck", QColor(255, 255, 255), std::nullopt},
                                           Color{"P75", QColor(240, 240, 240),
                                                 QPoint(LayoutClient().width() - 2, LayoutPanelHeight() - 2)}),
                         CaseName());

TEST_F(WindowTest, CaptionsAndItems)
{
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tessavorn"));
    EXPECT_EQ(Child<QLabel>("L87")->text(), QStringLiteral("Diagramme"));
    EXPECT_EQ(Child<QLabel>("L88")->text(), QStringLiteral("Jahre zurück"));
    EXPECT_EQ(B3->text(), QStringLiteral("Darstellung"));
    ASSERT_EQ(CL1->count(), 2);
    // The constants are row numbers in the check list, so this also fixes which row switches which
    // curve.
    EXPECT_EQ(CL1->item(Tfnform::kSmoothed)->text(), QStringLiteral("mittlere Sonnenfleckenzahl"));
    EXPECT_EQ(CL1->item(Tfnform::kMonthly)->text(), QStringLiteral("absolute Sonnenfleckenzahl"));
    // The declared item height and the height each row really takes are checked apart, because a
    // style or font could make the rows differ from the declared 14 pixels.
    EXPECT_EQ(CL1->itemHeight(), 14);
    for (int row = 0; row < CL1->count(); ++row)
        EXPECT_EQ(CL1->visualItemRect(CL1->item(row)).height(), CL1->itemHeight()) << row;
}

// Ten widgets, one menu and two actions make the thirteen. A QAction is not a QWidget, so the
// actions must be looked up by their own type.
TEST_F(WindowTest, ThirteenComponentsUnderTheirNames)
{
    for (const char* name : {"P6", "sonnenfleck", "pb5", "P75", "L87", "CL1", "Rx6", "L88", "B3", "LB6"})
        EXPECT_NE(Child<QWidget>(name), nullptr) << name;
    EXPECT_NE(Child<QMenu>("MM1"), nullptr);
    EXPECT_NE(Child<QAction>("M1"), nullptr);
    EXPECT_NE(Child<QAction>("M10"), nullptr);
}

TEST_F(WindowTest, FixedClientAreaCentredWithoutMaximise)
{
    EXPECT_EQ(form->size(), LayoutClient());
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    EXPECT_EQ(form->minimumSize(), LayoutClient());
    EXPECT_EQ(form->maximumSize(), LayoutClient());
    const Qt::WindowFlags flags = form->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    // The framed window, the offscreen platform's frame included, stands in
    // the middle of the desktop-sized screen, to the pixel that halving an
    // odd difference leaves; the real-display test checks the place under
    // real window managers.
    const QPoint screenCentre = form->screen()->geometry().center();
    const QPoint windowCentre = form->frameGeometry().center();
    // One pixel of tolerance covers the halving: 315 spare pixels, for example, split into 157 and
    // 158, and either side may get the larger part.
    EXPECT_LE(std::abs(windowCentre.x() - screenCentre.x()), 1) << "frame at " << form->frameGeometry().x();
    EXPECT_LE(std::abs(windowCentre.y() - screenCentre.y()), 1) << "frame at " << form->frameGeometry().y();
}

TEST_F(WindowTest, EveryControlInheritsVerdanaTwelvePixels)
{
    for (const char* name : {"P6", "sonnenfleck", "P75", "L87", "CL1", "Rx6", "L88", "B3", "LB6"}) {
        const QFont font = Child<QWidget>(name)->font();
        // QFont::family() returns the family asked for, not the one the system puts in its place,
        // so this holds on a machine without Verdana.
        EXPECT_EQ(font.family(), QStringLiteral("Verdana")) << name;
        // pixelSize() is -1 for a font set in points, so this also requires the size to be given
        // in pixels.
        EXPECT_EQ(font.pixelSize(), 12) << name;
    }
    // The field's text belongs to a line edit inside Rx6, which has to inherit the font in its
    // turn.
    EXPECT_EQ(Rx6->findChild<QLineEdit*>()->font().pixelSize(), 12);
}

TEST_F(WindowTest, StartsWithBothCurvesYearsBackZeroAndOneRedraw)
{
    EXPECT_TRUE(CL1->checked(0));
    EXPECT_TRUE(CL1->checked(1));
    EXPECT_EQ(FieldText(), QStringLiteral("0"));
    EXPECT_EQ(Rx6->value(), 0);
    EXPECT_EQ(Rx6->maximum(), 193);
    // The counters are read before the picture is grabbed. A count of two here would mean that
    // starting and showing the window each drew the chart.
    EXPECT_EQ(form->redraws(), 1);
    EXPECT_EQ(pb5->copies(), 1);
    EXPECT_EQ(Shown(), Expected(0));
}

TEST_F(WindowTest, StartsWithFocusOnTheCheckListAndNothingSelected)
{
    EXPECT_EQ(QApplication::focusWidget(), CL1);
    EXPECT_TRUE(CL1->selectedItems().isEmpty());
}

// The order differs from the layout, where the field stands left of the button. The third Tab must
// wrap round to the check list, which shows that no other control takes part.
TEST_F(WindowTest, TabOrderIsCheckListButtonField)
{
    EXPECT_EQ(QApplication::focusWidget(), CL1);
    Key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), B3);
    Key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Rx6);
    Key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), CL1);
}

TEST_F(WindowTest, TableIsInTheHiddenListBox)
{
    EXPECT_FALSE(LB6->isVisible());
    // Compares the contents with the bound table, then the row count of the list's model, so that
    // rows held outside the model would be noticed.
    EXPECT_EQ(LB6->rows(), BoundTable());
    EXPECT_EQ(LB6->model()->rowCount(), 3237);
}

// The start accounts for the first redraw and copy, so a total of two means the click added
// exactly one of each, with no extra paint for the button's new focus.
TEST_F(WindowTest, ButtonRedrawsAndDoesNothingElse)
{
    Click(B3, QPoint(80, 12));
    EXPECT_EQ(form->redraws(), 2);
    EXPECT_EQ(pb5->copies(), 2);
    EXPECT_EQ(QApplication::focusWidget(), B3);
    EXPECT_EQ(FieldText(), QStringLiteral("0"));
    EXPECT_TRUE(CL1->checked(0));
    EXPECT_TRUE(CL1->checked(1));
    EXPECT_EQ(Shown(), Expected(0));
}

// A push button clicks when Space is released, and Key() sends both press and release. Taking the
// focus must not redraw by itself, or the count would be three.
TEST_F(WindowTest, SpaceOnTheFocusedButtonRedraws)
{
    B3->setFocus(Qt::TabFocusReason);
    Key(Qt::Key_Space);
    EXPECT_EQ(form->redraws(), 2);
    EXPECT_EQ(pb5->copies(), 2);
}

TEST_F(WindowTest, StepsToFiveWithTheArrowsThenTheButtonDrawsSeptember2013)
{
    Rx6->setFocus(Qt::TabFocusReason);
    const QImage before = Shown();
    for (int i = 0; i < 5; ++i)
        Key(Qt::Key_Up);
    EXPECT_EQ(FieldText(), QStringLiteral("5"));
    // Stepping changes the field but not the chart. One grab has already been made by now, so the
    // count also shows that Shown() causes no redraw.
    EXPECT_EQ(form->redraws(), 1);
    EXPECT_EQ(Shown(), before);

    Click(B3, QPoint(80, 12));
    EXPECT_EQ(form->redraws(), 2);
    const QImage after = Shown();
    EXPECT_EQ(after, Expected(5));
    // Expected() runs the same drawing code as the window, so equal pictures alone could share a
    // mistake about the month. This check starts from the table's row for 201309 and looks for its
    // two values in the right column.
    EXPECT_TRUE(AtRightEdge(after, QStringLiteral("201309")));
}

// Each way of asking for a redraw makes exactly one: one load, one picture
// and one copy onto the chart, also when the request is a paint event.
struct Trigger {
    const char* name;
    // Takes the fixture as an argument because the cases are built before any fixture object
    // exists. It can reach only the public members of WindowTest.
    std::function<void(WindowTest&)> fire;
};

class OneRedrawPerTrigger : public WindowTest, public ::testing::WithParamInterface<Trigger> {};

TEST_P(OneRedrawPerTrigger, OneRedrawOneCopy)
{
    // Counts are compared with a baseline, so the redraw made at the start does not matter.
    const int redraws = form->redraws();
    const int copies = pb5->copies();
    GetParam().fire(*this);
    // update() merely queues a paint event, so the events must run before the counters are read.
    Settle();
    EXPECT_EQ(form->redraws(), redraws + 1);
    EXPECT_EQ(pb5->copies(), copies + 1);
    // The expected picture follows the controls as the trigger left them, since a trigger may
    // change a check mark or the years back.
    EXPECT_EQ(Shown(), Expected(Rx6->value(), CL1->checked(Tfnform::kMonthly), CL1->checked(Tfnform::kSmoothed)));
}

INSTANTIATE_TEST_SUITE_P(
    Window, OneRedrawPerTrigger,
    ::testing::Values(
        Trigger{"ButtonClick", [](WindowTest& t) { t.Click(t.B3, QPoint(10, 10)); }},
        Trigger{"CheckSquareClick", [](WindowTest& t) { t.Click(t.CL1->viewport(), t.CL1->checkRect(1).center()); }},
        Trigger{"ItemTextClick",
                [](WindowTest& t) { t.Click(t.CL1->viewport(), QPoint(100, t.CL1->checkRect(0).center().y())); }},
        Trigger{"FieldClick", [](WindowTest& t) { t.Click(t.Rx6, QPoint(10, 10)); }},
        Trigger{"PaintEvent", [](WindowTest& t) { t.pb5->update(); }},
        Trigger{"PartialPaintEvent", [](WindowTest& t) { t.pb5->update(100, 100, 50, 50); }},
        Trigger{"ImmediateRepaint", [](WindowTest& t) { t.pb5->repaint(); }},
        Trigger{"ReleaseOnChart",
                [](WindowTest& t) {
                    t.Press(t.pb5, QPoint(300, 300));
                    t.Release(t.pb5, QPoint(300, 300));
                }},
        Trigger{"MoveInADrag",
                [](WindowTest& t) {
                    t.Press(t.pb5, QPoint(300, 300));
                    t.Move(t.pb5, QPoint(307, 300));
                }}),
    CaseName());

// Esc and Enter are taken from every control by the window's two shortcuts
// and do nothing: no redraw, no change, nothing closed.
struct KeyAt {
    const char* control;
    Qt::Key key;
    const char* action; // the one that takes the key
};

void PrintTo(const KeyAt& k, std::ostream* os)
{
    *os << k.control << " " << QKeySequence(k.key).toString().toStdString();
}

class EscAndEnter : public WindowTest, public ::testing::WithParamInterface<KeyAt> {};

// Gives the window a typed number and a selected row first, so that a key which cleared the text,
// dropped the selection or toggled a check mark would show.
TEST_P(EscAndEnter, AreTakenAndDoNothing)
{
    const KeyAt& k = GetParam();
    TypeIntoField(QStringLiteral("12"));
    Click(CL1->viewport(), QPoint(100, CL1->checkRect(1).center().y()));
    QWidget* control = Child<QWidget>(k.control);
    control->setFocus(Qt::TabFocusReason);
    Settle();
    // A control with a focus proxy passes the focus on, so the widget that really holds it may be
    // the proxy.
    ASSERT_EQ(QApplication::focusWidget(), control->focusProxy() ? control->focusProxy() : control);
    QSignalSpy taken(Child<QAction>(k.action), &QAction::triggered);
    // The click on the list above redraws the chart, so the baseline is taken after it.
    const int redraws = form->redraws();
    const QImage before = Shown();

    Key(k.key);

    // Exactly one signal shows that the action took the key; unchanged state alone would also fit
    // a key that never arrived.
    EXPECT_EQ(taken.count(), 1);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->redraws(), redraws);
    EXPECT_EQ(Shown(), before);
    EXPECT_EQ(FieldText(), QStringLiteral("12"));
    EXPECT_TRUE(CL1->checked(0));
    EXPECT_TRUE(CL1->checked(1));
    ASSERT_EQ(CL1->selectedItems().size(), 1);
    EXPECT_EQ(CL1->row(CL1->selectedItems().first()), 1);
    EXPECT_EQ(QApplication::focusWidget(), control->focusProxy() ? control->focusProxy() : control);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Window, EscAndEnter,
                         ::testing::Values(KeyAt{"CL1", Qt::Key_Escape, "M1"}, KeyAt{"CL1", Qt::Key_Return, "M10"},
                                           KeyAt{"CL1", Qt::Key_Enter, "M10"}, KeyAt{"Rx6", Qt::Key_Escape, "M1"},
                                           KeyAt{"Rx6", Qt::Key_Return, "M10"}, KeyAt{"Rx6", Qt::Key_Enter, "M10"},
                                           KeyAt{"B3", Qt::Key_Escape, "M1"}, KeyAt{"B3", Qt::Key_Return, "M10"},
                                           KeyAt{"B3", Qt::Key_Enter, "M10"}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and they must be unique. Return and the keypad's Enter are
                             // separate keys in Qt and need separate words, as in "CL1Return" and
                             // "CL1Enter".
                             const char* key = info.param.key == Qt::Key_Escape   ? "Esc"
                                               : info.param.key == Qt::Key_Return ? "Return"
                                                                                  : "Enter";
                             return std::string(info.param.control) + key;
                         });

TEST_F(WindowTest, MenuShowsNothing)
{
    const QMenu* menu = Child<QMenu>("MM1");
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(Child<QAction>("M1")->text(), QStringLiteral("Beenden"));
    EXPECT_EQ(Child<QAction>("M10")->text(), QStringLiteral("M"));
    EXPECT_EQ(Child<QAction>("M1")->shortcut(), QKeySequence(Qt::Key_Escape));
    // shortcut() returns just the primary key of an action. That M10 takes the keypad's Enter too
    // is checked in EscAndEnter.
    EXPECT_EQ(Child<QAction>("M10")->shortcut(), QKeySequence(Qt::Key_Return));
}

// A row whose month key is not an integer: the redraw stops, the chart stays
// as it was, and the message comes up once the handler is over.
class LoadFailure : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so without this
        // check the lines below could use null widgets.
        if (HasFatalFailure())
            return;
        // Must be taken before the row is spoiled: it is the picture that each failed redraw has
        // to leave in place.
        good = Shown();
        QStringList rows = BoundTable();
        rows[5] = QStringLiteral("17x906\t1749.455\t139.2\t139.2\t");
        LB6->setRows(rows);
    }

    // Finds the visible message box among the top-level widgets, or null when there is none. A
    // closed box that still exists is passed over. The expectation inside fails the calling test
    // if two are visible at once.
    QMessageBox* Box() const
    {
        QMessageBox* box = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible()) {
                EXPECT_EQ(box, nullptr) << "more than one error box";
                box = b;
            }
        }
        return box;
    }

    QImage good;
};

TEST_F(LoadFailure, ShowsTheMessageAfterTheHandlerReturned)
{
    // Calls the handler directly, without the event loop, so the next line can see that no box
    // opened during the call. Settle() then runs the posted events that bring it up.
    form->pb5Paint();
    EXPECT_EQ(Box(), nullptr);
    Settle();
    QMessageBox* box = Box();
    ASSERT_NE(box, nullptr);
    // The message quotes the first four characters of the key, "17x9" from "17x906", which is the
    // part that fails to convert.
    EXPECT_EQ(box->text(), QStringLiteral("'17x9' ist kein gültiger Integerwert"));
    EXPECT_EQ(box->icon(), QMessageBox::Critical);
    EXPECT_EQ(Shown(), good);
}

TEST_F(LoadFailure, ButtonClickLeavesTheChartAndTheProgramGoesOn)
{
    Click(B3, QPoint(10, 10));
    QMessageBox* box = Box();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(Shown(), good);
    // The failed load must not disturb the field's range either.
    EXPECT_EQ(Rx6->maximum(), 193);
    box->accept();
    Settle();
    EXPECT_EQ(Box(), nullptr);
    EXPECT_TRUE(form->isVisible());

    // With good rows back, the same button has to draw again, which shows that the failure left
    // nothing behind that blocks later redraws.
    LB6->setRows(BoundTable());
    TypeIntoField(QStringLiteral("7"));
    Click(B3, QPoint(10, 10));
    EXPECT_EQ(Box(), nullptr);
    EXPECT_EQ(Shown(), Expected(7));
}

// Here the failing redraw comes from a paint event, where Qt by default lays the background under
// a widget first. The old chart must still be there afterwards, not a blank area.
TEST_F(LoadFailure, PaintEventLeavesThePixelsAsTheyWere)
{
    pb5->update();
    Settle();
    ASSERT_NE(Box(), nullptr);
    EXPECT_EQ(Shown(), good);
}

// Two failures come before any event runs and two more while the box is already open. All four
// must end in a single box.
TEST_F(LoadFailure, BoxesDoNotPileUp)
{
    form->pb5Paint();
    form->pb5Paint();
    Settle();
    form->pb5Paint();
    pb5->update();
    Settle();
    EXPECT_NE(Box(), nullptr); // and only one, checked inside
}

} // namespace
