// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The chart surface. It owns no drawing of its own: everything it shows comes
// from its paint handler, and every mouse event is handed on as a signal.

#include "chart/redraw.h"
#include "chart/screen_picture.h"

#include <QImage>
#include <QWidget>

class PaintBox : public QWidget {
    Q_OBJECT
public:
    explicit PaintBox(QWidget* parent = nullptr);

    // Hands over a finished picture. Outside a paint event this paints it at
    // once without asking the paint handler again; inside the paint event it
    // is the picture that event copies.
    void showPicture(QImage picture);

    // What the last picture shows. A change is told to assistive
    // technology; the words are made only when a screen reader asks for
    // them, not at every redraw of a drag.
    const ChartSummary& summary() const { return m_summary; }
    void setSummary(const ChartSummary& summary);

    // Pictures copied onto the surface so far, one per paint that had one.
    int copies() const { return m_copies; }

signals:
    // The surface needs painting and no fresh picture is waiting.
    void paint();
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void mouseMove(Qt::KeyboardModifiers shift, int x, int y);
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage m_picture;        // waiting to be copied; released once it is
    bool m_fresh = false;    // m_picture came from a redraw outside a paint
    bool m_painting = false; // inside paintEvent
    int m_copies = 0;
    ChartSummary m_summary;
    ScreenScaler m_scaler; // the screen's weights, kept from paint to paint
};
