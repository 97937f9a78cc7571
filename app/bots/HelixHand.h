#pragma once
// A person's thumb on the helix tower. The player sees the same tower the exact bot reads, but answers
// it late and drags it loosely:
//   - reaction: 0.2 to 0.35 s between seeing something and the thumb moving. A simple visual reaction
//     is about 0.2 s; picking which way to turn a gap that has just come into view is a choice, and
//     choices take longer, so up to 0.35 s. The plan is made on what was seen and carried out that
//     much later, whatever the tower did meanwhile;
//   - looking for the next gap: when the ball comes down on a new floor the thumb stays still for a
//     reaction time first (the player finds the gap before turning toward it);
//   - drag length: a spread of 10 % (standard deviation over the turn meant). Drags of a given length
//     made without a guide vary by about a tenth, more on long ones;
//   - overshoot: one turn in seven goes 15 to 35 % too far (a quick flick that does not stop where it
//     meant to); the player sees it and turns back after another reaction time;
//   - drag speed: 2 screen widths a second with a spread of 10 %, at least 3 frames a drag: a
//     controlled horizontal drag of the thumb, slower than a flick.
// The figures give a player who passes the levels without obstacles nearly always, and loses to
// obstacles mostly by answering a fast drop late.
#include <cstdint>

#include "engine/core/Random.h"

class HelixHand {
public:
    static constexpr float kReactionMin = 0.2f;
    static constexpr float kReactionMax = 0.35f;
    static constexpr float kLengthSpread = 0.10f;
    static constexpr float kOvershootChance = 1.0f / 7.0f;
    static constexpr float kOvershootMin = 0.15f;
    static constexpr float kOvershootMax = 0.35f;
    static constexpr float kDragWidthsPerSecond = 2.0f;
    static constexpr float kSpeedSpread = 0.10f;
    static constexpr int kDragFramesMin = 3;

    explicit HelixHand(std::uint32_t seed) : random_(seed) {}

    // Seconds from seeing to moving.
    float reactionSeconds();
    // The turn a drag meant to turn the tower by `intended` degrees actually makes.
    float turn(float intended);
    // Frames a drag across `widths` screen widths takes at 60 frames a second.
    int dragFrames(float widths);

private:
    vt::RandomStream random_;
};
