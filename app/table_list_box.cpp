// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/table_list_box.h"

// Ties the view to its own row model.
TableListBox::TableListBox(QWidget* parent) : QListView(parent)
{
    setModel(&m_items);
    setUniformItemSizes(true);
    // QStringListModel items are editable; this keeps users from changing rows.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}
