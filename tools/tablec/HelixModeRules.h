#pragma once
// The helix-level table: levels 1-100 as pids 0-99 in order, each a level text of 20 floors that reads
// cleanly, with a normal segment on every floor and every floor passable (its gap keeps an arc the ball
// can fall through that no obstacle ever covers), the first level free of obstacles, the levels ordered
// from easiest to hardest by their rating, and a note on each.
#include <vector>

#include "game/data/P_HelixModeData.h"
#include "tools/tablec/RuleReport.h"
#include "tools/tablec/TsvTable.h"

class HelixModeRules {
public:
    static constexpr int kLevels = 100;
    static constexpr int kFloors = 20;

    static void Check(const std::vector<P_HelixModeData>& rows, const TsvTable& source, RuleReport& report);
};
