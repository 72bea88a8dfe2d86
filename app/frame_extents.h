// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The frame that the window manager puts around a top-level window, asked
// for before the window is first shown, so that the framed window can be
// placed where it belongs without moving once it is on the screen, and
// learned right after mapping where the window manager does not answer the
// question.

#include <QMargins>

class QByteArray;
class QWindow;

// The frame's width on each side, in the window's pixels, as the window
// manager reports it for the created but not yet shown window; empty when no
// window manager answers (a bare X server, a window manager that does not
// offer the question or leaves it unanswered, a platform other than X11, or
// a build without libxcb).
QMargins ExpectedFrame(const QWindow& window);

// The frame's width on each side, in the window's pixels, around the mapped
// window: as the window manager reports it, or else measured from the frame
// window it put the window in. Empty while the window has no frame.
QMargins LearnedFrame(const QWindow& window);

// What a native event of the window (QWidget::nativeEvent) tells of its
// frame: nothing, maybe a new frame (the window put into a frame, moved,
// mapped or one of its properties set), or that the window is being exposed,
// about to be painted.
enum class FrameNews { None, MayHaveChanged, Exposed };
FrameNews FrameNewsOf(const QByteArray& eventType, const void* message);
