#pragma once
// The crazy-level table: levels 0-254 in order, each with exactly three targets in use (the other two
// -1), every target positive, the three together reachable within the 9 balls of a plain round, the
// first levels easy, the difficulty rising smoothly, and a note naming each level's idea.
#include <vector>

#include "game/data/P_CrazyModeData.h"
#include "tools/tablec/RuleReport.h"
#include "tools/tablec/TsvTable.h"

class CrazyModeRules {
public:
    static constexpr int kLevels = 255;
    // The first ten levels ask for no more than about three precise shots.
    static constexpr int kEasyLevels = 10;
    static constexpr double kEasyDifficulty = 0.35;
    // From one level to the next the difficulty moves by at most this much...
    static constexpr double kMaxStep = 0.15;
    // ...and every block of 15 levels is harder on average than the one before.
    static constexpr int kBlock = 15;

    static void Check(const std::vector<P_CrazyModeData>& rows, const TsvTable& source, RuleReport& report);
};
