#pragma once
// How hard a crazy level's targets are for a player with the plain 9 balls of a round (no ball-count
// upgrade, the free scene skin), and whether they can be met at all. Used by tablec to refuse levels
// that cannot be passed, and by the level designer tool to pace the levels.
//
// The lane, as a crazy round plays it: three of holes 1-5 flash at once, one of each kind (ticket,
// extra ball, multiplier); a hit on a flashing hole pays its kind and the hole's points; holes 1-2 pay
// 100, holes 3-5 pay 50, 40 and 30, all times the multiplier, and keep the combo; holes 6-7 and a miss
// break it. A plan says what each of the 9 launches aims at:
//   - a flashing hole of a kind: counts for its target; scored as 30 (the flashing hole may be hole 5)
//   - a 100-point hole (1 or 2);
//   - any scoring hole, to carry a combo: scored as 30;
//   - nothing (a free ball).
// Multiplier hits are taken first, so every later ball scores at the raised multiplier. Balls won by
// extra-ball hits are not counted on: every level can be passed within the first 9 launches.
//
// A plan's effort weighs each aimed launch by how precise it must be: a flashing hole 1 (one given
// hole of five), a 100-point hole 0.8 (either of two), any scoring hole 0.4 (five of the seven); the
// last 100-point hole counts for the share of its points the score still needs. A
// level's difficulty is the effort of its easiest plan divided by 9: 0 is free, 1 is every ball into
// a flashing hole.
#include <optional>
#include <cmath>
#include <string>

struct CrazyTargets {
    int score = -1;
    int bonus = -1;   // the multiplier to reach (it starts at 1)
    int combo = -1;
    int tickets = -1;
    int extraBall = -1;

    int Count() const;
    // "score 450, multiplier x3, combo 4, 2 ticket holes, 1 extra ball" (only the targets in use).
    std::string Describe() const;
};

class CrazyLevelModel {
public:
    static constexpr int kBalls = 9;
    static constexpr int kFlashPoints = 30;
    static constexpr int kTopPoints = 100;
    static constexpr int kAnyPoints = 30;
    static constexpr double kFlashEffort = 1.0;
    static constexpr double kTopEffort = 0.8;
    static constexpr double kAnyEffort = 0.4;

    struct Plan {
        int bonusHits = 0;
        int ticketHits = 0;
        int ballHits = 0;
        int topHits = 0;
        int anyHits = 0;
        int score = 0;
        double effort = 0.0;
        int Launches() const { return bonusHits + ticketHits + ballHits + topHits + anyHits; }
    };

    // The plan of least effort that meets every target within 9 launches; nothing if none does.
    static std::optional<Plan> EasiestPlan(const CrazyTargets& targets);
    // Effort of the easiest plan / 9; a value above 1 when the targets cannot be met.
    static double Difficulty(const CrazyTargets& targets);

    // The least score of a round that meets the targets other than the score: ticket-hole and
    // extra-ball hits and the balls a combo still needs in the 30 hole at x1, then the multiplier
    // hits, each at its new multiplier. A score target at or below it is met by the others.
    static int LeastScore(const CrazyTargets& targets);

    // How often a player passes the level: measured by play, as a logistic curve of the targets
    // (`levelgen fit` of 35,190 rounds the human bot played: `levelgen sample` --seed 1 and 2, 2,040
    // sets of targets over the ten ideas on 6 seeds each, and `levelgen play --rounds` of three
    // successive versions of the shipped table on 30 seeds each; see content/README.md; predicted and
    // played pass rates agree within 3 points in every tenth of the range). Each set of three
    // targets in use has odds of its own (natural log) and, when it asks for a score, a weight of
    // its own per 100 points above kFreePoints at the level's multiplier target (the multiplier
    // makes each hole pay more): how much a higher score matters depends on what else the round
    // must chase; the same for each ball of a combo. The other counted targets then lower the odds
    // by their weight per step: the multiplier per step above x1, and each ticket hole and extra
    // ball.
    struct PassOdds {
        bool score, bonus, combo, tickets, extraBall;
        double odds;
        double per100Points;
        // The weight of each ball of a combo target, for the sets that ask for one: a combo comes
        // easier when the round chases flashing holes that keep it going anyway.
        double perCombo;
    };
    static constexpr PassOdds kPassOdds[] = {
        {true, false, true, true, false, 3.282, 0.379, 0.221},
        {true, false, true, false, true, 2.857, 0.251, 0.258},
        {true, true, true, false, false, 3.599, 0.966, 0.423},
        {true, false, false, true, true, 3.149, 0.301, 0.0},
        {true, true, false, false, true, 2.907, 0.567, 0.0},
        {true, true, false, true, false, 3.147, 0.790, 0.0},
        {false, false, true, true, true, 3.321, 0.0, 0.269},
        {false, true, true, true, false, 3.617, 0.0, 0.342},
        {false, true, false, true, true, 3.344, 0.0, 0.0},
        {false, true, true, false, true, 3.410, 0.0, 0.284},
    };
    // Any other set of targets (a table under repair) is given the ten sets' mean odds, score weight
    // and combo weight (kPassPerCombo).
    static constexpr double kPassOddsOther = 3.263;
    static constexpr double kPassPer100Points = 0.542;
    // What a round scores at x1 on the way to its other targets: up to this many points per step of
    // the multiplier a score target costs only kPassPer100FreePoints per 100, above them its set's
    // weight; so a higher score is always a little harder, and much harder once it asks for more
    // than the round makes anyway.
    static constexpr int kFreePoints = 200;
    static constexpr double kPassPer100FreePoints = 0.1;
    static constexpr double kPassPerMultiplierStep = 1.008;
    static constexpr double kPassPerCombo = 0.300;
    static constexpr double kPassPerTicketHole = 1.033;
    static constexpr double kPassPerExtraBall = 0.899;
    static double PassRate(const CrazyTargets& targets);
    // 1 - PassRate: what the pacing rules and the level designer call a level's difficulty.
    static double FailureRate(const CrazyTargets& targets) { return 1.0 - PassRate(targets); }
};
