// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The frame that the window manager puts around a top-level window, asked
// for before the window is first shown, so that the framed window can be
// placed where it belongs without moving once it is on the screen.

#include <QMargins>

class QWindow;

// The frame's width on each side as the window manager reports it for the
// created but not yet shown window; empty when no window manager answers
// (a bare X server, a platform other than X11, or a build without libxcb).
QMargins ExpectedFrame(const QWindow& window);
