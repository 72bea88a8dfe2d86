// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// How the main window shows itself to assistive technology (a screen reader
// through AT-SPI on Linux, UI Automation on Windows): a window of grouping
// panes holding the chart as an image with its description in words, the
// check list with check boxes, the years-back field and the button; the
// hidden table store is no part of it.

// Makes Qt build the window's accessible objects as described above. Safe
// to call more than once; must come before the window's widgets are first
// asked for their accessible objects: StartMainWindow (app/start.h) calls it
// before it makes the window, and the window knows nothing of it.
void InstallAccessibility();
