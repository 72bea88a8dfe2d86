// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A list box used as the store of the monthly table: its items are the rows.

#include <QListView>
#include <QStringList>
#include <QStringListModel>

class TableListBox : public QListView {
    Q_OBJECT
public:
    explicit TableListBox(QWidget* parent = nullptr);

    // The items, in order. A shared copy: cheap enough for every redraw.
    QStringList rows() const { return m_items.stringList(); }
    void setRows(const QStringList& rows) { m_items.setStringList(rows); }

private:
    QStringListModel m_items;
};
