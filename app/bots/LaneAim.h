#pragma once
// What a good player knows about the lane: for each hole, the launches that tend to end there, and
// how often each has worked. It starts from what was measured on the lane it plays (the classic lane
// or the Pro lane) and keeps learning from every launch it sees end.
#include <vector>

#include "app/bots/LaneGesture.h"

class LaneAim {
public:
    explicit LaneAim(bool expert, bool pro = false);

    // The launch most likely to end in `hole` (1..8).
    LaneGesture best(int hole) const;
    // How likely the best launch for `hole` is to end there.
    float chance(int hole) const;
    // A launch for `hole` ended in `landed`.
    void learn(int hole, const LaneGesture& gesture, int landed);
    // A launch for `hole` launched nothing at all (the lane refused the gesture): it will not be
    // tried again soon.
    void launchedNothing(int hole, const LaneGesture& gesture);

private:
    // A refused gesture counts as this many misses.
    static constexpr float kRefusedPenalty = 12.0f;
    struct Candidate {
        LaneGesture gesture;
        float hits = 0.0f;
        float tries = 0.0f;
        float score() const { return (hits + 1.0f) / (tries + 2.0f); }
    };
    const Candidate* bestCandidate(int hole) const;
    std::vector<Candidate> candidates_[9];
};
