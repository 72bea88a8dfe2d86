#include "table_list_box.h"

TableListBox::TableListBox(QWidget* parent) : QListView(parent)
{
    setModel(&m_items);
    setUniformItemSizes(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}
