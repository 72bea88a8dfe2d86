// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// One month of the table, the series of all months, and the loader.

#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <vector>

struct MonthRecord {
    std::int32_t year = 0;
    std::int32_t month = 0;
    double monthly = 0.0;
    double smoothed = 0.0;
};

// Index 0 is the newest month, the last index the oldest.
using MonthSeries = std::vector<MonthRecord>;

// The characters before the first tab; empty when there is no tab.
QStringView FirstField(QStringView text);

// Removes everything up to and including the first tab; no tab, no change.
void DropField(QStringView& text);

// Parses every row, given oldest first, into a series ordered newest first.
// A row whose year (characters 1 to 4) or month (characters 5 and 6) is not
// an integer raises ConversionError. A value counts only when a tab follows
// it, so the last row, which ends after its monthly value, loads as 0.0.
// Kept on purpose: the Windows original read its table so, and its chart at
// years back 0 ends with the red curve dropping to 0 in September 2018, the
// picture its users know and hold the program's charts against.
MonthSeries LoadSeries(const QStringList& rows);
