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
    const double held = std::clamp(y, -kRowLimit, kRowLimit);
    return static_cast<int>(std::nearbyint(held)); // halves to even
}
