#include "month_series.h"

#include "text_numbers.h"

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

// ---------------------------------------------------------------------------
// The rows as the table writes them, read straight from their known places:
//
//   "YYYYMM" tab, eight characters without a tab (the decimal year) and a tab,
//   the monthly value as "d.d", "dd.d" or "ddd.d" and a tab, then the smoothed
//   value in the same form, or nothing, and a tab; anything after that.
//
// For such a row this gives exactly what the field rules give: the key's
// digits, and each value's tenths divided by ten, the same double as Val's.
// Any other row goes to the field rules. Every redraw reads the whole table,
// so its own rows are read without searching for their tabs.

constexpr qsizetype kKeyLength = 6;     // "YYYYMM"
constexpr qsizetype kYearTab = 15;      // the tab after the decimal year
constexpr qsizetype kMonthlyStart = 16; // where the monthly value starts

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

int DigitValue(QChar c)
{
    return c.unicode() - u'0';
}

// The key and the decimal year: digits, a tab, eight characters without a
// tab, and a tab.
bool HasTableStart(QStringView row)
{
    if (row.size() <= kYearTab || row[kKeyLength] != u'\t' || row[kYearTab] != u'\t')
        return false;
    for (qsizetype i = 0; i < kKeyLength; ++i) {
        if (!IsDigit(row[i]))
            return false;
    }
    for (qsizetype i = kKeyLength + 1; i < kYearTab; ++i) {
        if (row[i] == u'\t')
            return false;
    }
    return true;
}

// Reads a value of the form "d.d", "dd.d" or "ddd.d" and its tab from at on,
// as tenths, and moves at past the tab; false when no such value stands there.
bool ReadTenths(QStringView row, qsizetype& at, int& tenths)
{
    qsizetype i = at;
    int whole = 0;
    while (i < row.size() && i - at < 3 && IsDigit(row[i]))
        whole = 10 * whole + DigitValue(row[i++]);
    const bool plain = i > at && i + 2 < row.size() && row[i] == u'.' && IsDigit(row[i + 1])
        && row[i + 2] == u'\t';
    if (!plain)
        return false;
    tenths = 10 * whole + DigitValue(row[i + 1]);
    at = i + 3;
    return true;
}

// Reads a row of the table's own form into record; false, leaving record as
// it was, for any other row.
bool ReadTableRow(QStringView row, MonthRecord& record)
{
    if (!HasTableStart(row))
        return false;
    qsizetype at = kMonthlyStart;
    int monthly = 0;
    int smoothed = 0; // an empty field reads as 0
    if (!ReadTenths(row, at, monthly))
        return false;
    const bool smoothedEmpty = at < row.size() && row[at] == u'\t';
    if (!smoothedEmpty && !ReadTenths(row, at, smoothed))
        return false;

    record.year = 1000 * DigitValue(row[0]) + 100 * DigitValue(row[1]) + 10 * DigitValue(row[2])
        + DigitValue(row[3]);
    record.month = 10 * DigitValue(row[4]) + DigitValue(row[5]);
    record.monthly = monthly / 10.0;
    record.smoothed = smoothed / 10.0;
    return true;
}

// Any row, by the field rules: the key by StrToInt, the third and fourth
// fields by Val, each value only when a tab follows it.
void ReadAnyRow(QStringView row, MonthRecord& record)
{
    record.year = StrToInt(row.left(4));
    record.month = StrToInt(row.mid(4, 2));
    QStringView rest = row;
    DropField(rest); // the month key
    DropField(rest); // the decimal year
    record.monthly = Val(FirstField(rest));
    DropField(rest);
    record.smoothed = Val(FirstField(rest));
}

} // namespace

MonthSeries LoadSeries(const QStringList& rows)
{
    const qsizetype n = rows.size() - 1;
    MonthSeries series(static_cast<std::size_t>(rows.size()));
    for (qsizetype i = 0; i <= n; ++i) {
        MonthRecord& record = series[static_cast<std::size_t>(n - i)];
        if (!ReadTableRow(rows[i], record))
            ReadAnyRow(rows[i], record);
    }
    return series;
}
