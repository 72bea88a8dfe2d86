// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The window as a screen reader meets it through Qt's accessibility: the
// roles, names, relations and states of the tree, the chart's description,
// and the events that tell a screen reader of every change. Accessibility
// is switched on for each test, as a screen reader's arrival would, and
// every event is recorded.

#include "chart/chart_description.h"
#include "tests/param_names.h"
#include "tests/window/window_fixture.h"

#include <QAccessible>
#include <QLabel>
#include <QtGui/private/qaccessiblebridgeutils_p.h>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

using case_names::operator<<;

// A copy of what the tests need from an event, kept after the handler has returned. A child of -1
// means that the event concerns the object itself.
struct Heard {
    QAccessible::Event type;
    QObject* object;
    int child;
    QAccessible::State changed; // of a state change
    QVariant value;             // of a value change
};

// The update handler is a plain function without a context pointer, so the record has to be
// static. It outlives a test, which is why the fixture clears it.
std::vector<Heard>& HeardSoFar()
{
    static std::vector<Heard> heard;
    return heard;
}

// Installed as Qt's update handler. The two casts depend on the event type checked before them.
// For a state change the flags tell which states changed, not their new values.
void Record(QAccessibleEvent* event)
{
    Heard heard{event->type(), event->object(), event->child(), {}, {}};
    if (event->type() == QAccessible::StateChanged)
        heard.changed = static_cast<QAccessibleStateChangeEvent*>(event)->changedStates();
    if (event->type() == QAccessible::ValueChanged)
        heard.value = static_cast<QAccessibleValueChangeEvent*>(event)->value();
    HeardSoFar().push_back(heard);
}

// Throws the switch on the platform's own accessibility object, which needs Qt's private headers.
void SetActive(bool active)
{
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(active);
}

// The members are public because the parameter tables below pass functions that act on the fixture
// from outside the class.
class Accessible : public WindowTest {
public:
    void SetUp() override
    {
        HeardSoFar().clear();
        // The handler and the switch come before the window is built, so the window starts its
        // life with accessibility active.
        QAccessible::installUpdateHandler(Record);
        SetActive(true);
        WindowTest::SetUp();
        // Drops what was heard while the window was set up, so a test counts only events it caused
        // itself.
        HeardSoFar().clear();
    }

    void TearDown() override
    {
        // Undoes SetUp in reverse order. The record is cleared last, so events of the teardown and
        // the object pointers in them do not reach the next test.
        WindowTest::TearDown();
        SetActive(false);
        QAccessible::installUpdateHandler(nullptr);
        HeardSoFar().clear();
    }

    // Qt caches the interface of an object, so asking twice gives the same pointer. The tests rely
    // on this when they compare interfaces by address.
    static QAccessibleInterface* Of(QObject* object) { return QAccessible::queryAccessibleInterface(object); }
    QAccessibleInterface* Item(int row) const { return Of(CL1)->child(row); }

    // Every interface below the window's, as a screen reader walks the tree.
    std::vector<QAccessibleInterface*> Tree() const
    {
        // Walks depth first, a parent before its children, and leaves the window itself out. The
        // walker is a std::function so that the lambda can call itself.
        std::vector<QAccessibleInterface*> found;
        std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* iface) {
            for (int i = 0; i < iface->childCount(); ++i) {
                QAccessibleInterface* child = iface->child(i);
                // A child may be reported as null and is then passed over with all that would be
                // below it.
                if (!child)
                    continue;
                found.push_back(child);
                walk(child);
            }
        };
        walk(Of(form.get()));
        return found;
    }

    // The events of one kind heard from one object (and one child of it).
    static std::vector<Heard> Events(QAccessible::Event type, QObject* object, int child = -1)
    {
        std::vector<Heard> found;
        for (const Heard& h : HeardSoFar()) {
            // The child must match too: with the default of -1, events about a list item are left
            // out.
            if (h.type == type && h.object == object && h.child == child)
                found.push_back(h);
        }
        return found;
    }

    // Keeps order and repetition, so a value announced twice shows up twice.
    static std::vector<int> ValuesHeard(QObject* field)
    {
        std::vector<int> values;
        for (const Heard& h : Events(QAccessible::ValueChanged, field))
            values.push_back(h.value.toInt());
        return values;
    }

    // Counts the events for one row in which the checked state changed. Selection and focus
    // changes of the same row do not count.
    static int ChecksHeard(QObject* list, int row)
    {
        int count = 0;
        for (const Heard& h : HeardSoFar())
            count += h.type == QAccessible::StateChanged && h.object == list && h.child == row && h.changed.checked;
        return count;
    }

    // Read through the interface, so it is the text a screen reader would get.
    QString Description() const { return Of(pb5)->text(QAccessible::Description); }

    // Built with the program's own drawing and describing functions. A comparison therefore checks
    // that the window describes the right chart state, not that the wording is right.
    static QString ExpectedDescription(int yearsBack, bool monthly = true, bool smoothed = true)
    {
        return DescribeChart(
            DrawChart(BoundTable(), {yearsBack, kChartWidth, kChartHeight, monthly, smoothed}).summary);
    }
};

// ---- The tree

struct Part {
    const char* object; // its object name
    QAccessible::Role role;
    const char* name;
};

// GoogleTest finds this by argument lookup and prints the name in place of the raw bytes of the
// parameter.
void PrintTo(const Part& p, std::ostream* os)
{
    *os << p.object;
}

class TreeParts : public Accessible, public ::testing::WithParamInterface<Part> {};

TEST_P(TreeParts, RoleAndGermanNameInTheTree)
{
    const Part& part = GetParam();
    // findChild looks only below the form, so the form has to be recognised by its own name first.
    QObject* object = form->objectName() == QLatin1String(part.object)
                          ? form.get()
                          : form->findChild<QObject*>(QLatin1String(part.object));
    ASSERT_TRUE(object);
    QAccessibleInterface* iface = Of(object);
    ASSERT_TRUE(iface && iface->isValid());
    EXPECT_EQ(iface->role(), part.role);
    // The names hold umlauts, as in "Jahre zurück", so they are decoded as UTF-8.
    EXPECT_EQ(iface->text(QAccessible::Name), QString::fromUtf8(part.name));
    // Having an interface is not enough: it must also be reachable from the window. Tree() does
    // not contain the window, so that one is exempt.
    if (object != form.get()) {
        const std::vector<QAccessibleInterface*> tree = Tree();
        EXPECT_NE(std::find(tree.begin(), tree.end(), iface), tree.end()) << "not reached from the window";
    }
}

// A label and its control share one name, as L87 and CL1 do. The object names serve as test names,
// which must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Window, TreeParts,
    ::testing::Values(Part{"Tfnform", QAccessible::Window, "Tessavorn"}, Part{"P6", QAccessible::Pane, ""},
                      Part{"sonnenfleck", QAccessible::Pane, ""}, Part{"P75", QAccessible::Pane, ""},
                      Part{"pb5", QAccessible::Graphic, "Sonnenfleckenzahl"},
                      Part{"L87", QAccessible::StaticText, "Diagramme"}, Part{"CL1", QAccessible::List, "Diagramme"},
                      Part{"Rx6", QAccessible::SpinBox, "Jahre zurück"},
                      Part{"L88", QAccessible::StaticText, "Jahre zurück"},
                      Part{"B3", QAccessible::PushButton, "Darstellung"}),
    [](const auto& info) { return std::string(info.param.object); });

TEST_F(Accessible, NoTableRowsInTheTree)
{
    const std::vector<QAccessibleInterface*> tree = Tree();
    for (QAccessibleInterface* iface : tree) {
        EXPECT_NE(iface->object(), LB6);
        // Table rows are separated by tabs, so a tab in a name would betray a row that got into
        // the tree.
        EXPECT_FALSE(iface->text(QAccessible::Name).contains(u'\t')) << iface->text(QAccessible::Name).toStdString();
    }
    // The panels, the chart, two labels, the list with its two items, the
    // field and the button.
    EXPECT_EQ(tree.size(), 11u);
    // Asked for directly, LB6 still has an interface, but it offers no rows as children.
    EXPECT_EQ(Of(LB6)->childCount(), 0);
}

TEST_F(Accessible, LabelsNameTheirControls)
{
    // The explicit std::pair sets the element type of the list; the second entry converts to it.
    for (const auto& [label, control] : {std::pair{"L87", "CL1"}, {"L88", "Rx6"}}) {
        QAccessibleInterface* labelIface = Of(Child<QLabel>(label));
        QAccessibleInterface* controlIface = Of(Child<QWidget>(control));
        // The link is followed from both ends: the control leads to its label and the label back
        // to the control, with exactly one partner each.
        const auto labels = controlIface->relations(QAccessible::Label);
        ASSERT_EQ(labels.size(), 1) << control;
        EXPECT_EQ(labels.first().first, labelIface) << control;
        const auto labelled = labelIface->relations(QAccessible::Labelled);
        ASSERT_EQ(labelled.size(), 1) << label;
        EXPECT_EQ(labelled.first().first, controlIface) << label;
    }
}

// ---- The check list

TEST_F(Accessible, ItemsAreCheckedCheckBoxes)
{
    ASSERT_EQ(Of(CL1)->childCount(), 2);
    const char* const names[] = {"mittlere Sonnenfleckenzahl", "absolute Sonnenfleckenzahl"};
    for (int row = 0; row < 2; ++row) {
        QAccessibleInterface* item = Item(row);
        ASSERT_TRUE(item && item->isValid());
        EXPECT_EQ(item->role(), QAccessible::CheckBox);
        EXPECT_EQ(item->text(QAccessible::Name), QString::fromUtf8(names[row]));
        EXPECT_TRUE(item->state().checkable);
        EXPECT_TRUE(item->state().checked);
        // Parent and index must agree with child(row), so that the way up the tree matches the way
        // down.
        EXPECT_EQ(item->parent(), Of(CL1));
        EXPECT_EQ(Of(CL1)->indexOfChild(item), row);
        ASSERT_TRUE(item->actionInterface());
        // Toggling is the single action offered.
        EXPECT_EQ(item->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::toggleAction()});
    }
}

TEST_F(Accessible, FormShowsChecksAreHeard)
{
    // The checks are turned off first because the items start checked, and FormShow would then
    // have nothing to change. The clearing drops the events of these two calls.
    CL1->setChecked(0, false);
    CL1->setChecked(1, false);
    HeardSoFar().clear();
    form->FormShow();
    EXPECT_EQ(ChecksHeard(CL1, 0), 1);
    EXPECT_EQ(ChecksHeard(CL1, 1), 1);
    EXPECT_TRUE(Item(0)->state().checked);
    EXPECT_TRUE(Item(1)->state().checked);
}

TEST_F(Accessible, ItemsFollowTheSelectionAndTheFocus)
{
    // With nothing selected the first Down goes to row 0, the second to row 1.
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    EXPECT_TRUE(Item(1)->state().selected);
    EXPECT_TRUE(Item(1)->state().focused);
    EXPECT_FALSE(Item(0)->state().selected);
    EXPECT_EQ(Of(CL1)->focusChild(), Item(1));
    // The focus event must come from the list with the row as its child, not just from the list as
    // a whole.
    EXPECT_FALSE(Events(QAccessible::Focus, CL1, 1).empty());
}

// Ways to turn off the check of "absolute Sonnenfleckenzahl", and whether
// that redraws.
struct Toggling {
    // Each way gets the fixture and must leave row 1 unchecked, whether it goes through the mouse,
    // the keyboard or the accessible action.
    const char* name;
    std::function<void(Accessible&)> toggle;
    bool redraws;
};

class CheckChange : public Accessible, public ::testing::WithParamInterface<Toggling> {};

TEST_P(CheckChange, IsHeardOnce)
{
    // The item is selected first, as the space bar needs it.
    Click(CL1->viewport(), QPoint(120, CL1->checkRect(1).center().y()));
    HeardSoFar().clear();
    // Taken after the selecting click, which may redraw by itself.
    const int redraws = form->redraws();

    GetParam().toggle(*this);
    EXPECT_FALSE(CL1->checked(1));
    EXPECT_TRUE(CL1->checked(0));
    EXPECT_FALSE(Item(1)->state().checked);
    // Exactly one event for the toggled row and none for the other, so nothing is announced twice.
    EXPECT_EQ(ChecksHeard(CL1, 1), 1);
    EXPECT_EQ(ChecksHeard(CL1, 0), 0);
    EXPECT_EQ(SelectedRow(), 1);
    EXPECT_EQ(form->redraws(), redraws + (GetParam().redraws ? 1 : 0));
    // Row 1 is the monthly curve. A toggle that redraws has removed it already, giving Expected(0,
    // false, true); one that does not leaves the old picture with both curves.
    EXPECT_EQ(Shown(), Expected(0, !GetParam().redraws, true));

    // The next redraw shows it, in the picture and in words.
    Click(B3, QPoint(80, 12));
    EXPECT_EQ(Shown(), Expected(0, false, true));
    EXPECT_EQ(Description(), ExpectedDescription(0, false, true));
}

INSTANTIATE_TEST_SUITE_P(
    CheckList, CheckChange,
    ::testing::Values(Toggling{"ClickOnTheSquare",
                               [](Accessible& t) { t.Click(t.CL1->viewport(), t.CL1->checkRect(1).center()); }, true},
                      Toggling{"SpaceBar", [](Accessible& t) { t.Key(Qt::Key_Space); }, false},
                      Toggling{"ToggleAction",
                               [](Accessible& t) {
                                   t.Item(1)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
                                   t.Settle();
                               },
                               false}),
    CaseName());

// ---- The years-back field

TEST_F(Accessible, FieldStepsByOneForAScreenReader)
{
    QAccessibleInterface* field = Of(Rx6);
    QAccessibleValueInterface* value = field->valueInterface();
    ASSERT_TRUE(value);
    // The step is checked here because the actions below must move the field by a single year.
    EXPECT_EQ(value->minimumStepSize().toInt(), 1);
    EXPECT_EQ(value->minimumValue().toInt(), 0);
    EXPECT_EQ(value->maximumValue().toInt(), 193);

    // One increase and two decreases from 10 give 11, 10 and 9.
    Rx6->setValue(10);
    // Increase and Decrease as the AT-SPI bridge carries them out.
    ASSERT_TRUE(QAccessibleBridgeUtils::performEffectiveAction(field, QAccessibleActionInterface::increaseAction()));
    EXPECT_EQ(FieldText(), QStringLiteral("11"));
    ASSERT_TRUE(QAccessibleBridgeUtils::performEffectiveAction(field, QAccessibleActionInterface::decreaseAction()));
    ASSERT_TRUE(QAccessibleBridgeUtils::performEffectiveAction(field, QAccessibleActionInterface::decreaseAction()));
    EXPECT_EQ(FieldText(), QStringLiteral("9"));
    // Still the one redraw of the start: changing the field's value this way does not draw the
    // chart again.
    EXPECT_EQ(form->redraws(), 1);
}

// Ways to change the field's value, after a preparation that is not
// listened to, and the values a screen reader hears.
struct ValueChange {
    const char* name;
    std::function<void(Accessible&)> prepare;
    std::function<void(Accessible&)> change;
    // The values in the order heard. The last is also what the field must hold at the end; an
    // empty list means nothing was heard and the field holds 0.
    std::vector<int> heard;
};

class FieldValue : public Accessible, public ::testing::WithParamInterface<ValueChange> {};

TEST_P(FieldValue, EveryChangeIsHeard)
{
    GetParam().prepare(*this);
    // Whatever the preparation caused is dropped, so the comparison starts from a known field with
    // an empty record.
    HeardSoFar().clear();
    GetParam().change(*this);
    // Compares the whole sequence, so a missing, repeated or additional announcement fails.
    EXPECT_EQ(ValuesHeard(Rx6), GetParam().heard);
    EXPECT_EQ(Rx6->value(), GetParam().heard.empty() ? 0 : GetParam().heard.back());
}

INSTANTIATE_TEST_SUITE_P(Field, FieldValue,
                         ::testing::Values(ValueChange{"UpKey",
                                                       [](Accessible& t) { t.TypeIntoField(QStringLiteral("5")); },
                                                       [](Accessible& t) { t.Key(Qt::Key_Up); },
                                                       {6}},
                                           ValueChange{"Typing",
                                                       [](Accessible& t) { t.TypeIntoField(QString()); },
                                                       [](Accessible& t) { t.Type(QStringLiteral("25")); },
                                                       {2, 25}},
                                           ValueChange{"TypingNoNumberOverZero",
                                                       [](Accessible& t) { t.TypeIntoField(QString()); },
                                                       [](Accessible& t) { t.Type(QStringLiteral("-")); },
                                                       {}},
                                           ValueChange{"Drag",
                                                       [](Accessible& t) { t.Press(t.pb5, QPoint(500, 300)); },
                                                       [](Accessible& t) {
                                                           t.Move(t.pb5, QPoint(505, 300));
                                                           t.Move(t.pb5, QPoint(510, 300));
                                                       },
                                                       {5, 10}},
                                           ValueChange{"CorrectionOnLeaving",
                                                       [](Accessible& t) { t.TypeIntoField(QStringLiteral("999")); },
                                                       [](Accessible& t) { t.Key(Qt::Key_Tab); },
                                                       {193}},
                                           ValueChange{"ValueInterface",
                                                       [](Accessible&) {},
                                                       [](Accessible& t) {
                                                           t.Of(t.Rx6)->valueInterface()->setCurrentValue(42);
                                                           t.Settle();
                                                       },
                                                       {42}},
                                           ValueChange{"IncreaseAction",
                                                       [](Accessible&) {},
                                                       [](Accessible& t) {
                                                           QAccessibleBridgeUtils::performEffectiveAction(
                                                               t.Of(t.Rx6),
                                                               QAccessibleActionInterface::increaseAction());
                                                           t.Settle();
                                                       },
                                                       {1}}),
                         CaseName());

// ---- The chart

TEST_F(Accessible, ChartDescriptionFollowsADrag)
{
    EXPECT_EQ(Description(), ExpectedDescription(0));
    EXPECT_EQ(Of(pb5)->role(), QAccessible::Graphic);

    // Ten pixels to the right are ten years back.
    Press(pb5, QPoint(500, 300));
    Move(pb5, QPoint(510, 300));
    EXPECT_EQ(Description(), ExpectedDescription(10));
    // One event for the one change of the description.
    EXPECT_EQ(Events(QAccessible::DescriptionChanged, pb5).size(), 1u);
    // The picture is the one without accessibility.
    EXPECT_EQ(Shown(), Expected(10));

    // A redraw that shows the same says nothing new.
    Release(pb5, QPoint(510, 300));
    EXPECT_EQ(Events(QAccessible::DescriptionChanged, pb5).size(), 1u);
}

TEST_F(Accessible, ChartWithNoMonthSaysSo)
{
    // Typing does not hold the value to the maximum of 193 at once. 400 years back from 2018 lies
    // before 1749, where the table begins, so there is no month to describe.
    TypeIntoField(QStringLiteral("400"));
    Click(Rx6, QPoint(10, 12)); // redraws with the typed value
    EXPECT_EQ(Description(), QStringLiteral("Kein Monat im Bild"));
    EXPECT_EQ(Events(QAccessible::DescriptionChanged, pb5).size(), 1u);
}

} // namespace
