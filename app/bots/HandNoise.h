#pragma once
// The scatter every person's hand shares: a draw of the standard normal distribution, cut at three
// deviations (a hand has limits), from the hand's own random stream.
#include "engine/core/Random.h"

namespace HandNoise {

float normal(vt::RandomStream& random);

}  // namespace HandNoise
