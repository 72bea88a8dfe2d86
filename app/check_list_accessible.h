// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The check list as a screen reader meets it: a list, named by its label,
// whose items are check boxes. An item's "Toggle" action changes its check
// as the space bar does, without a redraw.

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>

class CheckListBox;

class AccessibleCheckList : public QAccessibleWidget {
public:
    explicit AccessibleCheckList(CheckListBox* list);
    ~AccessibleCheckList() override;

    // The children are the items, one per row, in the order of the rows.
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

private:
    CheckListBox* list() const;

    // A screen reader knows an item by its interface's id, so each row keeps
    // one interface as long as the list's own lives.
    mutable QHash<int, QAccessible::Id> m_items;
};

class AccessibleCheckItem : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    AccessibleCheckItem(CheckListBox* list, int row);

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::CheckBox; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& name) override;
    QStringList keyBindingsForAction(const QString& name) const override;

private:
    QPointer<CheckListBox> m_list;
    int m_row;
};
