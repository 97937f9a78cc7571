#pragma once
// A person's hand on the bridge. The player holds a thumb on the field while the bar grows and lets
// go when it looks long enough; nobody lets go on the very frame they mean to:
//   - release timing: a spread of 40 ms (standard deviation) around the moment aimed at. Timing a
//     release against something that moves toward a mark (here the bar's tip toward the box) scatters
//     by a few tens of milliseconds in practised hands; the bar grows 0.75 to 1.1 lengths a second,
//     so this is 3 to 4.5 hundredths of a length;
//   - judging the length: 0.05 (standard deviation, cut at 0.09), the same small error of reading an
//     upright bar against the gap that the exact bot makes;
//   - a sliding box: the player aims where its mark was a reaction time ago (0.2 to 0.35 s), since a
//     moving target is followed that much late;
//   - a pause of 0.2 to 0.6 s once a fresh bar stands before the thumb comes down.
#include <cstdint>

#include "engine/core/Random.h"

class BridgeHand {
public:
    static constexpr float kReleaseSpreadSeconds = 0.04f;
    static constexpr float kLengthSpread = 0.05f;
    static constexpr float kLengthLimit = 0.09f;
    static constexpr float kReactionMin = 0.2f;
    static constexpr float kReactionMax = 0.35f;
    static constexpr float kPauseMin = 0.2f;
    static constexpr float kPauseMax = 0.6f;

    explicit BridgeHand(std::uint32_t seed) : random_(seed) {}

    // Seconds the release comes after (positive) or before the moment aimed at.
    float releaseOffsetSeconds();
    // How much longer (or shorter) than the gap the player judges the bar should be.
    float lengthError();
    float reactionSeconds();
    float pauseSeconds();

private:
    vt::RandomStream random_;
};
