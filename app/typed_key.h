// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Whether a key press types text, as the check list's search and the
// years-back field's filter both need to know.

#include <QKeyEvent>

// The text a key press types: printable characters without Ctrl, Alt or
// Meta held, which would make it a shortcut. Empty for every other key.
inline QString TypedText(const QKeyEvent& event)
{
    const QString text = event.text();
    const bool typed = !text.isEmpty() && text.at(0).isPrint()
                       && !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    return typed ? text : QString();
}
