#include "month_series.h"

#include "row_key.h"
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

// ---------------------------------------------------------------------------
// The rows as the table writes them, read straight from their known places:
//
//   "YYYYMM" tab, eight characters without a tab (the decimal year) and a tab,
//   the monthly value as "d.d", "dd.d" or "ddd.d" and a tab, then the smoothed
//   value in the same form, or nothing, and a tab; anything after that.
//
// For such a row this gives exactly what the field rules give: the key's
// digits, and each value's tenths divided by ten, the same double as the
// general reader's. Any other row goes to the general reader. Every redraw
// reads the whole table, and reading it field by field, with a loop and a
// branch per character, cost two and a half times as much.

// The length, 3 to 5, of the value field at field, from where its tab is;
// 0 when none of those places holds a tab. room: characters from field to the
// end of the row.
int ValueFieldLength(const char16_t* field, qsizetype room)
{
    for (int length = 3; length <= 5; ++length) {
        if (length >= room)
            return 0;
        if (field[length] == u'\t')
            return length;
    }
    return 0;
}

// The tenths of a value field of the given length, 3 to 5, that ends at end;
// -1 when it is not "d.d", "dd.d" or "ddd.d".
int Tenths(const char16_t* end, int length)
{
    const unsigned fraction = Digit(end[-1]);
    const unsigned units = Digit(end[-3]);
    const unsigned tens = length >= 4 ? Digit(end[-4]) : 0;
    const unsigned hundreds = length >= 5 ? Digit(end[-5]) : 0;
    const bool plain = end[-2] == u'.' && fraction <= 9 && units <= 9 && tens <= 9 && hundreds <= 9;
    return plain ? int(fraction + 10 * units + 100 * tens + 1000 * hundreds) : -1;
}

// Reads a row of the table's own form into record; false, leaving record as
// it was, for any other row.
bool ReadTableRow(QStringView row, MonthRecord& record)
{
    constexpr qsizetype kMonthly = kRowKeyLength;
    const char16_t* const r = row.utf16();
    const qsizetype size = row.size();
    if (size < kMonthly + 4) // the shortest monthly field and its tab
        return false;

    const RowKey key = ReadRowKey(r);
    const int monthlyLength = ValueFieldLength(r + kMonthly, size - kMonthly);
    if (!key.form || monthlyLength == 0)
        return false;
    const int monthly = Tenths(r + kMonthly + monthlyLength, monthlyLength);

    const qsizetype smoothedField = kMonthly + monthlyLength + 1;
    int smoothed = 0; // an empty field reads as 0
    if (smoothedField >= size || r[smoothedField] != u'\t') {
        const int length = ValueFieldLength(r + smoothedField, size - smoothedField);
        smoothed = length == 0 ? -1 : Tenths(r + smoothedField + length, length);
    }
    if (monthly < 0 || smoothed < 0)
        return false;

    record.year = key.year;
    record.month = key.month;
    record.monthly = monthly / 10.0;
    record.smoothed = smoothed / 10.0;
    return true;
}

} // namespace

// The table's own rows are read by ReadTableRow; any other row is walked
// once, reading exactly what the field rules say: the key by StrToInt, the
// third and fourth fields by Val, each value only when a tab follows it.
MonthSeries LoadSeries(const QStringList& rows)
{
    const qsizetype n = rows.size() - 1;
    MonthSeries series(static_cast<std::size_t>(rows.size()));
    for (qsizetype i = 0; i <= n; ++i) {
        const QStringView row = rows[i];
        MonthRecord& record = series[static_cast<std::size_t>(n - i)];
        if (ReadTableRow(row, record))
            continue;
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
