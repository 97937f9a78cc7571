#include "tools/levelgen/CrazyLevelDesigner.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace {

struct Idea {
    const char* name;
    bool score, bonus, combo, tickets, extraBall;
};

// In the order the chapters bring them in.
constexpr Idea kIdeas[] = {
    {"Steady Hands", true, false, true, true, false},      {"Hole Hunter", true, false, false, true, true},
    {"Multiplier Run", true, true, true, false, false},    {"Long Game", true, false, true, false, true},
    {"Golden Tickets", true, true, false, true, false},    {"Power Surge", true, true, false, false, true},
    {"Sharpshooter", false, false, true, true, true},      {"Flash Collector", false, true, false, true, true},
    {"Chain Reaction", false, true, true, true, false},    {"Keep Rolling", false, true, true, false, true},
};
constexpr int kIdeaCount = 10;

constexpr const char* kChapters[] = {
    "First Flicks", "Ticket Trail",  "Double Up",   "Long Rally", "Golden Lane", "Power Surge",
    "Sharp Eyes",   "Flash Harvest", "Chain Lane",  "Keep Rolling", "Night Lane", "Hot Streak",
    "High Roller",  "Storm Lane",    "Iron Nerves", "Grand Tour", "Final Frenzy",
};

int IdeaOf(int level) {
    const int chapter = level / CrazyLevelDesigner::kChapterLength;
    const int place = level % CrazyLevelDesigner::kChapterLength;
    if (chapter >= kIdeaCount) return (place + chapter * 3) % kIdeaCount;
    if (chapter == 0 || place % 3 != 2) return chapter;
    return (place / 3 + chapter) % chapter;  // an earlier idea, a different one each time
}

// Where each counted target stands at progress t (0 to 1): the pace the player learns to expect.
double Curve(double from, double to, double t) { return from + (to - from) * t; }

}  // namespace

double CrazyLevelDesigner::TargetDifficulty(int level) {
    const double t = static_cast<double>(level) / (kLevels - 1);
    return 0.15 + 0.72 * std::pow(t, 0.85);
}

std::vector<CrazyLevelDesigner::Level> CrazyLevelDesigner::Design() {
    std::vector<Level> levels;
    for (int n = 0; n < kLevels; ++n) {
        const Idea& idea = kIdeas[IdeaOf(n)];
        const double t = static_cast<double>(n) / (kLevels - 1);
        const double aim = TargetDifficulty(n);
        Level best;
        double bestCost = std::numeric_limits<double>::max();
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
                        if (b != -1) stray += std::fabs(b - Curve(2.0, 4.5, t)) / 4.0;
                        if (c != -1) stray += std::fabs(c - Curve(2.0, 8.0, t)) / 7.0;
                        if (k != -1) stray += std::fabs(k - Curve(1.0, 4.0, t)) / 5.0;
                        if (e != -1) stray += std::fabs(e - Curve(1.0, 3.0, t)) / 4.0;
                        const auto consider = [&](int score) {
                            const CrazyTargets targets{score, b, c, k, e};
                            const double d = CrazyLevelModel::Difficulty(targets);
                            if (d > 1.0) return;
                            const double cost = 40.0 * std::fabs(d - aim) + stray;
                            if (cost < bestCost) {
                                bestCost = cost;
                                best.targets = targets;
                                best.difficulty = d;
                            }
                        };
                        if (!idea.score) {
                            consider(-1);
                            continue;
                        }
                        // The score grows in steps of 10: the lowest score whose difficulty reaches the
                        // aim, and the one just below it.
                        int lo = 50;
                        int hi = 3000;
                        if (CrazyLevelModel::Difficulty({hi, b, c, k, e}) < aim) {
                            consider(hi);
                            continue;
                        }
                        while (hi - lo > 10) {
                            const int mid = (lo + hi) / 20 * 10;
                            (CrazyLevelModel::Difficulty({mid, b, c, k, e}) >= aim ? hi : lo) = mid;
                        }
                        consider(lo);
                        consider(hi);
                    }
                }
            }
        }
        const int chapter = n / kChapterLength;
        char note[240];
        std::snprintf(note, sizeof note, "%s %d/%d - %s: %s", kChapters[chapter], n % kChapterLength + 1, kChapterLength,
                      idea.name, best.targets.Describe().c_str());
        best.note = note;
        levels.push_back(best);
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
