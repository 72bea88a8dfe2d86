#include "geometry.h"

#include <algorithm>
#include <cmath>

namespace {
// Far outside any picture, yet safe to hand to the canvas.
constexpr double kRowLimit = 1 << 29;
}

int ValueToY(double v, int height)
{
    const double y = (height - 40) - (v - kValueMin) * (height - 60) / (kValueMax - kValueMin);
    // nearbyint rounds under the default mode: to nearest, halves to even.
    return static_cast<int>(std::clamp(std::nearbyint(y), -kRowLimit, kRowLimit));
}
