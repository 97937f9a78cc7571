#include "app/bots/LaneAim.h"

#include <cmath>
#include <span>

namespace {

struct Seed {
    int hole;
    float vx;
    float vz;
    float hits;
    float tries;
};

// Measured on this lane with the lane-sweep bot, twelve sweeps (seeds 101 to 112) of its grid of
// swipes, and of drags with --expert: for each hole the three launches that ended there most often,
// with how often out of how many. A launch's end depends on the moment it is made too, so even a
// perfect repeat of one swipe misses now and then.
constexpr Seed kNovice[] = {
    {1, -75, 450, 10, 12}, {1, -60, 450, 6, 12}, {1, -75, 900, 5, 12},
    {2, 75, 450, 9, 12}, {2, 40, 450, 6, 12}, {2, 40, 650, 6, 12},
    {3, 0, 650, 6, 12}, {3, 0, 750, 6, 12}, {3, -25, 750, 5, 12},
    {4, -120, 350, 6, 12}, {4, -25, 500, 6, 12}, {4, -25, 600, 6, 12},
    {5, 0, 400, 10, 12}, {5, 0, 350, 7, 12}, {5, 0, 550, 7, 12},
    {6, -120, 150, 12, 12}, {6, -120, 200, 12, 12}, {6, -120, 250, 12, 12},
    {7, -120, 300, 12, 12}, {7, -90, 300, 12, 12}, {7, -40, 300, 12, 12},
    {8, -25, 150, 8, 12}, {8, 25, 150, 7, 12}, {8, 25, 250, 6, 12},
};
constexpr Seed kExpert[] = {
    {1, -0.5f, 22.8f, 5, 10}, {1, -0.5f, 10.7f, 4, 12}, {1, -0.5f, 17.75f, 3, 11},
    {2, 0.5f, 20.0f, 6, 12}, {2, 0.5f, 10.7f, 5, 11}, {2, -0.15f, 10.0f, 4, 9},
    {3, 0.0f, 11.95f, 8, 10}, {3, 0.0f, 16.0f, 7, 11}, {3, 0.0f, 18.0f, 7, 11},
    {4, 0.15f, 8.0f, 8, 12}, {4, 0.15f, 12.0f, 5, 8}, {4, -0.15f, 18.0f, 3, 9},
    {5, 0.0f, 23.0f, 9, 10}, {5, 0.0f, 9.0f, 9, 12}, {5, 0.0f, 9.95f, 7, 12},
    {6, 0.0f, 6.0f, 12, 12}, {6, 0.0f, 7.0f, 12, 12}, {6, 0.0f, 8.0f, 12, 12},
    {7, -0.3f, 9.0f, 12, 12}, {7, -0.3f, 10.0f, 12, 12}, {7, -0.3f, 12.0f, 12, 12},
    {8, -0.3f, 5.0f, 12, 12}, {8, 0.3f, 5.0f, 12, 12}, {8, -0.15f, 3.95f, 6, 12},
};

// The same, measured on the Pro lane (seeds 101 to 112). Its few fixed pushes make a launch far more
// repeatable than on the classic lane.
constexpr Seed kProNovice[] = {
    {1, -120, 750, 12, 12}, {1, -120, 800, 12, 12}, {1, -120, 850, 12, 12},
    {2, 120, 750, 12, 12}, {2, 120, 800, 12, 12}, {2, 120, 850, 12, 12},
    {3, -75, 900, 12, 12}, {3, -75, 950, 12, 12}, {3, 0, 850, 12, 12},
    {4, -25, 650, 12, 12}, {4, -25, 700, 12, 12}, {4, -25, 750, 12, 12},
    {5, -25, 450, 12, 12}, {5, -25, 500, 12, 12}, {5, 0, 450, 12, 12},
    {6, -25, 250, 12, 12}, {6, -25, 300, 12, 12}, {6, -25, 350, 12, 12},
    {7, -120, 200, 12, 12}, {7, -120, 250, 12, 12}, {7, -120, 300, 12, 12},
    {8, -120, 150, 12, 12}, {8, 120, 150, 12, 12}, {8, 120, 200, 10, 12},
};
constexpr Seed kProExpert[] = {
    {1, -0.3f, 9.0f, 10, 12}, {1, -0.3f, 11.0f, 10, 12}, {1, -0.3f, 23.0f, 9, 12},
    {2, 0.15f, 10.0f, 10, 12}, {2, 0.15f, 11.0f, 10, 12}, {2, 0.3f, 9.0f, 10, 12},
    {3, -0.5f, 2.0f, 12, 12}, {3, 0.0f, 16.0f, 11, 12}, {3, 0.0f, 18.0f, 11, 12},
    {4, 0.0f, 8.0f, 12, 12}, {4, 0.0f, 7.0f, 11, 12}, {4, 0.0f, 10.0f, 11, 12},
    {5, 0.0f, 5.0f, 12, 12}, {5, 0.0f, 6.0f, 5, 12}, {5, 0.0f, 4.0f, 4, 12},
    {6, 0.0f, 3.0f, 12, 12}, {6, 0.0f, 4.0f, 8, 12}, {6, 0.5f, 11.0f, 2, 12},
    {7, -0.5f, 5.0f, 12, 12}, {7, -0.5f, 6.0f, 12, 12}, {7, -0.5f, 7.0f, 12, 12},
    {8, 0.5f, 20.0f, 5, 12}, {8, 0.5f, 23.0f, 3, 12}, {8, 0.5f, 2.0f, 2, 11},
};

}  // namespace

LaneAim::LaneAim(bool expert, bool pro) {
    std::span<const Seed> seeds;
    if (pro) {
        seeds = expert ? std::span<const Seed>(kProExpert) : std::span<const Seed>(kProNovice);
    } else {
        seeds = expert ? std::span<const Seed>(kExpert) : std::span<const Seed>(kNovice);
    }
    for (const Seed& s : seeds) candidates_[s.hole].push_back({{expert, s.vx, s.vz}, s.hits, s.tries});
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
