// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/check_list_accessible.h"

#include "app/check_list_box.h"

#include <QWindow>

// Presents the rows of the check list to assistive technology as child objects made on demand. The
// list makes an item when its row is first asked for, registers it with Qt and keeps the id by
// row, so that later calls reach the same object. An item holds only a guarded list pointer and a
// row number; its text, place and state are read from the widget at each call, once the row is
// known to exist.
AccessibleCheckList::AccessibleCheckList(CheckListBox* list) : QAccessibleWidget(list, QAccessible::List) {}

AccessibleCheckList::~AccessibleCheckList()
{
    // Registration gave the items to Qt's cache, and they have no QObject whose end would remove
    // them, so they are deleted here by id.
    for (const QAccessible::Id id : std::as_const(m_items))
        QAccessible::deleteAccessibleInterface(id);
}

CheckListBox* AccessibleCheckList::list() const
{
    return static_cast<CheckListBox*>(widget());
}

int AccessibleCheckList::childCount() const
{
    return list()->count();
}

QAccessibleInterface* AccessibleCheckList::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    const auto known = m_items.constFind(index);
    if (known != m_items.constEnd())
        return QAccessible::accessibleInterface(*known);
    auto* item = new AccessibleCheckItem(list(), index);
    m_items.insert(index, QAccessible::registerAccessibleInterface(item));
    return item;
}

int AccessibleCheckList::indexOfChild(const QAccessibleInterface* child) const
{
    // Finds only items that child() has already made.
    for (auto it = m_items.constBegin(); it != m_items.constEnd(); ++it) {
        if (QAccessible::accessibleInterface(it.value()) == child)
            return it.key();
    }
    return -1;
}

// x and y are screen coordinates.
QAccessibleInterface* AccessibleCheckList::childAt(int x, int y) const
{
    // indexAt() takes viewport coordinates; a point below the last row gives an invalid index,
    // hence no child.
    const QModelIndex index = list()->indexAt(list()->viewport()->mapFromGlobal(QPoint(x, y)));
    return index.isValid() ? child(index.row()) : nullptr;
}

QAccessibleInterface* AccessibleCheckList::focusChild() const
{
    // Without a current row currentRow() is -1, which child() turns into null.
    return list()->hasFocus() ? child(list()->currentRow()) : nullptr;
}

AccessibleCheckItem::AccessibleCheckItem(CheckListBox* list, int row) : m_list(list), m_row(row) {}

bool AccessibleCheckItem::isValid() const
{
    // The pointer turns null when the list is destroyed. With 2 rows left, an item for row 2 is
    // invalid while row 1 still answers.
    return m_list && m_row < m_list->count();
}

QWindow* AccessibleCheckItem::window() const
{
    return m_list ? m_list->window()->windowHandle() : nullptr;
}

QAccessibleInterface* AccessibleCheckItem::parent() const
{
    return QAccessible::queryAccessibleInterface(m_list);
}

QString AccessibleCheckItem::text(QAccessible::Text t) const
{
    if (t != QAccessible::Name || !isValid())
        return QString();
    return m_list->item(m_row)->text();
}

QRect AccessibleCheckItem::rect() const
{
    if (!isValid())
        return QRect();
    const QRect inView = m_list->visualItemRect(m_list->item(m_row));
    return QRect(m_list->viewport()->mapToGlobal(inView.topLeft()), inView.size());
}

QAccessible::State AccessibleCheckItem::state() const
{
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    state.checkable = true;
    state.checked = m_list->checked(m_row);
    state.selectable = true;
    state.selected = m_list->item(m_row)->isSelected();
    state.focusable = true;
    // A list keeps its current row after losing the focus, so both are tested.
    state.focused = m_list->hasFocus() && m_list->currentRow() == m_row;
    state.invisible = !m_list->isVisible();
    state.disabled = !m_list->isEnabled();
    return state;
}

void* AccessibleCheckItem::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
}

QStringList AccessibleCheckItem::actionNames() const
{
    return {toggleAction()};
}

void AccessibleCheckItem::doAction(const QString& name)
{
    if (name == toggleAction() && isValid())
        m_list->setChecked(m_row, !m_list->checked(m_row));
}

QStringList AccessibleCheckItem::keyBindingsForAction(const QString&) const
{
    return {};
}
