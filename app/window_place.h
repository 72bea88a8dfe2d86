// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Where the window's client area goes on a screen, given the frame the
// window manager draws around it.

#include <QMargins>
#include <QRect>
#include <QSize>

// The client area's place and size: the framed window in the middle of the
// screen at the usual client size; where the screen's available area (the
// screen less the desktop's panels) cannot hold the framed window, the client
// area shrinks until the framed window fits and stands in the middle of that
// area, title bar included.
QRect ClientPlace(const QRect& screen, const QRect& available, const QSize& client, const QMargins& frame);
