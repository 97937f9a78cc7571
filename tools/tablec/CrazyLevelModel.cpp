#include "tools/tablec/CrazyLevelModel.h"

#include <algorithm>
#include <cstdint>
#include <limits>

int CrazyTargets::Count() const {
    return (score != -1) + (bonus != -1) + (combo != -1) + (tickets != -1) + (extraBall != -1);
}

std::string CrazyTargets::Describe() const {
    std::string out;
    const auto add = [&out](const std::string& part) { out += (out.empty() ? "" : ", ") + part; };
    if (score != -1) add("score " + std::to_string(score));
    if (bonus != -1) add("multiplier x" + std::to_string(bonus));
    if (combo != -1) add("combo " + std::to_string(combo));
    if (tickets != -1) add(std::to_string(tickets) + (tickets == 1 ? " ticket hole" : " ticket holes"));
    if (extraBall != -1) add(std::to_string(extraBall) + (extraBall == 1 ? " extra ball" : " extra balls"));
    return out;
}

std::optional<CrazyLevelModel::Plan> CrazyLevelModel::EasiestPlan(const CrazyTargets& t) {
    const int needBonus = t.bonus > 1 ? t.bonus - 1 : 0;
    const int needTickets = std::max(t.tickets, 0);
    const int needBalls = std::max(t.extraBall, 0);
    const int needCombo = std::max(t.combo, 0);
    const int needScore = std::max(t.score, 0);
    // A counted target that asks for more launches than a round has, or a score above every ball in
    // a 100-point hole at the highest multiplier, is never met; refused before any sum, so a wild
    // value in a table source cannot overflow the counts below.
    if (needBonus > kBalls || needTickets > kBalls || needBalls > kBalls || needCombo > kBalls ||
        needScore > kBalls * (kBalls + 1) * kTopPoints) {
        return std::nullopt;
    }

    std::optional<Plan> best;
    for (int bonusHits = needBonus; bonusHits <= kBalls; ++bonusHits) {
        const int fixed = bonusHits + needTickets + needBalls;
        if (fixed > kBalls) break;
        const int multiplier = 1 + bonusHits;
        // The k-th multiplier hit scores at multiplier 1 + k; every later ball at 1 + bonusHits.
        int flashScore = 0;
        for (int k = 1; k <= bonusHits; ++k) flashScore += kFlashPoints * (1 + k);
        flashScore += multiplier * kFlashPoints * (needTickets + needBalls);
        for (int any = 0; fixed + any <= kBalls; ++any) {
            const int base = flashScore + multiplier * kAnyPoints * any;
            // What the score still lacks comes from 100-point holes; their effort counts the part of
            // the last one that is needed, so a higher score is always a little harder.
            const int deficit = std::max(needScore - base, 0);
            const int perTop = multiplier * kTopPoints;
            const int top = (deficit + perTop - 1) / perTop;
            Plan plan{bonusHits, needTickets, needBalls, top, any};
            if (plan.Launches() > kBalls || plan.Launches() < needCombo) continue;
            plan.score = base + perTop * top;
            plan.effort = kFlashEffort * fixed + kAnyEffort * any + kTopEffort * deficit / perTop;
            if (!best || plan.effort < best->effort - 1e-9) best = plan;
        }
    }
    return best;
}

double CrazyLevelModel::Difficulty(const CrazyTargets& targets) {
    const auto plan = EasiestPlan(targets);
    // A plan weighs at most 1 per ball and so never exceeds 1 here; 2.0 stands clear of every
    // reachable level.
    return plan ? plan->effort / kBalls : 2.0;
}

int CrazyLevelModel::LeastScore(const CrazyTargets& t) {
    // Counted in 64 bits from counts no table can push past a million, so a wild target gives a
    // large score rather than an overflow; a target not in use (or below 1) asks for no hit.
    const auto hits = [](int target) { return std::clamp<std::int64_t>(target, 0, 1'000'000); };
    const std::int64_t bonusHits = t.bonus > 1 ? hits(t.bonus) - 1 : 0;
    const std::int64_t flash = hits(t.tickets) + hits(t.extraBall);
    // Every flashing hole keeps the combo, so only the balls it lacks are added.
    const std::int64_t fillers = std::max<std::int64_t>(hits(t.combo) - flash - bonusHits, 0);
    // The k-th multiplier hit scores at multiplier 1 + k: 30 (2 + 3 + ... + (1 + bonusHits)).
    const std::int64_t score = kFlashPoints * (flash + fillers) + kFlashPoints * (bonusHits * (bonusHits + 3) / 2);
    return static_cast<int>(std::min<std::int64_t>(score, std::numeric_limits<int>::max()));
}

double CrazyLevelModel::PassRate(const CrazyTargets& t) {
    const int multiplier = t.bonus == -1 ? 1 : std::max(t.bonus, 1);
    double z = kPassOddsOther;
    double per100Points = kPassPer100Points;
    double perCombo = kPassPerCombo;
    for (const PassOdds& o : kPassOdds) {
        if (o.score == (t.score != -1) && o.bonus == (t.bonus != -1) && o.combo == (t.combo != -1) &&
            o.tickets == (t.tickets != -1) && o.extraBall == (t.extraBall != -1)) {
            z = o.odds;
            per100Points = o.per100Points;
            if (o.combo) perCombo = o.perCombo;
        }
    }
    if (t.score != -1) {
        const double points = t.score / static_cast<double>(multiplier);
        z -= (kPassPer100FreePoints * std::min(points, static_cast<double>(kFreePoints)) +
              per100Points * std::max(points - kFreePoints, 0.0)) / 100.0;
    }
    if (t.bonus != -1) z -= kPassPerMultiplierStep * (multiplier - 1);
    if (t.combo != -1) z -= perCombo * t.combo;
    if (t.tickets != -1) z -= kPassPerTicketHole * t.tickets;
    if (t.extraBall != -1) z -= kPassPerExtraBall * t.extraBall;
    return 1.0 / (1.0 + std::exp(-z));
}
