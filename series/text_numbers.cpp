#include "text_numbers.h"

#include <array>
#include <charconv>
#include <cstddef>

ConversionError::ConversionError(QStringView text)
    : std::runtime_error(QStringLiteral("'%1' ist kein gültiger Integerwert")
                             .arg(text)
                             .toStdString())
{
}

namespace {

// Powers of ten that a double holds exactly.
constexpr double kExactPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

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
const QChar* ReadPlainDecimal(const QChar* begin, const QChar* end, double& value)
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
    value = double(digits) / kExactPowersOfTen[decimals];
    return p;
}

} // namespace

double Val(QStringView text)
{
    double plain = 0.0;
    const QChar* const textEnd = text.data() + text.size();
    if (!text.isEmpty() && ReadPlainDecimal(text.data(), textEnd, plain) == textEnd)
        return plain;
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
        const bool allowed = (c >= u'0' && c <= u'9') || c == u'.' || c == u'-'
            || c == u'+' || c == u'e' || c == u'E';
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
