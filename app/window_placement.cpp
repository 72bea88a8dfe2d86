// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/window_placement.h"

#include "app/platform/frame_extents.h"
#include "app/program_show.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

QRect ClientPlace(const QRect& screen, const QRect& available, const QSize& client, const QMargins& frame)
{
    QSize size = client;
    QRect area = screen;
    const QSize room = available.size().shrunkBy(frame);
    if (client.width() > room.width() || client.height() > room.height()) {
        size = client.boundedTo(room);
        // A framed window as large as the whole area is taken for a
        // maximised one by some window managers: xfwm4 then drops its
        // borders and keeps the window below where it asked, the bottom of
        // the panel off the screen. One pixel less wide, it is an ordinary
        // window.
        if (size == room)
            size.rwidth() -= 1;
        area = available;
    }
    QRect outer(QPoint(0, 0), size.grownBy(frame));
    outer.moveCenter(area.center());
    return QRect(outer.topLeft() + QPoint(frame.left(), frame.top()), size);
}

namespace {

constexpr Qt::WindowStates kPlacedByTheDesktop = Qt::WindowMaximized | Qt::WindowFullScreen;

} // namespace

WindowPlacement::WindowPlacement(QWidget* window)
    : QObject(window), m_window(window), m_clientSize(window->size()), m_placedSize(m_clientSize)
{
    m_window->setFixedSize(m_clientSize);
    m_window->installEventFilter(this);
}

bool WindowPlacement::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window) {
        if (event->type() == QEvent::Show && ShownByTheProgram(*event))
            shown();
        else if (event->type() == QEvent::WindowStateChange)
            stateChanged();
    }
    return QObject::eventFilter(watched, event);
}

void WindowPlacement::shown()
{
    // The user cannot resize or maximise the window; only a desktop that
    // starts it maximised (its state set before the first show) lets it grow.
    if (!m_shownBefore) {
        m_shownBefore = true;
        if (m_window->windowState() & Qt::WindowMaximized) {
            m_startedMaximised = true;
            const QScreen* screen = m_window->screen();
            m_window->setMinimumSize(screen ? m_clientSize.boundedTo(screen->availableSize()) : m_clientSize);
            m_window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        }
    }
    QWindow* window = m_window->windowHandle();
    if (window)
        connect(window, &QWindow::windowStateChanged, this, &WindowPlacement::stateRequested, Qt::UniqueConnection);
    if (m_window->windowState() & kPlacedByTheDesktop)
        return;
    // The whole window, the frame the window manager will draw included,
    // goes into the middle of the screen, before it is first on the screen.
    // With no window manager the client area alone is centred. A window
    // manager that does not tell the frame beforehand shows it around the
    // mapped window, and the window is placed again for it before its first
    // paint.
    QMargins frame = window ? window->frameMargins() : QMargins();
    if (frame.isNull() && window)
        frame = ExpectedFrame(*window);
    placeOnScreen(frame);
    m_learningFrame = true;
}

// For every platform, not in a platform's file: whether a title bar offers
// to maximise is up to Qt's platform at run time, not up to the build.
void WindowPlacement::stateChanged()
{
    if (!m_shownBefore)
        return;
    if (m_window->windowState() & Qt::WindowMaximized) {
        // A title bar the program does not draw may still offer to maximise
        // (Qt's own on Wayland): the maximise is undone at once. The window
        // keeps the maximised size until the window system has it back to
        // normal, as a Wayland compositor demands; then it is fixed again
        // below.
        if (!m_startedMaximised && m_window->windowHandle())
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (QWindow* window = m_window->windowHandle())
                        window->setWindowStates(window->windowStates() & ~Qt::WindowMaximized);
                },
                Qt::QueuedConnection);
        return;
    }
    // Back from the maximised start to the usual size, the window is fixed
    // again.
    if (!(m_window->windowState() & (Qt::WindowMinimized | Qt::WindowFullScreen))) {
        m_startedMaximised = false;
        m_window->setFixedSize(m_placedSize);
    }
}

// Qt's own title bar on Wayland asks the compositor to maximise the window
// without asking the window, and the compositor then insists on a window of
// its size: the window takes it for the moment, and stateChanged undoes the
// maximise.
void WindowPlacement::stateRequested(Qt::WindowState state)
{
    if (state == Qt::WindowMaximized && !m_startedMaximised)
        m_window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void WindowPlacement::placeOnScreen(const QMargins& frame)
{
    const QScreen* screen = m_window->screen();
    if (!screen)
        return;
    m_frame = frame;
    const QRect place = ClientPlace(screen->geometry(), screen->availableGeometry(), m_clientSize, frame);
    if (place.size() != m_placedSize) {
        m_placedSize = place.size();
        m_window->setFixedSize(m_placedSize);
    }
    m_window->setGeometry(place);
}

void WindowPlacement::nativeEvent(const QByteArray& eventType, const void* message)
{
    QWindow* window = m_window->windowHandle();
    if (!m_learningFrame || !window)
        return;
    const FrameNews news = FrameNewsOf(eventType, message);
    if (news == FrameNews::None)
        return;
    const QMargins frame = LearnedFrame(*window);
    if (!frame.isNull() && frame != m_frame && !(m_window->windowState() & kPlacedByTheDesktop))
        placeOnScreen(frame);
    // What the window manager does later, or the user, stays.
    m_learningFrame = news != FrameNews::Exposed;
}
