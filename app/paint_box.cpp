// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/paint_box.h"

#include "chart/screen_picture.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

PaintBox::PaintBox(QWidget* parent) : QWidget(parent)
{
    // The picture covers the whole surface, so nothing is erased before a
    // paint. When a redraw fails, the surface thus keeps what it showed.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // Moves reach the handler also with no button held.
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);

    // QWidget repaints on (de)activation when the active and inactive colours
    // differ; the chart does not depend on them, and every paint is a redraw.
    QPalette colors = palette();
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto r = static_cast<QPalette::ColorRole>(role);
        colors.setBrush(QPalette::Inactive, r, colors.brush(QPalette::Active, r));
    }
    setPalette(colors);
}

void PaintBox::showPicture(QImage picture)
{
    m_picture = std::move(picture);
    if (m_painting)
        return;
    // Shown at once, as the redraw that made it returns, so that every
    // redraw reaches the screen, also during a drag.
    m_fresh = true;
    repaint();
}

void PaintBox::setSummary(const ChartSummary& summary)
{
    if (summary == m_summary)
        return; // the same chart in words: nothing new to hear
    m_summary = summary;
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void PaintBox::paintEvent(QPaintEvent*)
{
    if (!m_fresh) {
        m_painting = true;
        emit paint();
        m_painting = false;
    }
    m_fresh = false;
    if (m_picture.isNull())
        return; // the redraw failed: leave the surface as it is
    {
        // In the screen's pixels, so that a scaled screen shows the chart
        // by the one scale rule.
        QPainter painter(this); // clipped to the area asked for
        m_scaler.draw(painter, m_picture);
    }
    ++m_copies;
    m_picture = QImage();
}

void PaintBox::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    emit mouseDown(event->button(), event->modifiers(), at.x(), at.y());
}

// The second press of a double click is a press like any other.
void PaintBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    mousePressEvent(event);
}

void PaintBox::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    emit mouseMove(event->modifiers(), at.x(), at.y());
}

void PaintBox::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    emit mouseUp(event->button(), event->modifiers(), at.x(), at.y());
}
