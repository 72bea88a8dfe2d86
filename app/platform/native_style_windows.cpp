// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Windows. From Qt 6.7 on, Qt takes its windows11 style on Windows 11: a
// drawing of its own after the look of WinUI apps, not the controls
// Windows draws for a classic window. The window here is a classic dialog
// of standard controls, so it keeps the look Windows gives those
// (windowsvista, which draws them through the visual styles API), the same
// on Windows 10 and 11. windows11 also draws the field's up and down arrows
// from an icon font that only Windows 11 has (Segoe Fluent Icons): where it
// lacks, the field shows no arrows at all.

#include "app/platform/native_style.h"

#include <QApplication>
#include <QStyle>

void UseNativeStyle()
{
    if (qEnvironmentVariableIsEmpty("QT_STYLE_OVERRIDE"))
        QApplication::setStyle(QStringLiteral("windowsvista"));
}
