// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chart/screen_picture.h"

#include "chart/colors.h"

#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Scales within this of a whole number are taken as that number: a device
// pixel ratio computed from a resolution (192 / 96) may miss by a rounding.
// The same tolerance takes a painter's offset for whole device pixels.
constexpr qreal kWholeTolerance = 1e-6;

bool IsWhole(qreal value)
{
    return std::abs(value - std::round(value)) <= kWholeTolerance;
}

// One picture row, each pixel n times. N is n where the compiler knows it
// (the common whole scales, whose loops it can then vectorise), else 0.
template <int N>
void WidenRow(const QRgb* in, int width, int n, QRgb* out)
{
    const int times = N > 0 ? N : n;
    for (int x = 0; x < width; ++x) {
        const QRgb pixel = in[x] | kOpaque;
        for (int k = 0; k < times; ++k)
            out[x * times + k] = pixel;
    }
}

// Each pixel of picture as an n x n block at at in target. A row is widened
// into a scratch row first and then copied into its n screen rows: the
// library's copy writes into the backing store, which the window system
// reads after every paint, faster than the widening loop's own stores.
void WriteBlocks(const QImage& picture, int n, QImage& target, QPoint at)
{
    const int width = picture.width();
    const std::size_t bytes = std::size_t(width) * std::size_t(n) * sizeof(QRgb);
    std::vector<QRgb> wide(n > 1 ? std::size_t(width) * std::size_t(n) : 0);
    for (int y = 0; y < picture.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        const QRgb* row = wide.data();
        switch (n) {
        case 1:
            // RGB32 pixels are opaque already: a plain copy, as Qt's own.
            row = in;
            break;
        case 2:
            WidenRow<2>(in, width, n, wide.data());
            break;
        case 3:
            WidenRow<3>(in, width, n, wide.data());
            break;
        default:
            WidenRow<0>(in, width, n, wide.data());
        }
        for (int k = 0; k < n; ++k)
            std::memcpy(reinterpret_cast<QRgb*>(target.scanLine(at.y() + y * n + k)) + at.x(), row, bytes);
    }
}

// The image the painter draws into, and where the picture's screen pixels
// go in it, when they can be written there directly: a raster painter on
// 32-bit pixels, moved by whole device pixels and scaled by its device's
// scale alone, with nothing of the area clipped and nothing blended.
QImage* DirectTarget(QPainter& painter, qreal scale, QSize screen, QPoint& at)
{
    QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster)
        return nullptr;
    QPaintDevice* device = engine->paintDevice();
    if (!device || device->devType() != QInternal::Image)
        return nullptr;
    auto* image = static_cast<QImage*>(device);
    if (image->format() != QImage::Format_RGB32 && image->format() != QImage::Format_ARGB32_Premultiplied)
        return nullptr;
    if (painter.hasClipping() || painter.opacity() != 1
        || painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return nullptr;
    const QTransform transform = painter.deviceTransform();
    if (transform.type() > QTransform::TxScale || std::abs(transform.m11() - scale) > kWholeTolerance
        || std::abs(transform.m22() - scale) > kWholeTolerance || !IsWhole(transform.dx()) || !IsWhole(transform.dy()))
        return nullptr;
    at = QPoint(int(std::round(transform.dx())), int(std::round(transform.dy())));
    const QRect area(at, screen);
    if (!image->rect().contains(area))
        return nullptr;
    const QRegion clip = engine->systemClip();
    if (!clip.isEmpty() && !(QRegion(area) - clip).isEmpty())
        return nullptr;
    return image;
}

} // namespace

QSize ScreenSize(QSize size, qreal scale)
{
    return QSize(qRound(size.width() * scale), qRound(size.height() * scale));
}

void ScreenScaler::write(const QImage& picture, qreal scale, QImage& target, QPoint at)
{
    if (IsWhole(scale)) {
        WriteBlocks(picture, std::max(1, int(std::round(scale))), target, at);
        return;
    }
    const QSize screen = ScreenSize(picture.size(), scale);
    if (m_filter.from() != picture.size() || m_filter.to() != screen)
        m_filter = AreaFilter(picture.size(), screen);
    m_filter.apply(picture, target, at);
}

bool ScreenScaler::draw(QPainter& painter, const QImage& picture)
{
    const qreal scale = painter.device()->devicePixelRatioF();
    const QSize screen = ScreenSize(picture.size(), scale);
    QPoint at;
    QImage* target = picture.format() == QImage::Format_RGB32 ? DirectTarget(painter, scale, screen, at) : nullptr;
    if (target) {
        write(picture, scale, *target, at);
        return true;
    }
    // Made first, then copied pixel for pixel: its device pixel ratio is
    // the painter's.
    painter.drawImage(QPointF(0, 0), this->picture(picture, scale));
    return false;
}

QImage ScreenScaler::picture(const QImage& picture, qreal scale)
{
    QImage shown(ScreenSize(picture.size(), scale), QImage::Format_RGB32);
    if (shown.isNull())
        return shown;
    const QImage source =
        picture.format() == QImage::Format_RGB32 ? picture : picture.convertToFormat(QImage::Format_RGB32);
    write(source, scale, shown, QPoint(0, 0));
    shown.setDevicePixelRatio(scale);
    return shown;
}

bool DrawScreenPicture(QPainter& painter, const QImage& picture)
{
    return ScreenScaler().draw(painter, picture);
}

QImage ScreenPicture(const QImage& picture, qreal scale)
{
    return ScreenScaler().picture(picture, scale);
}
