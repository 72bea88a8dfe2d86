#include "geometry.h"

#include <algorithm>

namespace {
// Far outside any picture, yet safe to hand to the canvas.
constexpr double kRowLimit = 1 << 29;

// Adding and taking away 1.5 * 2^52 leaves no bits below the units, so the
// sum is rounded as the floating-point unit rounds by default: to the
// nearest integer, halves to even, as nearbyint does, but without a library
// call for each of the two rows every month drawn needs. Exact within
// +-2^51, far beyond the rows held here.
constexpr double kRoundingShift = 6755399441055744.0;
}

int ValueToY(double v, int height)
{
    const double y = (height - 40) - (v - kValueMin) * (height - 60) / (kValueMax - kValueMin);
    const double held = std::clamp(y, -kRowLimit, kRowLimit);
    return static_cast<int>((held + kRoundingShift) - kRoundingShift);
}
