// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Number reading with the rules the table and the years-back field rely on.

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <stdexcept>

// Raised when text that must be an integer is not one. The message is the
// one the user sees in the error box.
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(QStringView text);
    QString message() const { return QString::fromUtf8(what()); }
};

// An optional "+" or "-" followed by one or more decimal digits, within
// 32 bits. Anything else (blanks, a decimal point, an empty text) is no
// integer.
std::optional<std::int32_t> ParseInt(QStringView text);

// ParseInt, raising ConversionError where there is no integer.
std::int32_t StrToInt(QStringView text);

// A decimal number with "." as the decimal point whatever the locale:
// optional sign, digits, optional fraction, optional exponent, read to the
// nearest double; the empty text reads as 0.0. Never throws. Text that is
// not wholly such a number, or whose value does not fit a double, reads as
// 0.0, so no infinity or NaN ever comes out of it.
double Val(QStringView text);
