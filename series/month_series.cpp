#include "month_series.h"

#include "text_numbers.h"

#include <QtAlgorithms>

#include <cstdint>
#include <cstring>

QStringView FirstField(QStringView text)
{
    const qsizetype tab = text.indexOf(u'\t');
    return tab < 0 ? QStringView() : text.left(tab);
}

void DropField(QStringView& text)
{
    const qsizetype tab = text.indexOf(u'\t');
    if (tab >= 0)
        text = text.mid(tab + 1);
}

namespace {

// The first tab at or after from, or end. Rows are short, and a library call
// per field costs more than the search; four characters are tested at a
// time, each in its own 16 bits of one 64-bit word.
const QChar* NextTab(const QChar* from, const QChar* end)
{
    constexpr std::uint64_t kTabs = 0x0009'0009'0009'0009u;
    constexpr std::uint64_t kOnes = 0x0001'0001'0001'0001u;
    constexpr std::uint64_t kHighs = 0x8000'8000'8000'8000u;
    while (end - from >= 4) {
        std::uint64_t word;
        std::memcpy(&word, from, sizeof word);
        const std::uint64_t x = word ^ kTabs; // a tab becomes a zero lane
        // Marks the lowest zero lane exactly; lanes above it may be marked
        // wrongly, which the lowest-set-bit search never looks at.
        const std::uint64_t zero = (x - kOnes) & ~x & kHighs;
        if (zero != 0) {
            if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN)
                return from + qCountTrailingZeroBits(zero) / 16;
            break; // big-endian machines fall back to the plain loop
        }
        from += 4;
    }
    while (from != end && *from != u'\t')
        ++from;
    return from;
}

bool IsDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

int Digit(QChar c)
{
    return c.unicode() - u'0';
}

// Reads the value field that starts at from and returns the tab after it, or
// end when there is none; the value counts, as Val reads it, only when a tab
// follows it. Table values are read as the field is scanned; anything else
// is handed to Val whole.
const QChar* ReadValueField(const QChar* from, const QChar* end, double& value)
{
    double plain = 0.0;
    const QChar* const stop = ReadPlainDecimal(from, end, plain);
    if (stop && stop != end && *stop == u'\t') {
        value = plain;
        return stop;
    }
    const QChar* const tab = NextTab(from, end);
    if (tab != end)
        value = Val(QStringView(from, tab));
    return tab;
}

} // namespace

// Every redraw loads the whole table, so this walks each row once instead of
// cutting it field by field. It reads exactly what the field rules say: the
// key by StrToInt, the third and fourth fields by Val, each value only when a
// tab follows it.
MonthSeries LoadSeries(const QStringList& rows)
{
    const qsizetype n = rows.size() - 1;
    MonthSeries series(static_cast<std::size_t>(rows.size()));
    for (qsizetype i = 0; i <= n; ++i) {
        const QStringView row = rows[i];
        MonthRecord& record = series[static_cast<std::size_t>(n - i)];
        const QChar* const begin = row.data();
        const QChar* const end = begin + row.size();

        // Four and two plain digits are what the table holds; StrToInt reads
        // them the same way and handles, or rejects, everything else.
        if (row.size() >= 4 && IsDigit(begin[0]) && IsDigit(begin[1]) && IsDigit(begin[2])
            && IsDigit(begin[3]))
            record.year = ((Digit(begin[0]) * 10 + Digit(begin[1])) * 10 + Digit(begin[2])) * 10
                + Digit(begin[3]);
        else
            record.year = StrToInt(row.left(4));
        if (row.size() >= 6 && IsDigit(begin[4]) && IsDigit(begin[5]))
            record.month = Digit(begin[4]) * 10 + Digit(begin[5]);
        else
            record.month = StrToInt(row.mid(4, 2));

        // The values stand after the second and the third tab.
        const QChar* tab = NextTab(begin, end); // after the month key
        if (tab != end)
            tab = NextTab(tab + 1, end); // after the decimal year
        if (tab == end)
            continue;
        const QChar* const monthlyEnd = ReadValueField(tab + 1, end, record.monthly);
        if (monthlyEnd != end)
            ReadValueField(monthlyEnd + 1, end, record.smoothed);
    }
    return series;
}
