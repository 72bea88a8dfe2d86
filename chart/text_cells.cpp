// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chart/text_cells.h"

#include <utility>

bool TextCellKey::operator==(const TextCellKey& other) const
{
    return color == other.color && dotsPerMeterX == other.dotsPerMeterX && dotsPerMeterY == other.dotsPerMeterY
           && text == other.text && font == other.font;
}

size_t qHash(const TextCellKey& key, size_t seed)
{
    // Takes in every field that operator== compares, so equal keys hash alike; a field added to
    // one belongs in the other as well.
    return qHashMulti(seed, key.text, key.color, key.font, key.dotsPerMeterX, key.dotsPerMeterY);
}

const TextCell* TextCells::Find(const TextCellKey& key) const
{
    const auto found = m_cells.constFind(key);
    // Points into the hash itself, so it holds only until a later Keep, which may move the cells.
    return found == m_cells.constEnd() ? nullptr : &*found;
}

const TextCell& TextCells::Keep(const TextCellKey& key, TextCell cell)
{
    Q_ASSERT(!IsFull());
    return *m_cells.insert(key, std::move(cell));
}
