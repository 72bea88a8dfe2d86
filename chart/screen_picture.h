#pragma once
// The chart as a scaled screen shows it. The chart is drawn in window pixels,
// one chart pixel per window pixel at any scale; this turns such a picture
// into the screen's (device) pixels, for the window and for render-chart
// alike.
//
// The rule: the picture is first drawn at the next whole scale at or above
// the screen's, each chart pixel an n x n block of its own colour; where the
// screen's scale is that whole number (1, 2, 3) this is what the screen
// shows, so no pixel is blurred. At a fractional scale (1.25, 1.5, 1.75) the
// block picture is then scaled down smoothly (area-averaged) to the screen's
// size, so every chart column and row covers the same width on the screen,
// partly blended at its edges, instead of Qt's plain rounding, which doubles
// some and keeps others single.

#include <QImage>
#include <QSize>

// The screen's size, in device pixels, of size window pixels at scale, as Qt
// gives a window's backing store: rounded to the nearest pixel.
QSize ScreenSize(QSize size, qreal scale);

// The picture as a screen at scale shows it: ScreenSize(picture.size(),
// scale) device pixels, Format_RGB32, with scale as its device pixel ratio so
// that a painter on such a screen copies it pixel for pixel.
QImage ScreenPicture(QImage picture, qreal scale);
