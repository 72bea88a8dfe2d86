// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "series/month_series.h"

#include "series/text_numbers.h"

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

constexpr qsizetype kKeyTab = 6;   // the tab after "YYYYMM"
constexpr qsizetype kYearTab = 15; // the tab after the decimal year
constexpr qsizetype kMonthlyField = 16;
constexpr qsizetype kShortestValue = 3; // "d.d"
constexpr qsizetype kLongestValue = 5;  // "ddd.d"

// The digit c stands for; far above 9, as the subtraction wraps, for any
// character that is no digit.
constexpr unsigned Digit(char16_t c)
{
    return unsigned(c) - u'0';
}

// The key and the decimal year: six digits, a tab, eight characters without
// a tab, and a tab. Every character is looked at, none skipped on the first
// mismatch, so that the compiler can check them side by side.
bool HasTableStart(const char16_t* r)
{
    bool notDigit = false;
    for (qsizetype i = 0; i < kKeyTab; ++i)
        notDigit |= Digit(r[i]) > 9;
    bool tab = false;
    for (qsizetype i = kKeyTab + 1; i < kYearTab; ++i)
        tab |= r[i] == u'\t';
    return !notDigit && r[kKeyTab] == u'\t' && !tab && r[kYearTab] == u'\t';
}

// The length, 3 to 5, of the value field that starts at field, found by its
// tab; 0 when none of those places holds a tab. room: the characters from
// field to the end of the row.
qsizetype ValueLength(const char16_t* field, qsizetype room)
{
    for (qsizetype length = kShortestValue; length <= kLongestValue && length < room; ++length) {
        if (field[length] == u'\t')
            return length;
    }
    return 0;
}

// The tenths of the value field of the given length, 3 to 5, that ends at
// end; -1 when it is not "d.d", "dd.d" or "ddd.d".
int Tenths(const char16_t* end, qsizetype length)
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
    const char16_t* const r = row.utf16();
    const qsizetype size = row.size();
    if (size <= kMonthlyField + kShortestValue || !HasTableStart(r))
        return false;

    const qsizetype monthlyLength = ValueLength(r + kMonthlyField, size - kMonthlyField);
    if (monthlyLength == 0)
        return false;
    const int monthly = Tenths(r + kMonthlyField + monthlyLength, monthlyLength);

    const qsizetype smoothedField = kMonthlyField + monthlyLength + 1;
    int smoothed = 0; // an empty field reads as 0
    if (smoothedField >= size || r[smoothedField] != u'\t') {
        const qsizetype length = ValueLength(r + smoothedField, size - smoothedField);
        smoothed = length == 0 ? -1 : Tenths(r + smoothedField + length, length);
    }
    if (monthly < 0 || smoothed < 0)
        return false;

    record.year = std::int32_t(1000 * Digit(r[0]) + 100 * Digit(r[1]) + 10 * Digit(r[2]) + Digit(r[3]));
    record.month = std::int32_t(10 * Digit(r[4]) + Digit(r[5]));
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
