#pragma once
// The crazy-level table: levels 0-254 in order, each with exactly three targets in use (the other two
// -1), every target positive, the three together reachable within the 9 balls of a plain round, none
// met by the others, the first levels easy, the difficulty (how often a player fails the level, as
// measured by play) rising smoothly, score targets that grow without leaps, and a note naming each
// level's idea.
#include <vector>

#include "game/data/P_CrazyModeData.h"
#include "tools/tablec/RuleReport.h"
#include "tools/tablec/TsvTable.h"

class CrazyModeRules {
public:
    static constexpr int kLevels = 255;
    // The first ten levels are passed nearly every round: at least four rounds in five. Every level
    // asks for at least one flashing hole of a given kind, which a player misses now and then.
    static constexpr int kEasyLevels = 10;
    static constexpr double kEasyDifficulty = 0.2;
    // From one level to the next the difficulty moves by at most this much...
    static constexpr double kMaxStep = 0.15;
    // ...and every block of 15 levels is harder on average than the one before.
    static constexpr int kBlock = 15;
    // A score target is at most this many times the last one before it, or that one's at most this
    // many times it.
    static constexpr double kMaxScoreRatio = 1.75;

    static void Check(const std::vector<P_CrazyModeData>& rows, const TsvTable& source, RuleReport& report);
};
