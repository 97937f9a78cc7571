#include "tools/levelgen/CrazyLevelDesigner.h"

#include <cmath>
#include <iterator>
#include <cstdio>
#include <limits>

namespace {

using Idea = CrazyLevelDesigner::Idea;

// In the order the chapters bring them in, each where the pace reaches what it asks at its easiest:
// the ideas without a score ask for three counted targets and cannot be made a little harder, so
// they come in where the pace suits them; the one that needs all three kinds of flashing hole last.
constexpr Idea kIdeas[] = {
    {"Steady Hands", true, false, true, true, false},      {"Hole Hunter", true, false, false, true, true},
    {"Multiplier Run", true, true, true, false, false},    {"Golden Tickets", true, true, false, true, false},
    {"Keep Rolling", false, true, true, false, true},      {"Sharpshooter", false, false, true, true, true},
    {"Chain Reaction", false, true, true, true, false},    {"Power Surge", true, true, false, false, true},
    {"Long Game", true, false, true, false, true},         {"Flash Collector", false, true, false, true, true},
};
constexpr int kIdeaCount = CrazyLevelDesigner::kIdeaCount;
static_assert(std::size(kIdeas) == kIdeaCount);

constexpr const char* kChapters[] = {
    "First Flicks", "Ticket Trail", "Double Up",  "Golden Lane", "Keep Rolling",  "Sharp Eyes",
    "Chain Lane",   "Power Surge",  "Long Rally",  "Flash Harvest", "Night Lane", "Hot Streak",
    "High Roller",  "Storm Lane",   "Iron Nerves", "Grand Tour",   "Final Frenzy",
};

int IdeaOf(int level) {
    const int chapter = level / CrazyLevelDesigner::kChapterLength;
    const int place = level % CrazyLevelDesigner::kChapterLength;
    if (chapter >= kIdeaCount) return (place + chapter * 3) % kIdeaCount;
    if (chapter == 0 || place % 3 != 2) return chapter;
    return (place / 3 + chapter) % chapter;  // an earlier idea, a different one each time
}

// Whether level n is one of the first ten chapters' every third level, which revisits an earlier idea.
bool Revisits(int level) {
    const int chapter = level / CrazyLevelDesigner::kChapterLength;
    const int place = level % CrazyLevelDesigner::kChapterLength;
    return chapter > 0 && chapter < kIdeaCount && place % 3 == 2;
}

// How near its difficulty a revisiting level must come for its idea to be kept.
constexpr double kRevisitFit = 0.04;

// Where each counted target stands at progress t (0 to 1): the pace the player learns to expect.
double Curve(double from, double to, double t) { return from + (to - from) * t; }

}  // namespace

const CrazyLevelDesigner::Idea& CrazyLevelDesigner::IdeaAt(int idea) { return kIdeas[idea]; }

double CrazyLevelDesigner::TargetDifficulty(int level) {
    const double t = static_cast<double>(level) / (kLevels - 1);
    return 1.0 - (kLastPass + (kFirstPass - kLastPass) * std::pow(1.0 - t, kFall));
}

namespace {

struct Choice {
    CrazyTargets targets;
    double difficulty = 0.0;
    double cost = std::numeric_limits<double>::max();
};

// The targets of idea `idea` at level n closest to the level's difficulty, the counted targets near
// their pace, the score (when the idea has one) within [low, high] and above what the other targets
// score on their own.
Choice Best(int n, const Idea& idea, int low, int high) {
    const double t = static_cast<double>(n) / (CrazyLevelDesigner::kLevels - 1);
    const double aim = CrazyLevelDesigner::TargetDifficulty(n);
    Choice best;
    const auto range = [](bool used, int from, int to) { return used ? std::pair{from, to} : std::pair{-1, -1}; };
    const auto [b0, b1] = range(idea.bonus, 2, 6);
    const auto [c0, c1] = range(idea.combo, 2, 9);
    const auto [k0, k1] = range(idea.tickets, 1, 6);
    const auto [e0, e1] = range(idea.extraBall, 1, 5);
    for (int b = b0; b <= b1; ++b) {
        for (int c = c0; c <= c1; ++c) {
            for (int k = k0; k <= k1; ++k) {
                for (int e = e0; e <= e1; ++e) {
                    // How far the counted targets stray from their pace.
                    double stray = 0.0;
                    if (b != -1) stray += std::fabs(b - Curve(2.0, 4.0, t)) / 4.0;
                    if (c != -1) stray += std::fabs(c - Curve(2.0, 6.0, t)) / 7.0;
                    if (k != -1) stray += std::fabs(k - Curve(1.0, 3.0, t)) / 5.0;
                    if (e != -1) stray += std::fabs(e - Curve(1.0, 2.5, t)) / 4.0;
                    const auto consider = [&](int score) {
                        const CrazyTargets targets{score, b, c, k, e};
                        if (!CrazyLevelModel::EasiestPlan(targets)) return;
                        const double d = CrazyLevelModel::FailureRate(targets);
                        const double cost = 100.0 * std::fabs(d - aim) + stray;
                        if (cost < best.cost) best = {targets, d, cost};
                    };
                    if (!idea.score) {
                        consider(-1);
                        continue;
                    }
                    // The score grows in steps of 10; the lowest the other targets do not meet.
                    const int least = (CrazyLevelModel::LeastScore({-1, b, c, k, e}) / 10 + 1) * 10 + 20;
                    // Targets whose flashing holes alone score more than the band allows would make
                    // the score leap from the levels round it.
                    if (least > high) continue;
                    int lo = std::max(low, least);
                    int hi = std::max(high, lo);
                    if (CrazyLevelModel::FailureRate({hi, b, c, k, e}) < aim) {
                        consider(hi);
                        continue;
                    }
                    if (CrazyLevelModel::FailureRate({lo, b, c, k, e}) >= aim) {
                        consider(lo);
                        continue;
                    }
                    while (hi - lo > 10) {
                        const int mid = (lo + hi) / 20 * 10;
                        (CrazyLevelModel::FailureRate({mid, b, c, k, e}) >= aim ? hi : lo) = mid;
                    }
                    consider(lo);
                    consider(hi);
                }
            }
        }
    }
    return best;
}

}  // namespace

std::vector<CrazyLevelDesigner::Level> CrazyLevelDesigner::Design() {
    // First each level on its own, the score free; then the scores are brought onto one smooth pace:
    // a curve of log(score) over the levels (a parabola fitted by least squares to the free scores),
    // and each level's score stays within a band round it, so the score asked grows steadily
    // whatever the idea.
    std::vector<Choice> free;
    for (int n = 0; n < kLevels; ++n) free.push_back(Best(n, kIdeas[IdeaOf(n)], 50, 5000));
    double m[3][4] = {};
    for (int n = 0; n < kLevels; ++n) {
        const int score = free[static_cast<std::size_t>(n)].targets.score;
        if (score == -1) continue;
        const double t = static_cast<double>(n) / (kLevels - 1);
        const double x[3] = {1.0, t, t * t};
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) m[i][j] += x[i] * x[j];
            m[i][3] += x[i] * std::log(static_cast<double>(score));
        }
    }
    for (int i = 0; i < 3; ++i) {
        for (int r = 0; r < 3; ++r) {
            if (r == i) continue;
            const double f = m[r][i] / m[i][i];
            for (int c = i; c < 4; ++c) m[r][c] -= f * m[i][c];
        }
    }
    const double curve[3] = {m[0][3] / m[0][0], m[1][3] / m[1][1], m[2][3] / m[2][2]};
    std::vector<Level> levels;
    for (int n = 0; n < kLevels; ++n) {
        const double t = static_cast<double>(n) / (kLevels - 1);
        const double pace = std::exp(curve[0] + curve[1] * t + curve[2] * t * t);
        const int low = static_cast<int>(std::ceil(pace / kScoreBandBelow / 10.0)) * 10;
        const int high = static_cast<int>(std::floor(pace * kScoreBandAbove / 10.0)) * 10;
        // A level that revisits an earlier idea takes the first, from the one its turn names on,
        // that can be played at the level's difficulty within the score band; when none can, the
        // chapter's own idea.
        int idea = IdeaOf(n);
        Choice c = Best(n, kIdeas[idea], low, high);
        const int chapter = n / kChapterLength;
        const double aim = TargetDifficulty(n);
        // From chapter 11 on the ideas take turns; a turn whose idea cannot be played near the
        // level's difficulty passes to the next idea that can, as a revisit does.
        const bool turns = chapter >= kIdeaCount;
        if ((Revisits(n) || turns) && std::fabs(c.difficulty - aim) > kRevisitFit) {
            const int ideas = turns ? kIdeaCount : chapter;
            bool found = false;
            for (int k = 1; k < ideas && !found; ++k) {
                const int other = (idea + k) % ideas;
                const Choice o = Best(n, kIdeas[other], low, high);
                if (std::fabs(o.difficulty - aim) <= kRevisitFit) {
                    idea = other;
                    c = o;
                    found = true;
                }
            }
            // A revisit none of whose ideas fits takes the chapter's own when that comes nearer; a
            // turn keeps its own idea.
            if (!found && !turns) {
                const Choice own = Best(n, kIdeas[chapter], low, high);
                if (std::fabs(own.difficulty - aim) < std::fabs(c.difficulty - aim)) {
                    idea = chapter;
                    c = own;
                }
            }
        }
        Level level;
        level.targets = c.targets;
        level.difficulty = c.difficulty;
        char note[240];
        std::snprintf(note, sizeof note, "%s %d/%d - %s: %s", kChapters[chapter], n % kChapterLength + 1, kChapterLength,
                      kIdeas[idea].name, level.targets.Describe().c_str());
        level.note = note;
        levels.push_back(level);
    }
    return levels;
}

TsvTable CrazyLevelDesigner::MakeTable() {
    TsvTable table({"pid", "targetScore", "targetBonus", "targeCombo", "targetTickets", "targetExtraBall", "Document"},
                   "iiiiiis");
    const std::vector<Level> levels = Design();
    for (std::size_t n = 0; n < levels.size(); ++n) {
        const CrazyTargets& t = levels[n].targets;
        table.AddRow({std::to_string(n), std::to_string(t.score), std::to_string(t.bonus), std::to_string(t.combo),
                      std::to_string(t.tickets), std::to_string(t.extraBall), levels[n].note});
    }
    return table;
}
