/*
 * Keeps a list of gestures for each hole with their hits and tries, filled from one of two seed
 * tables, and picks the gesture with the highest score. Results passed to learn change those
 * counts, so later picks can move to another gesture.
 */
#include "game/lane/bots/LaneAim.h"

#include <cmath>

namespace {

// One starting gesture: the hole it aims at, its speeds, and how many of its tries landed there.
struct Seed {
    int hole;
    float vx;
    float vz;
    float hits;
    float tries;
};

// Measured on this lane: novice launches six times each over a grid of swipes, expert drags from the
// lane-sweep bot's runs.
constexpr Seed kNovice[] = {
    {1, -75, 500, 6, 6}, {1, -75, 900, 6, 6}, {1, -75, 550, 5, 6},
    {2, 75, 750, 5, 6}, {2, 75, 900, 4, 6}, {2, 75, 850, 4, 6},
    {3, 0, 800, 4, 6}, {3, 0, 750, 3, 6},
    {4, -15, 650, 4, 6}, {4, -50, 850, 4, 6}, {4, -50, 700, 4, 6},
    {5, 0, 600, 6, 6}, {5, 0, 700, 5, 6},
    {6, 0, 300, 6, 6}, {6, 15, 300, 6, 6},
    {7, 0, 250, 6, 6}, {7, 60, 650, 6, 6},
    {8, 90, 900, 6, 6}, {8, -120, 300, 6, 6},
};
constexpr Seed kExpert[] = {
    {1, -0.5f, 10.7f, 2, 2}, {1, -0.5f, 11.7f, 2, 2}, {1, -0.5f, 20.0f, 1, 2},
    {2, 0.5f, 10.7f, 2, 2}, {2, 0.5f, 14.0f, 2, 2},
    {3, 0.0f, 18.0f, 2, 2}, {3, 0.0f, 20.2f, 1, 2},
    {4, 0.0f, 12.0f, 2, 2}, {4, 0.0f, 14.0f, 2, 2},
    {5, 0.0f, 9.0f, 2, 2},  {5, 0.0f, 10.4f, 1, 2},
    {6, 0.0f, 7.0f, 2, 2},  {6, 0.0f, 8.0f, 2, 2},
    {7, 0.0f, 5.0f, 2, 2},  {8, 0.15f, 4.5f, 2, 2},
};

}  // namespace

LaneAim::LaneAim(bool expert) {
    if (expert) {
        // The seed's hole is used directly as an index, so table entries must stay within 1 to 8.
        for (const Seed& s : kExpert) candidates_[s.hole].push_back({{true, s.vx, s.vz}, s.hits, s.tries});
    } else {
        for (const Seed& s : kNovice) candidates_[s.hole].push_back({{false, s.vx, s.vz}, s.hits, s.tries});
    }
}

const LaneAim::Candidate* LaneAim::bestCandidate(int hole) const {
    if (hole < 1 || hole > 8 || candidates_[hole].empty()) return nullptr;
    const Candidate* best = &candidates_[hole].front();
    for (const Candidate& c : candidates_[hole]) {
        // The strict comparison keeps the earlier candidate on a tie, so table order matters.
        if (c.score() > best->score()) best = &c;
    }
    return best;
}

LaneGesture LaneAim::best(int hole) const {
    const Candidate* c = bestCandidate(hole);
    // A hole without candidates yields a default gesture, and `chance` reports 0 for it.
    return c ? c->gesture : LaneGesture{};
}

float LaneAim::chance(int hole) const {
    const Candidate* c = bestCandidate(hole);
    return c ? c->score() : 0.0f;
}

// `hole` is the one aimed at and `landed` the one reached. A miss adds a try but no hit, and gives
// no credit to the hole reached: a 5 of 6 gesture becomes 5 of 7.
void LaneAim::learn(int hole, const LaneGesture& gesture, int landed) {
    if (hole < 1 || hole > 8) return;
    for (Candidate& c : candidates_[hole]) {
        // Speeds are floats, so they match within 0.001; a gesture that is not in the list is not
        // added.
        if (std::fabs(c.gesture.vx - gesture.vx) < 1e-3f && std::fabs(c.gesture.vz - gesture.vz) < 1e-3f) {
            c.tries += 1.0f;
            if (landed == hole) c.hits += 1.0f;
        }
    }
}
