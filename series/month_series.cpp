#include "month_series.h"

#include "text_numbers.h"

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

// The value of the field that starts at from, read by Val when a tab ends
// it; returns that tab, or end when there is none.
const QChar* ReadValueField(const QChar* from, const QChar* end, double& value)
{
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
