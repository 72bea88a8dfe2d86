// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The value rule of the years-back field, apart from any widget.

#include <QStringView>

#include <cstdint>

// The integer the field's text holds, unchecked against the limits; the
// minimum when the text is no 32-bit integer.
int ReadYearsBack(QStringView text, int minimum);

// The value the field keeps when value is written to it: unchanged when the
// limits are equal, else raised to the minimum or lowered to the maximum.
// Equal limits switching the rule off are kept on purpose, as the Windows
// original's field had them: a user whose maximised chart is 3,275 to 3,297
// pixels wide gets the maximum 0 stored, and there a drag is held back by
// neither end: the chart moves on into the empty future, where the grid
// stands alone, or back past its oldest month, as it did in the original.
std::int64_t KeepYearsBack(std::int64_t value, int minimum, int maximum);
