#include "month_series.h"

#include "text_numbers.h"

#include <algorithm>
#include <cstdint>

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

// The first tab at or after from, or end. A plain loop: the fields are a few
// characters long, and testing four characters at a time was no faster.
const QChar* NextTab(const QChar* from, const QChar* end)
{
    while (from != end && *from != u'\t')
        ++from;
    return from;
}

// Where the third field, the monthly value, starts: after the second tab,
// or end when there is none. The rows of the table have their first two
// tabs at 6 and 15, so these are checked first. A scan for them made each
// row wait for its result before it could read on; a check that always
// comes out the same lets the processor read the values at once.
const QChar* ValuesStart(const QChar* begin, const QChar* end)
{
    constexpr int kKeyTab = 6;
    constexpr int kYearTab = 15;
    if (end - begin > kYearTab && begin[kKeyTab] == u'\t' && begin[kYearTab] == u'\t') {
        bool tabBetween = false;
        for (int i = kKeyTab + 1; i < kYearTab; ++i)
            tabBetween |= begin[i] == u'\t';
        if (!tabBetween)
            return begin + kYearTab + 1;
    }
    // The key's characters, integers as they are, hold no tab.
    const QChar* const keyTab = NextTab(begin + std::min<std::ptrdiff_t>(end - begin, kKeyTab), end);
    if (keyTab == end)
        return end;
    const QChar* const yearTab = NextTab(keyTab + 1, end);
    return yearTab == end ? end : yearTab + 1;
}

// The value of the field that starts at from, read by Val when a tab ends
// it; returns that tab, or end when there is none. The table's numbers are
// read and their field's end found in one pass, as walking each field twice
// cost more than all the rest of the row; any other text goes to Val whole.
const QChar* ReadValueField(const QChar* from, const QChar* end, double& value)
{
    double plain = 0.0;
    const QChar* const stop = ReadPlainDecimal(from, end, plain);
    if (stop != nullptr && stop != end && *stop == u'\t') {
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

        record.year = StrToInt(row.left(4));
        record.month = StrToInt(row.mid(4, 2));

        const QChar* const values = ValuesStart(begin, end);
        if (values == end)
            continue;
        const QChar* const monthlyEnd = ReadValueField(values, end, record.monthly);
        if (monthlyEnd != end)
            ReadValueField(monthlyEnd + 1, end, record.smoothed);
    }
    return series;
}
