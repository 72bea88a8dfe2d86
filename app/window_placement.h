// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Where the main window stands on the screen and how large it is: the
// framed window in the middle of the screen, smaller on a screen too small
// for it, maximised only when the desktop starts it so, and placed again
// for the window manager's frame once that is known. The window's own code
// takes no part in it but one: it hands its native events on
// (Tfnform::nativeEvent), as Qt gives those to the window alone.

#include <QMargins>
#include <QObject>
#include <QRect>
#include <QSize>

class QByteArray;
class QWidget;

// The client area's place and size: the framed window in the middle of the
// screen at the usual client size; where the screen's available area (the
// screen less the desktop's panels) cannot hold the framed window, the client
// area shrinks until the framed window fits and stands in the middle of that
// area, title bar included.
QRect ClientPlace(const QRect& screen, const QRect& available, const QSize& client, const QMargins& frame);

// Places the top-level window it is made for, as the window's child: it
// watches the window's shows and state changes through an event filter, and
// is handed the window's native events by the window (Qt gives those to the
// window alone).
class WindowPlacement : public QObject {
    Q_OBJECT
public:
    // Fixes the window at its present size, the client area that its
    // layout gives.
    explicit WindowPlacement(QWidget* window);

    // What a native event of the window tells of its frame, from the show
    // until the first paint.
    void nativeEvent(const QByteArray& eventType, const void* message);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void shown();
    void stateChanged();
    void stateRequested(Qt::WindowState state);
    void placeOnScreen(const QMargins& frame);

    QWidget* const m_window;
    const QSize m_clientSize; // as the layout gives it
    QSize m_placedSize;       // as placed on the screen, smaller where the screen is
    bool m_shownBefore = false;
    bool m_startedMaximised = false; // by the desktop, until restored
    QMargins m_frame;                // the frame the window was placed for
    bool m_learningFrame = false;    // from the show until the first expose
};
