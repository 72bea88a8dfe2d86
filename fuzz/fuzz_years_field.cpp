// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Fuzz target: reading the years-back field's text and its value rule, on
// arbitrary text and limits.
//
// Input layout (missing header bytes read as 0):
//   bytes 0-3   minimum, little-endian signed 32 bits
//   bytes 4-7   maximum, little-endian signed 32 bits
//   bytes 8-15  a value written to the field, little-endian signed 64 bits
//   byte  16    bit 0: the rest is raw UTF-16 (any QChar at all), else UTF-8
//   the rest    the field's text
//
// Checked: reading never throws; it yields the text's integer exactly when
// the text is an optional sign and decimal digits within 32 bits (judged here
// independently of the reader), else the minimum; the decimal text of a
// number, also with "+" and leading zeros, reads back as that number; the
// kept value obeys the value rule and keeping it again changes nothing.

#include "series/years_back.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>

namespace {

void Fail(const char* what, const QString& text = {})
{
    std::fprintf(stderr, "fuzz-years-field: %s [%s]\n", what, qPrintable(text));
    std::abort();
}

std::uint64_t ReadLittleEndian(const std::uint8_t* data, std::size_t size, std::size_t at, int bytes)
{
    std::uint64_t value = 0;
    for (int b = 0; b < bytes; ++b) {
        const std::size_t i = at + static_cast<std::size_t>(b);
        if (i < size)
            value |= std::uint64_t(data[i]) << (8 * b);
    }
    return value;
}

// The integer a text holds by the field's rule, worked out digit by digit on
// the text with its leading zeros dropped, so that no overflow can hide.
std::optional<std::int32_t> ExpectedInteger(const QString& text)
{
    qsizetype pos = 0;
    bool negative = false;
    if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-')) {
        negative = text[pos] == u'-';
        ++pos;
    }
    if (pos == text.size())
        return std::nullopt;
    for (qsizetype i = pos; i < text.size(); ++i)
        if (text[i] < u'0' || text[i] > u'9')
            return std::nullopt;
    while (pos < text.size() - 1 && text[pos] == u'0')
        ++pos;
    if (text.size() - pos > 10)
        return std::nullopt; // more than ten significant digits never fit
    std::int64_t magnitude = 0;
    for (; pos < text.size(); ++pos)
        magnitude = magnitude * 10 + (text[pos].unicode() - u'0');
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

int Read(const QString& text, int minimum)
{
    try {
        return ReadYearsBack(text, minimum);
    } catch (...) {
        Fail("reading the field threw", text);
    }
    return minimum;
}

void CheckValueRule(std::int64_t value, int minimum, int maximum)
{
    const std::int64_t kept = KeepYearsBack(value, minimum, maximum);
    if (minimum == maximum) {
        if (kept != value)
            Fail("equal limits changed the value");
        return;
    }
    const std::int64_t expected = value < minimum ? minimum : value > maximum ? maximum : value;
    if (kept != expected)
        Fail("the value rule kept the wrong value");
    if (minimum < maximum) {
        if (kept < minimum || kept > maximum)
            Fail("the kept value lies outside the limits");
        if (KeepYearsBack(kept, minimum, maximum) != kept)
            Fail("keeping a kept value changed it");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const int minimum = static_cast<std::int32_t>(ReadLittleEndian(data, size, 0, 4));
    const int maximum = static_cast<std::int32_t>(ReadLittleEndian(data, size, 4, 4));
    const auto value = static_cast<std::int64_t>(ReadLittleEndian(data, size, 8, 8));
    const bool utf16 = ReadLittleEndian(data, size, 16, 1) & 1u;

    constexpr std::size_t header = 17;
    QString text;
    if (size > header) {
        const char* rest = reinterpret_cast<const char*>(data) + header;
        const std::size_t length = size - header;
        if (utf16) {
            // Copied unit by unit: the bytes need not be aligned for char16_t.
            text.resize(static_cast<qsizetype>(length / 2));
            std::memcpy(text.data(), rest, (length / 2) * sizeof(char16_t));
        } else
            text = QString::fromUtf8(rest, static_cast<qsizetype>(length));
    }

    const int read = Read(text, minimum);
    const auto expected = ExpectedInteger(text);
    if (read != (expected ? *expected : minimum))
        Fail("the field read the wrong value", text);

    // Decimal texts of numbers from the input read back as those numbers.
    for (const std::int64_t number :
         {std::int64_t(minimum), std::int64_t(maximum), value, std::int64_t(static_cast<std::int32_t>(value))}) {
        const QString decimal = QString::number(number);
        const bool fits =
            number >= std::numeric_limits<std::int32_t>::min() && number <= std::numeric_limits<std::int32_t>::max();
        const int expectedRead = fits ? static_cast<int>(number) : minimum;
        if (Read(decimal, minimum) != expectedRead)
            Fail("a number's decimal text did not read back", decimal);
        if (number >= 0) {
            const QString padded = QStringLiteral("+000") + decimal;
            if (Read(padded, minimum) != expectedRead)
                Fail("a number with sign and leading zeros did not read back", padded);
        }
    }

    CheckValueRule(value, minimum, maximum);
    CheckValueRule(read, minimum, maximum);
    return 0;
}
