// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Windows: the window draws no frame of a window manager's choosing. Qt's
// windows platform works out the frame of a created window from its style
// before the window shows, and QWindow::frameMargins() already gives it, so
// there is nothing to ask beforehand and nothing to learn afterwards.

#include "frame_extents.h"

#include <QByteArray>
#include <QWindow>

QMargins ExpectedFrame(const QWindow&)
{
    return {};
}

QMargins LearnedFrame(const QWindow&)
{
    return {};
}

FrameNews FrameNewsOf(const QByteArray&, const void*)
{
    return FrameNews::None;
}
