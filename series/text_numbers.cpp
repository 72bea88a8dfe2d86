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
