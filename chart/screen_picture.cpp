// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chart/screen_picture.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Scales within this of a whole number are taken as that number: a device
// pixel ratio computed from a resolution (192 / 96) may miss by a rounding.
constexpr qreal kWholeTolerance = 1e-6;

bool IsWhole(qreal scale)
{
    return std::abs(scale - std::round(scale)) <= kWholeTolerance;
}

// The next whole scale at or above scale.
int WholeAbove(qreal scale)
{
    return std::max(1, int(std::ceil(scale - kWholeTolerance)));
}

} // namespace

QSize ScreenSize(QSize size, qreal scale)
{
    return QSize(qRound(size.width() * scale), qRound(size.height() * scale));
}

void DrawScreenPicture(QPainter& painter, const QImage& picture)
{
    const qreal scale = painter.device()->devicePixelRatioF();
    if (IsWhole(scale)) {
        // Qt's nearest-pixel scaling, by a whole factor straight into the
        // device: each pixel an n x n block, with no picture in between.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(QRect(QPoint(0, 0), picture.size()), picture);
        return;
    }
    QImage shown = ScreenPicture(picture, WholeAbove(scale))
                       .scaled(ScreenSize(picture.size(), scale), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Copied pixel for pixel: its device pixel ratio is the painter's.
    shown.setDevicePixelRatio(scale);
    painter.drawImage(QPointF(0, 0), shown);
}

QImage ScreenPicture(const QImage& picture, qreal scale)
{
    QImage shown(ScreenSize(picture.size(), scale), QImage::Format_RGB32);
    if (shown.isNull())
        return shown;
    // No fill: the picture covers every pixel.
    shown.setDevicePixelRatio(scale);
    QPainter painter(&shown);
    DrawScreenPicture(painter, picture);
    return shown;
}
