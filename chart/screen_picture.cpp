#include "screen_picture.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Scales within this of a whole number are taken as that number: a device
// pixel ratio computed from a resolution (192 / 96) may miss by a rounding.
constexpr qreal kWholeTolerance = 1e-6;

} // namespace

QSize ScreenSize(QSize size, qreal scale)
{
    return QSize(qRound(size.width() * scale), qRound(size.height() * scale));
}

QImage ScreenPicture(QImage picture, qreal scale)
{
    const int whole = std::max(1, int(std::ceil(scale - kWholeTolerance)));
    const QSize screen = ScreenSize(picture.size(), scale);
    // Nearest-pixel scaling by a whole factor copies each pixel into an
    // n x n block.
    QImage shown = whole == 1 ? std::move(picture)
                              : picture.scaled(picture.size() * whole, Qt::IgnoreAspectRatio,
                                               Qt::FastTransformation);
    if (shown.size() != screen)
        shown = shown.scaled(screen, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (shown.format() != QImage::Format_RGB32)
        shown = std::move(shown).convertToFormat(QImage::Format_RGB32);
    if (shown.devicePixelRatio() != scale)
        shown.setDevicePixelRatio(scale);
    return shown;
}
