// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window_place.h"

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
