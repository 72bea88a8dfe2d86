// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "data/bound_table.h"

#include <QFile>

QStringList BoundTable()
{
    QFile file(QStringLiteral(":/data/sunspots.tsv"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("The built-in table is missing from the program.");
    QStringList rows = QString::fromLatin1(file.readAll()).split(u'\n');
    if (!rows.isEmpty() && rows.constLast().isEmpty())
        rows.removeLast(); // the file ends with a line break
    return rows;
}
