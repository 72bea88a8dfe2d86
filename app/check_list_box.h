// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A list of checkable items with the mouse and keyboard behaviour of a
// classic check list box: a press on an item selects it and, on its check
// square, toggles its check; the arrow keys and typing select; the space bar
// toggles the selected item. Each user selection is reported by
// selectionClicked(), after any toggle it brings.

#include <QListWidget>
#include <QStyledItemDelegate>

class CheckListBox : public QListWidget {
    Q_OBJECT
    Q_PROPERTY(int itemHeight READ itemHeight WRITE setItemHeight)
public:
    explicit CheckListBox(QWidget* parent = nullptr);

    bool checked(int row) const;
    // Raises no signal.
    void setChecked(int row, bool on);

    // Every item's height in pixels, as the layout file sets it; 0 leaves
    // the style's own height.
    int itemHeight() const { return m_itemHeight; }
    void setItemHeight(int height);

    // Where the check square of an item lies, in viewport coordinates.
    QRect checkRect(int row) const;

    // Keys less than this many milliseconds apart form one search text; a key
    // this long or longer after the last one starts a new search.
    static constexpr int kSearchPause = 500;

    void keyboardSearch(const QString& search) override;

signals:
    void selectionClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void announceChecks(const QModelIndex& first, const QModelIndex& last, const QList<int>& roles);
    void select(int row);
    void toggle(int row);
    void noteKey(quint64 time);
    void type(QChar c, quint64 time);
    void erase(quint64 time);
    void search();
    int selectedRow() const;

    int m_itemHeight = 0;
    QString m_search;
    quint64 m_lastTyped = 0;
    bool m_typedBefore = false;
};

// Draws an item with its check square at a fixed place, so that the list
// and its hit test agree on where the square is.
class CheckListDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit CheckListDelegate(CheckListBox* list);

    static QRect checkRect(const QRect& item);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    CheckListBox* m_list;
};
