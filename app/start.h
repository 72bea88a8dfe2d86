// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The program's start, the same for the program and its tests: the running
// application readied for the main window, and the window made.

#include "app/fnform.h"

#include <memory>

// Installs the window's accessibility, gives the running application the
// program's desktop entry, icon and Qt's own texts in German, and makes the
// main window, not yet shown, so that the caller may set its state first as
// a desktop would. A further call makes another window and sets nothing
// twice: the tests make a fresh window for every test.
std::unique_ptr<Tfnform> StartMainWindow();
