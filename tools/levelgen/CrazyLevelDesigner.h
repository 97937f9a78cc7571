#pragma once
// Makes the crazy-level table: 255 levels in 17 chapters of 15. Each chapter brings in one idea (a set
// of three targets) and plays it on two levels of three, the third revisiting an earlier idea; from
// chapter 11 on all ten ideas take turns. The difficulty of each level (how often a player fails it,
// CrazyLevelModel) follows one smooth curve from 0.15 (a warm-up: one flashing hole of a given kind
// and a short combo) to 0.98 (a level passed about once in fifty rounds); the targets of a level are chosen to sit on the curve, with the counted targets
// (multiplier, combo, ticket holes, extra balls) growing steadily and the score making up the rest.
#include <string>
#include <vector>

#include "tools/tablec/CrazyLevelModel.h"
#include "tools/tablec/TsvTable.h"

class CrazyLevelDesigner {
public:
    static constexpr int kLevels = 255;
    static constexpr int kChapterLength = 15;

    // An idea: a set of three targets, the levels' theme. There are ten, every choice of three of the
    // five targets, in the order the chapters bring them in.
    struct Idea {
        const char* name;
        bool score, bonus, combo, tickets, extraBall;
    };
    static constexpr int kIdeaCount = 10;
    static const Idea& IdeaAt(int idea);

    struct Level {
        CrazyTargets targets;
        double difficulty = 0.0;
        std::string note;
    };

    // How often a player passes the first level and the last (CrazyLevelModel::PassRate); between
    // them the pass rate falls as (1 - t)^kFall, t from 0 at the first level to 1 at the last: faster
    // early on, where each chapter's new idea asks more at its easiest, then slowly to the end.
    static constexpr double kFirstPass = 0.85;
    static constexpr double kLastPass = 0.02;
    static constexpr double kFall = 1.28;
    // A level's score stays between the score pace (a smooth curve through the scores the levels
    // would ask on their own) divided by kScoreBandBelow and times kScoreBandAbove: an idea whose
    // counted targets alone are easy for its place makes up with a higher score, and two levels'
    // scores stay within the 1.75 times that tablec allows.
    static constexpr double kScoreBandBelow = 1.2;
    static constexpr double kScoreBandAbove = 1.45;

    // The difficulty (the share of rounds failed) level n (0-based) aims at.
    static double TargetDifficulty(int level);
    static std::vector<Level> Design();
    static TsvTable MakeTable();
};
