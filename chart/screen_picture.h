// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The chart as a scaled screen shows it. The chart is drawn in window pixels,
// one chart pixel per window pixel at any scale; this puts such a picture
// into the screen's (device) pixels, for the window and for tessavorn-chart
// alike.
//
// The rule: at a whole scale n (1, 2, 3) each chart pixel becomes an n x n
// block of its own colour, so no pixel is blurred. At a fractional scale
// (1.25, 1.5, 1.75) each screen pixel is the mean of the chart area it
// covers, the chart stretched over the whole screen size, by the exact
// integer weights and the rounding of chart/area_filter.h. So every chart
// column and row covers the same width on the screen, partly blended at its
// edges, instead of Qt's plain rounding, which doubles some and keeps others
// single.
//
// Both are written in one pass straight into the painter's pixels when the
// painter draws into an image of 32-bit pixels with no more than its
// scale and a whole-pixel offset and no clip inside the chart (as the
// window's backing store is painted); otherwise the screen's pixels are made
// first and copied by the painter, pixel for pixel, to the same bytes.

#include "chart/area_filter.h"

#include <QImage>
#include <QSize>

class QPainter;

// The screen's size, in device pixels, of size window pixels at scale, as Qt
// gives a window's backing store: rounded to the nearest pixel.
QSize ScreenSize(QSize size, qreal scale);

// Puts pictures onto a scaled screen by the rule. It keeps the area filter's
// weights for the picture size and scale it last met, so a window that
// keeps one works them out once per scale, not at every paint.
class ScreenScaler {
public:
    // Paints picture at the painter's origin, at the scale of the painter's
    // device (a widget, or an image with a device pixel ratio). True when
    // it wrote the screen pixels straight into the painter's image.
    bool draw(QPainter& painter, const QImage& picture);

    // The picture as a screen at scale shows it: ScreenSize(picture.size(),
    // scale) device pixels, Format_RGB32, with scale as its device pixel
    // ratio.
    QImage picture(const QImage& picture, qreal scale);

private:
    // Writes the screen pixels into the screen-sized area of target at at.
    void write(const QImage& picture, qreal scale, QImage& target, QPoint at);

    AreaFilter m_filter;
};

// The same with weights worked out for this call alone.
bool DrawScreenPicture(QPainter& painter, const QImage& picture);
QImage ScreenPicture(const QImage& picture, qreal scale);
