#pragma once
// Number reading with the rules the table and the years-back field rely on.

#include <QString>
#include <QStringView>

#include <cstddef>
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

// The numbers of the table, read fast: digits with at most one point between
// them and at most 15 digits in all, from begin up to the first character
// that is neither a digit nor a point. Stores the value, the same double Val
// gives for those characters alone, and returns where they end; returns
// nullptr, and stores nothing, when they are not such a number.
//
// With at most 15 digits, the digits taken as an integer and the power of ten
// for the decimals are both exact doubles, and one division, correctly
// rounded, gives the double nearest to the decimal: the very value that
// from_chars gives.
inline const QChar* ReadPlainDecimal(const QChar* begin, const QChar* end, double& value)
{
    // Unsigned, so that a long run of digits wraps harmlessly before the
    // count turns it away.
    std::uint64_t digits = 0;
    const QChar* p = begin;
    unsigned digit = 0;
    while (p != end && (digit = unsigned(p->unicode()) - u'0') <= 9) {
        digits = digits * 10 + digit;
        ++p;
    }
    const std::ptrdiff_t whole = p - begin;
    if (whole == 0)
        return nullptr;
    std::ptrdiff_t decimals = 0;
    if (p != end && *p == u'.') {
        const QChar* const fraction = ++p;
        while (p != end && (digit = unsigned(p->unicode()) - u'0') <= 9) {
            digits = digits * 10 + digit;
            ++p;
        }
        decimals = p - fraction;
        if (decimals == 0)
            return nullptr;
    }
    if (whole + decimals > 15)
        return nullptr;
    // Powers of ten that a double holds exactly.
    static constexpr double kExactPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    value = double(digits) / kExactPowersOfTen[decimals];
    return p;
}

// A decimal number with "." as the decimal point whatever the locale:
// optional sign, digits, optional fraction, optional exponent, read to the
// nearest double; the empty text reads as 0.0. Never throws. Text that is
// not wholly such a number, or whose value does not fit a double, reads as
// 0.0, so no infinity or NaN ever comes out of it.
double Val(QStringView text);
