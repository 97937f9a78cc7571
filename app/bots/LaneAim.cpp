#include "app/bots/LaneAim.h"

#include <cmath>

namespace {

struct Seed {
    int hole;
    float vx;
    float vz;
    float hits;
    float tries;
};

// Measured on this lane: novice swipes six times each over a grid of speeds and angles, expert drags
// three times each from the lane-sweep bot's runs.
constexpr Seed kNovice[] = {
    {1, -75, 700, 6, 6}, {1, -75, 600, 6, 6}, {1, -75, 800, 5, 6},
    {2, 60, 450, 6, 6},  {2, 75, 800, 5, 6},  {2, 75, 650, 5, 6},
    {3, 15, 550, 4, 6},  {3, 0, 800, 3, 6},   {3, 0, 600, 3, 6},
    {4, -90, 500, 4, 6}, {4, 15, 900, 3, 6},  {4, -15, 550, 3, 6},
    {5, 0, 700, 4, 6},   {5, 15, 700, 4, 6},
    {6, 0, 300, 6, 6},   {6, 15, 300, 6, 6},
    {7, 0, 250, 6, 6},   {7, -15, 250, 6, 6},
    {8, 30, 250, 6, 6},  {8, -30, 250, 6, 6},
};
constexpr Seed kExpert[] = {
    {1, -0.5f, 10.0f, 3, 3}, {1, -0.5f, 9.0f, 3, 3},  {1, -0.5f, 18.0f, 3, 3},
    {2, 0.5f, 7.0f, 2, 3},   {2, -0.15f, 20.0f, 2, 3},
    {3, -0.5f, 11.0f, 3, 3}, {3, 0.0f, 16.0f, 2, 3},
    {4, 0.5f, 9.0f, 2, 3},   {4, 0.15f, 8.0f, 2, 3},  {4, 0.0f, 20.0f, 2, 3},
    {5, 0.0f, 10.0f, 3, 3},  {5, 0.0f, 9.0f, 3, 3},
    {6, 0.0f, 8.0f, 3, 3},   {6, 0.0f, 7.0f, 3, 3},
    {7, 0.3f, 12.0f, 3, 3},  {8, 0.3f, 8.0f, 3, 3},   {8, 0.3f, 5.0f, 3, 3},
};

}  // namespace

LaneAim::LaneAim(bool expert) {
    if (expert) {
        for (const Seed& s : kExpert) candidates_[s.hole].push_back({{true, s.vx, s.vz}, s.hits, s.tries});
    } else {
        for (const Seed& s : kNovice) candidates_[s.hole].push_back({{false, s.vx, s.vz}, s.hits, s.tries});
    }
}

const LaneAim::Candidate* LaneAim::bestCandidate(int hole) const {
    if (hole < 1 || hole > 8 || candidates_[hole].empty()) return nullptr;
    const Candidate* best = &candidates_[hole].front();
    for (const Candidate& c : candidates_[hole]) {
        if (c.score() > best->score()) best = &c;
    }
    return best;
}

LaneGesture LaneAim::best(int hole) const {
    const Candidate* c = bestCandidate(hole);
    return c ? c->gesture : LaneGesture{};
}

float LaneAim::chance(int hole) const {
    const Candidate* c = bestCandidate(hole);
    return c ? c->score() : 0.0f;
}

void LaneAim::learn(int hole, const LaneGesture& gesture, int landed) {
    if (hole < 1 || hole > 8) return;
    for (Candidate& c : candidates_[hole]) {
        if (std::fabs(c.gesture.vx - gesture.vx) < 1e-3f && std::fabs(c.gesture.vz - gesture.vz) < 1e-3f) {
            c.tries += 1.0f;
            if (landed == hole) c.hits += 1.0f;
        }
    }
}

void LaneAim::launchedNothing(int hole, const LaneGesture& gesture) {
    if (hole < 1 || hole > 8) return;
    for (Candidate& c : candidates_[hole]) {
        if (std::fabs(c.gesture.vx - gesture.vx) < 1e-3f && std::fabs(c.gesture.vz - gesture.vz) < 1e-3f) {
            c.tries += kRefusedPenalty;
        }
    }
}
