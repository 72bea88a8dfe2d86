// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The chart told in words, for a screen reader: which months it shows,
// which curves are drawn and the highest value of each on screen. German,
// with German month names and a decimal comma whatever the user's locale.

#include "chart/redraw.h"

#include <QString>

// For example "Monatswerte (rot) und geglättete Werte (blau) von Mai 1942
// bis September 2018; höchster Monatswert im Bild 359,4 im Oktober 1957;
// höchster geglätteter Wert im Bild 285,0 im März 1958".
QString DescribeChart(const ChartSummary& summary);
