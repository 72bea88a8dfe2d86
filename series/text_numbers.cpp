// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "series/text_numbers.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <limits>

ConversionError::ConversionError(QStringView text)
    : std::runtime_error(QStringLiteral("'%1' ist kein gültiger Integerwert").arg(text).toStdString())
{
}

std::optional<std::int32_t> ParseInt(QStringView text)
{
    qsizetype pos = 0;
    bool negative = false;
    if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-')) {
        negative = text[pos] == u'-';
        ++pos;
    }
    if (pos == text.size())
        return std::nullopt;
    // Accumulate as a negative number so that INT32_MIN fits as well.
    constexpr std::int64_t lowest = std::numeric_limits<std::int32_t>::min();
    std::int64_t value = 0;
    for (; pos < text.size(); ++pos) {
        const char16_t c = text[pos].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 - (c - u'0');
        if (value < lowest)
            return std::nullopt;
    }
    if (!negative) {
        if (value == lowest)
            return std::nullopt;
        value = -value;
    }
    return static_cast<std::int32_t>(value);
}

std::int32_t StrToInt(QStringView text)
{
    if (const auto value = ParseInt(text))
        return *value;
    throw ConversionError(text);
}

double Val(QStringView text)
{
    // Table values are a handful of characters; anything longer than this
    // buffer is no number we could read exactly anyway.
    std::array<char, 64> ascii{};
    if (text.size() >= static_cast<qsizetype>(ascii.size()))
        return 0.0;
    qsizetype pos = 0;
    if (pos < text.size() && text[pos] == u'+')
        ++pos; // from_chars takes "-" but not "+"
    std::size_t length = 0;
    for (; pos < text.size(); ++pos) {
        const char16_t c = text[pos].unicode();
        const bool allowed = (c >= u'0' && c <= u'9') || c == u'.' || c == u'-' || c == u'+' || c == u'e' || c == u'E';
        if (!allowed)
            return 0.0; // rules out "inf", "nan", hexadecimal and blanks
        ascii[length++] = static_cast<char>(c);
    }
    if (length == 0)
        return 0.0;
    double value = 0.0;
    const char* end = ascii.data() + length;
    const auto [ptr, error] = std::from_chars(ascii.data(), end, value, std::chars_format::general);
    if (error != std::errc() || ptr != end)
        return 0.0;
    return value;
}
