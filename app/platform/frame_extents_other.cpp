// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Every other build: a platform of Qt's that knows the frame before the
// window shows (Windows; Wayland, where Qt draws the title bar itself) or draws none
// (a framebuffer, offscreen), or an X11 build without libxcb's headers,
// which then centres the client area alone.

#include "app/platform/frame_extents.h"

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
