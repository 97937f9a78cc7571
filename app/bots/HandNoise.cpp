#include "app/bots/HandNoise.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

float HandNoise::normal(vt::RandomStream& random) {
    // Box-Muller on two uniform draws; the first is kept off zero.
    const float u1 = std::max(random.value(), 1e-6f);
    const float u2 = random.value();
    const float z = std::sqrt(-2.0f * std::log(u1)) * std::cos(2.0f * vt::math::kPi * u2);
    return std::clamp(z, -3.0f, 3.0f);
}
