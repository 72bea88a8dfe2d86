#pragma once
// Number reading with the rules the table and the years-back field rely on.

#include <QString>
#include <QStringView>

#include <cstdint>
#include <limits>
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
// integer. Inline, as the loader reads two keys a row at every redraw.
inline std::optional<std::int32_t> ParseInt(QStringView text)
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

// ParseInt, raising ConversionError where there is no integer.
inline std::int32_t StrToInt(QStringView text)
{
    if (const auto value = ParseInt(text))
        return *value;
    throw ConversionError(text);
}

// A decimal number with "." as the decimal point whatever the locale:
// optional sign, digits, optional fraction, optional exponent, read to the
// nearest double; the empty text reads as 0.0. Never throws. Text that is
// not wholly such a number, or whose value does not fit a double, reads as
// 0.0, so no infinity or NaN ever comes out of it.
double Val(QStringView text);
