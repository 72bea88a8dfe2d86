// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Which shows of the main window are the program's own.

#include <QEvent>

// Whether a show event is one the program asked for (show, showMaximized),
// which starts the window afresh: its curves checked, its place set. A show
// the window system reports, when the user brings the window back from the
// task bar, is spontaneous and leaves both as the user left them.
inline bool ShownByTheProgram(const QEvent& show)
{
    return !show.spontaneous();
}
