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

MonthSeries LoadSeries(const QStringList& rows)
{
    const qsizetype n = rows.size() - 1;
    MonthSeries series(static_cast<std::size_t>(rows.size()));
    for (qsizetype i = 0; i <= n; ++i) {
        const QStringView row = rows[i];
        MonthRecord& record = series[static_cast<std::size_t>(n - i)];
        record.year = StrToInt(row.left(4));
        record.month = StrToInt(row.mid(4, 2));
        QStringView rest = row;
        DropField(rest); // month key
        DropField(rest); // decimal year
        record.monthly = Val(FirstField(rest));
        DropField(rest);
        record.smoothed = Val(FirstField(rest));
    }
    return series;
}
