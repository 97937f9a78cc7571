/*
 * Keeps a table of launches with counts of where each ended, and picks the launch whose ends are
 * worth most on average. The constructor fills it from one measured table, and learn and
 * launchedNothing then add to those counts, so every later best and chance reads the updated odds.
 * In each candidate, tries stays equal to the sum of ended, which makes the shares of entries 0 to
 * 8 add up to 1.
 */
#include "app/bots/LaneAim.h"

#include <cmath>
#include <span>

#include "app/bots/LaneAimTables.h"

namespace {

std::span<const LaneAimSpread> tableFor(bool expert, bool pro, bool human) {
    using namespace LaneAimTables;
    if (pro) {
        if (human) return expert ? std::span<const LaneAimSpread>(kProHumanExpert) : std::span<const LaneAimSpread>(kProHumanNovice);
        return expert ? std::span<const LaneAimSpread>(kProExpert) : std::span<const LaneAimSpread>(kProNovice);
    }
    if (human) return expert ? std::span<const LaneAimSpread>(kHumanExpert) : std::span<const LaneAimSpread>(kHumanNovice);
    return expert ? std::span<const LaneAimSpread>(kExpert) : std::span<const LaneAimSpread>(kNovice);
}

// The scheme isn't compared, since all candidates of one LaneAim share it.
bool same(const LaneGesture& a, const LaneGesture& b) {
    return std::fabs(a.vx - b.vx) < 1e-3f && std::fabs(a.vz - b.vz) < 1e-3f;
}

}  // namespace

LaneAim::LaneAim(bool expert, bool pro, bool human) {
    for (const LaneAimSpread& s : tableFor(expert, pro, human)) {
        Candidate c{{expert, s.vx, s.vz}};
        for (int h = 1; h <= 8; ++h) {
            // The table counts holes from 0, ended from 1; entry 0 starts empty.
            c.ended[static_cast<std::size_t>(h)] = static_cast<float>(s.ended[h - 1]);
            c.tries += c.ended[static_cast<std::size_t>(h)];
        }
        candidates_.push_back(c);
    }
}

float LaneAim::Candidate::share(int hole) const {
    // Laplace's rule: what has not been seen yet counts as a couple of launches of unknown end.
    const float seen = ended[static_cast<std::size_t>(hole)] + (hole == 0 ? kUnseen : 0.0f);
    // With 10 tries, 6 of them in hole 5, share(5) is 6/12 = 0.5 and share(0) is 2/12. The
    // constant also keeps the divisor above zero for an untried launch.
    return seen / (tries + kUnseen);
}

int LaneAim::Candidate::aimedHole(const PerHole& worth) const {
    // The hole the launch is made for: the one that adds most to what it is worth, or where it most
    // often ends when no hole adds anything.
    int hole = 0;
    float most = 0.0f;
    for (int h = 1; h <= 8; ++h) {
        const float part = share(h) * worth[static_cast<std::size_t>(h)];
        if (part > most) {
            most = part;
            hole = h;
        }
    }
    if (hole != 0) return hole;
    // Reached when no part is positive; hole 8 wins ties against it.
    hole = 8;
    for (int h = 1; h <= 8; ++h) {
        if (ended[static_cast<std::size_t>(h)] > ended[static_cast<std::size_t>(hole)]) hole = h;
    }
    return hole;
}

LaneAim::Candidate* LaneAim::find(const LaneGesture& gesture) {
    for (Candidate& c : candidates_) {
        if (same(c.gesture, gesture)) return &c;
    }
    return nullptr;
}

LaneAim::Choice LaneAim::best(const PerHole& worth) const {
    Choice choice;
    bool any = false;
    for (const Candidate& c : candidates_) {
        float w = 0.0f;
        for (int h = 0; h <= 8; ++h) w += c.share(h) * worth[static_cast<std::size_t>(h)];
        // The first candidate is taken whatever its worth, because worths can be negative; ties
        // keep the earlier one.
        if (!any || w > choice.worth) {
            choice = {c.gesture, c.aimedHole(worth), w};
            any = true;
        }
    }
    return choice;
}

const LaneAim::Candidate* LaneAim::bestCandidate(int hole) const {
    if (hole < 1 || hole > 8) return nullptr;
    const Candidate* best = nullptr;
    for (const Candidate& c : candidates_) {
        if (!best || c.share(hole) > best->share(hole)) best = &c;
    }
    return best;
}

float LaneAim::chance(int hole) const {
    const Candidate* c = bestCandidate(hole);
    return c ? c->share(hole) : 0.0f;
}

void LaneAim::learn(const LaneGesture& gesture, int landed) {
    Candidate* c = find(gesture);
    // A gesture that isn't in the table teaches nothing.
    if (!c || landed < 1 || landed > 8) return;
    c->ended[static_cast<std::size_t>(landed)] += 1.0f;
    c->tries += 1.0f;
}

void LaneAim::launchedNothing(const LaneGesture& gesture) {
    Candidate* c = find(gesture);
    if (!c) return;
    // Raising both counts shrinks every hole's share: 6 of 10 falls from 6/12 to 6/24, and the
    // weight moves to worth[0].
    c->ended[0] += kRefusedPenalty;
    c->tries += kRefusedPenalty;
}
