#pragma once
// Sets of crazy-level targets drawn to be measured by play, the rounds CrazyLevelModel::PassRate is
// fitted to (levelgen sample, then levelgen fit). The sets take the ten ideas in turn and spread over
// the ranges the level designer explores; the counted targets are drawn mostly near their low ends
// and the score log-uniformly from just above what the other targets score on their own, so the
// easy-to-middle sets where most levels sit are measured most, and a high score is still seen.
// Only sets some plan can meet within a round's 9 balls are drawn.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/levelgen/CrazyRoundFile.h"
#include "tools/tablec/CrazyLevelModel.h"
#include "tools/tablec/TsvTable.h"

class CrazySetSampler {
public:
    static constexpr int kTableRows = 255;
    // The ranges the designer chooses counted targets from, and the highest score drawn.
    static constexpr int kMultiplier[2] = {2, 6};
    static constexpr int kCombo[2] = {2, 9};
    static constexpr int kTicketHoles[2] = {1, 6};
    static constexpr int kExtraBalls[2] = {1, 5};
    static constexpr int kHighestScore = 4000;
    // A counted target is low + floor(n u^kLowEndBias), u uniform in [0, 1), n the values in its
    // range: two draws in three take the lowest value, the highest one in twenty to forty. A score is
    // low (high / low)^(u^kLowScoreBias), low the first score above what the other targets make on
    // their own, high the highest a plan can meet (at most kHighestScore): log-uniform, leaning low.
    // So about half the sets are passed less than one round in ten, as the last levels are, and
    // the rest spread up to the easiest levels' rate.
    static constexpr double kLowEndBias = 5.0;
    static constexpr double kLowScoreBias = 2.0;








    // Table t's rounds run the game on seeds t kSeedsPerTable + 1000 row + s (s from 1).
    static constexpr unsigned kSeedsPerTable = 255000;

    // `sets` sets of three targets; set i has idea i mod 10 (CrazyLevelDesigner::IdeaAt). The same
    // `seed` always draws the same sets.
    static std::vector<CrazyTargets> Draw(int sets, std::uint64_t seed);

    // The crazy table of sets [first, first + 255): row r holds set first + r; when fewer sets are
    // left, the rows after them repeat them from the first.
    static TsvTable MakeTable(const std::vector<CrazyTargets>& sets, int first);

    // The assets `game` plays with when given none: the folder "assets" beside it, else the working
    // folder's "assets" (as the game looks for them).
    static std::string AssetsBeside(const std::string& game);

    // Plays every set of `sets` on seeds 1..seeds in `game` (`plan`: "human" or "" for the exact bot),
    // `jobs` runs at a time, with a copy of `assets` whose crazy table holds the sets, 255 at a time.
    // The rounds come back set by set, then seed. A run that gives no result is named on stderr and
    // counted in `failures`; `error` says why nothing could be played at all (and the result is
    // then empty).
    struct Sample {
        std::vector<CrazyRoundFile::Round> rounds;
        int failures = 0;
        std::string error;
    };
    static Sample Play(const std::vector<CrazyTargets>& sets, const std::string& game, const std::string& plan,
                       const std::string& assets, int seeds, int jobs);
};
