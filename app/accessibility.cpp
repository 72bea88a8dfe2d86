// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/accessibility.h"

#include "app/check_list_accessible.h"
#include "app/check_list_box.h"
#include "app/fnform.h"
#include "app/paint_box.h"
#include "app/table_list_box.h"
#include "chart/chart_description.h"

#include <QAccessibleWidget>
#include <QFrame>

namespace {

// A panel of the window. The table store among its children is left out, so
// that no screen reader walks through its thousands of rows.
class AccessiblePane : public QAccessibleWidget {
public:
    explicit AccessiblePane(QWidget* panel) : QAccessibleWidget(panel, QAccessible::Pane) {}

    int childCount() const override { return shown().size(); }
    QAccessibleInterface* child(int index) const override { return shown().value(index); }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return shown().indexOf(const_cast<QAccessibleInterface*>(child));
    }

private:
    QList<QAccessibleInterface*> shown() const
    {
        QList<QAccessibleInterface*> shown;
        for (int i = 0; i < QAccessibleWidget::childCount(); ++i) {
            QAccessibleInterface* child = QAccessibleWidget::child(i);
            if (child && !qobject_cast<TableListBox*>(child->object()))
                shown.append(child);
        }
        return shown;
    }
};

// The table store, hidden: nothing inside it, neither Qt's list of its rows
// nor its scroll bars.
class AccessibleStore : public QAccessibleWidget {
public:
    explicit AccessibleStore(QWidget* store) : QAccessibleWidget(store, QAccessible::NoRole) {}

    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
};

// The chart, an image whose description tells what it shows, made from the
// last redraw's summary when asked for.
class AccessibleChart : public QAccessibleWidget {
public:
    explicit AccessibleChart(PaintBox* chart) : QAccessibleWidget(chart, QAccessible::Graphic) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Description)
            return DescribeChart(static_cast<const PaintBox*>(widget())->summary());
        return QAccessibleWidget::text(t);
    }
};

// Qt asks for each class of an object in turn, its own class first: the
// object's type answers at the first asking.
QAccessibleInterface* WindowParts(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    if (qobject_cast<Tfnform*>(widget))
        return new QAccessibleWidget(widget, QAccessible::Window); // named by its caption
    if (auto* chart = qobject_cast<PaintBox*>(widget))
        return new AccessibleChart(chart);
    if (auto* list = qobject_cast<CheckListBox*>(widget))
        return new AccessibleCheckList(list);
    if (qobject_cast<TableListBox*>(widget))
        return new AccessibleStore(widget);
    // Plain frames in the main window are its panels. Labels and lists are
    // frames too, and keep the interfaces Qt gives them.
    if (widget->metaObject() == &QFrame::staticMetaObject && qobject_cast<Tfnform*>(widget->window()))
        return new AccessiblePane(widget);
    return nullptr;
}

} // namespace

void InstallAccessibility()
{
    QAccessible::installFactory(WindowParts); // the later factory is asked first; a second install is none
}
