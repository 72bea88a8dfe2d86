// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringList>

// The monthly table built into the program, one row a month, oldest first:
// month key, decimal year, monthly value and smoothed value (empty where not
// yet known), each followed by a tab; the last row ends after its monthly
// value (see LoadSeries). The January rows of 1761 to 2017 end with a fifth
// figure that nothing reads, kept on purpose: the table is the Windows
// original's, row for row, so that the data a user holds against the
// original's are the same text; no picture depends on the figure.
QStringList BoundTable();
