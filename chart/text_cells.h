// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The texts a canvas has drawn, kept as finished cells for later pictures.
// The same few labels come back in every redraw, and copying a kept cell
// costs far less than drawing its letters again. Whoever draws
// picture after picture owns one store for as long as it draws (the window
// for its lifetime) and hands it to each canvas; a canvas handed none keeps
// its own, which ends with it. One thread at a time may use a store, as it
// is Qt's QHash underneath.

#include <QFont>
#include <QHash>
#include <QImage>
#include <QString>

// What a text's cell depends on: the font with all its settings, the
// resolution it is drawn at, the colour and the text.
struct TextCellKey {
    QFont font;
    int dotsPerMeterX = 0;
    int dotsPerMeterY = 0;
    QRgb color = 0;
    QString text;

    bool operator==(const TextCellKey& other) const;
};

size_t qHash(const TextCellKey& key, size_t seed = 0);

// A text as TextOut places it: its width, and its whole cell painted white
// with the letters on it. The picture is null when letters reach outside
// the cell; those blend with what lies there and are drawn each time.
struct TextCell {
    int width = 0;
    QImage picture;
};

class TextCells {
public:
    // The cell kept for key, or nullptr.
    const TextCell* Find(const TextCellKey& key) const;
    // No more cells are kept once this many are: the years of an odd table
    // can make any number a label.
    bool IsFull() const { return m_cells.size() >= kMostCells; }
    // Keeps cell for key, while the store is not full, and returns it.
    const TextCell& Keep(const TextCellKey& key, TextCell cell);

private:
    static constexpr qsizetype kMostCells = 512;
    QHash<TextCellKey, TextCell> m_cells;
};
