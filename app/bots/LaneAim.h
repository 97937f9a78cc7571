#pragma once
// What a player knows about the lane: a few launches worth knowing, and for each, how often it has
// ended in each hole. It starts from what was measured on the lane it plays (the classic lane or the
// Pro lane, with the bot's exact hand or a person's) and keeps learning from every launch it sees end.
// A player picks the launch whose ends are worth most: a sure 30 can beat a long shot at a 100, and
// a launch that always stays in the scoring holes is the one to keep a combo going.
#include <array>
#include <vector>

#include "app/bots/LaneGesture.h"

class LaneAim {
public:
    // Per hole 1..8; entry 0 stands for an end not yet seen.
    using PerHole = std::array<float, 9>;

    // `human`: the knowledge of a person playing with their own hand, whose launches scatter; the
    // exact bot knows its own repeatable ones.
    explicit LaneAim(bool expert, bool pro = false, bool human = false);

    struct Choice {
        LaneGesture gesture;
        int hole = 0;        // the hole it is made for: the one adding most to what it is worth
        float worth = 0.0f;  // what its ends are worth on average
    };
    // The launch whose ends are worth most, a ball ending in hole h being worth `worth[h]` (and one
    // whose end is unknown `worth[0]`).
    Choice best(const PerHole& worth) const;
    // How likely the launch most likely to end in `hole` (1..8) is to end there.
    float chance(int hole) const;
    // A launch ended in `landed`.
    void learn(const LaneGesture& gesture, int landed);
    // A launch launched nothing at all (the lane refused the gesture): it will not be tried again soon.
    void launchedNothing(const LaneGesture& gesture);

private:
    // A refused gesture counts as this many launches that ended nowhere worth having.
    static constexpr float kRefusedPenalty = 12.0f;
    // What is not known yet weighs as this many launches whose end was not seen.
    static constexpr float kUnseen = 2.0f;
    struct Candidate {
        LaneGesture gesture;
        PerHole ended{};  // launches seen ending in each hole; entry 0: refused or not seen
        float tries = 0.0f;
        // How likely the launch is to end in `hole` (0: an end not known).
        float share(int hole) const;
        int aimedHole(const PerHole& worth) const;
    };
    Candidate* find(const LaneGesture& gesture);
    const Candidate* bestCandidate(int hole) const;
    std::vector<Candidate> candidates_;
};
