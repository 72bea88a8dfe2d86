// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "series/years_back.h"

#include "series/text_numbers.h"

// Reads the field's text through ParseInt, the minimum standing in for unreadable text, and
// separately holds a 64-bit value within the limits.
int ReadYearsBack(QStringView text, int minimum)
{
    return ParseInt(text).value_or(minimum);
}

std::int64_t KeepYearsBack(std::int64_t value, int minimum, int maximum)
{
    if (minimum == maximum)
        return value;
    // The minimum is tested first, so with limits 5 and -3 a value of 0 gives 5.
    if (value < minimum)
        return minimum;
    if (value > maximum)
        return maximum;
    return value;
}
