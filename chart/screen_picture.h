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
// (1.25, 1.5, 1.75) the picture is first made at the next whole scale and
// then scaled down smoothly (area-averaged) to the screen's size, so every
// chart column and row covers the same width on the screen, partly blended
// at its edges, instead of Qt's plain rounding, which doubles some and keeps
// others single.

#include <QImage>
#include <QSize>

class QPainter;

// The screen's size, in device pixels, of size window pixels at scale, as Qt
// gives a window's backing store: rounded to the nearest pixel.
QSize ScreenSize(QSize size, qreal scale);

// Paints picture at the painter's origin, by the rule at the scale of the
// painter's device (a widget, or an image with a device pixel ratio).
void DrawScreenPicture(QPainter& painter, const QImage& picture);

// The picture as a screen at scale shows it: ScreenSize(picture.size(),
// scale) device pixels, Format_RGB32, with scale as its device pixel ratio.
QImage ScreenPicture(const QImage& picture, qreal scale);
