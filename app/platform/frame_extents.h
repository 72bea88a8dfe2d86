// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The frame that the window system puts around a top-level window, where Qt
// does not know it before the window shows (QWindow::frameMargins() is empty
// then), so that the framed window can be placed where it belongs without
// moving once it is on the screen, or learned right after mapping where
// nobody can tell it beforehand.
//
// One file per platform, the build picking the one that applies (see
// app/CMakeLists.txt):
//   frame_extents_x11.cpp    X11: the window manager is asked, or its
//                            frame window measured
//   frame_extents_other.cpp  everything else, Windows and Wayland among
//                            them, where Qt knows the frame beforehand:
//                            nothing to ask or learn

#include <QMargins>

class QByteArray;
class QWindow;

// The frame's width on each side, in the window's pixels, as the window
// manager reports it for the created but not yet shown window; empty when no
// window manager answers (a bare X server, a window manager that does not
// offer the question or leaves it unanswered, a platform other than X11).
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
