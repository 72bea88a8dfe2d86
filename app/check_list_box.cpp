// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/check_list_box.h"

#include "app/typed_key.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

CheckListBox::CheckListBox(QWidget* parent) : QListWidget(parent)
{
    setItemDelegate(new CheckListDelegate(this));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(model(), &QAbstractItemModel::dataChanged, this, &CheckListBox::announceChecks);
}

// Every change of a check, by the mouse, the space bar, the program or a
// screen reader's action, is told to assistive technology, so that a screen
// reader speaks the new state.
void CheckListBox::announceChecks(const QModelIndex& first, const QModelIndex& last, const QList<int>& roles)
{
    if (!QAccessible::isActive() || !roles.contains(Qt::CheckStateRole))
        return;
    QAccessible::State changed;
    changed.checked = true;
    for (int row = first.row(); row <= last.row(); ++row) {
        QAccessibleStateChangeEvent event(this, changed);
        event.setChild(row);
        QAccessible::updateAccessibility(&event);
    }
}

bool CheckListBox::checked(int row) const
{
    const QListWidgetItem* it = item(row);
    return it && it->checkState() == Qt::Checked;
}

void CheckListBox::setChecked(int row, bool on)
{
    if (QListWidgetItem* it = item(row))
        it->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

void CheckListBox::setItemHeight(int height)
{
    m_itemHeight = height;
    doItemsLayout();
}

QRect CheckListBox::checkRect(int row) const
{
    return CheckListDelegate::checkRect(visualRect(model()->index(row, 0)));
}

int CheckListBox::selectedRow() const
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void CheckListBox::select(int row)
{
    setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    scrollToItem(item(row));
}

void CheckListBox::toggle(int row)
{
    if (row >= 0 && row < count())
        setChecked(row, !checked(row));
}

// The check changes at the press, so the redraw reported with the press
// already sees it. Only the left button selects.
void CheckListBox::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    const QModelIndex index = indexAt(at);
    if (!index.isValid())
        return;
    select(index.row());
    if (checkRect(index.row()).contains(at))
        toggle(index.row());
    emit selectionClicked();
}

// The second press of a double click counts as one more press.
void CheckListBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    mousePressEvent(event);
}

// No rubber-band or drag selection: a selection is made by the press alone.
void CheckListBox::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
}

void CheckListBox::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

// Searching is done in keyPressEvent with our own timing and rules.
void CheckListBox::keyboardSearch(const QString&) {}

void CheckListBox::keyPressEvent(QKeyEvent* event)
{
    int step = 0;
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        step = -1;
        break;
    case Qt::Key_Down:
    case Qt::Key_Right:
        step = 1;
        break;
    case Qt::Key_Backspace:
        erase(event->timestamp());
        event->accept();
        return;
    default:
        break;
    }
    if (step != 0) {
        event->accept();
        if (count() == 0)
            return;
        const int row = selectedRow();
        select(row < 0 ? 0 : qBound(0, row + step, count() - 1));
        emit selectionClicked();
        return;
    }

    const QString text = TypedText(*event);
    if (text.isEmpty()) {
        event->ignore(); // Home, End and the page keys do not move the selection
        return;
    }
    event->accept();
    for (const QChar c : text) {
        // The space bar toggles the selected item; like any other typed
        // character it then also joins the search text.
        if (c == u' ')
            toggle(selectedRow());
        type(c, event->timestamp());
    }
}

// A key after the pause, or the first one, starts a new search text.
void CheckListBox::noteKey(quint64 time)
{
    if (!m_typedBefore || time - m_lastTyped >= kSearchPause)
        m_search.clear();
    m_typedBefore = true;
    m_lastTyped = time;
}

void CheckListBox::type(QChar c, quint64 time)
{
    noteKey(time);
    m_search += c;
    search();
}

// Backspace shortens the search text; when nothing is left of it, the first
// item is selected.
void CheckListBox::erase(quint64 time)
{
    noteKey(time);
    m_search.chop(1);
    if (!m_search.isEmpty()) {
        search();
        return;
    }
    if (count() == 0)
        return;
    select(0);
    emit selectionClicked();
}

void CheckListBox::search()
{
    for (int row = 0; row < count(); ++row) {
        if (item(row)->text().startsWith(m_search, Qt::CaseInsensitive)) {
            select(row);
            emit selectionClicked();
            return;
        }
    }
}

CheckListDelegate::CheckListDelegate(CheckListBox* list) : QStyledItemDelegate(list), m_list(list) {}

QRect CheckListDelegate::checkRect(const QRect& item)
{
    constexpr int kSide = 13;
    return QRect(item.left() + 1, item.top() + (item.height() - kSide) / 2, kSide, kSide);
}

QSize CheckListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QSize style = QStyledItemDelegate::sizeHint(option, index);
    return QSize(style.width(), m_list->itemHeight() > 0 ? m_list->itemHeight() : style.height());
}

void CheckListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem item(option);
    initStyleOption(&item, index);
    const QWidget* widget = item.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    const QRect check = checkRect(item.rect);
    const QRect text = item.rect.adjusted(check.right() + 4 - item.rect.left(), 0, 0, 0);

    painter->save();
    painter->setClipRect(item.rect);

    QStyleOptionViewItem panel(item);
    panel.rect = text;
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &panel, painter, widget);

    QStyleOptionViewItem square(item);
    square.rect = check;
    square.state &= ~(QStyle::State_HasFocus | QStyle::State_Selected);
    square.state |= item.checkState == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &square, painter, widget);

    const QPalette::ColorGroup group = !(item.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (item.state & QStyle::State_Active) ? QPalette::Normal
                                                                             : QPalette::Inactive;
    painter->setFont(item.font);
    painter->setPen(
        item.palette.color(group, (item.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text));
    const QRect words = text.adjusted(2, 0, -2, 0);
    painter->drawText(words, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      item.fontMetrics.elidedText(item.text, Qt::ElideRight, words.width()));

    if (item.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(item);
        focus.rect = text;
        focus.state |= QStyle::State_KeyboardFocusChange;
        focus.backgroundColor =
            item.palette.color(group, (item.state & QStyle::State_Selected) ? QPalette::Highlight : QPalette::Base);
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
    }
    painter->restore();
}
