// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The application object as the program runs it: the same on every desktop,
// whatever the command line. What it is given for the window (the user's
// language for Qt's texts among it) StartMainWindow sets (app/start.h).

#include <QApplication>

class Application : public QApplication {
    Q_OBJECT
public:
    // Takes only the program's name from the command line: every argument,
    // Qt's own options (-reverse, -style, -stylesheet, ...) included, is
    // ignored.
    Application(int argc, char* argv[]);
};
