/*
 * Draws a person's delays, drag errors and drag times from one random stream, so the order of
 * calls decides which values each gets.
 */
#include "app/bots/HelixHand.h"

#include <algorithm>
#include <cmath>

#include "app/bots/HandNoise.h"

float HelixHand::reactionSeconds() { return random_.range(kReactionMin, kReactionMax); }

float HelixHand::turn(float intended) {
    float made = intended * std::max(0.5f, 1.0f + kLengthSpread * HandNoise::normal(random_));
    if (random_.value() < kOvershootChance) made *= 1.0f + random_.range(kOvershootMin, kOvershootMax);
    return made;
}

int HelixHand::dragFrames(float widths) {
    const float speed = kDragWidthsPerSecond * std::max(0.5f, 1.0f + kSpeedSpread * HandNoise::normal(random_));
    // Half a width at exactly 2 widths a second takes 15 frames; a twentieth takes 1.5, raised to
    // 3.
    return std::max(kDragFramesMin, static_cast<int>(std::lround(std::fabs(widths) / speed * 60.0f)));
}
