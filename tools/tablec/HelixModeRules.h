#pragma once
// The helix-level table: levels 1-100 as pids 0-99 in order, each a level text of 20 floors that reads
// cleanly, with a normal segment and a gap on every floor and every floor passable (its gap keeps an arc
// the ball can fall through that no obstacle ever covers), the first level free of obstacles, every
// level after the fifth with at least one (a level without cannot be lost), and a note on each. How
// hard a level is for a person is measured by play (levelgen helix-sample and helix-play), which
// orders the levels; it cannot be read from the text alone.
#include <vector>

#include "game/data/P_HelixModeData.h"
#include "tools/tablec/RuleReport.h"
#include "tools/tablec/TsvTable.h"

class HelixModeRules {
public:
    static constexpr int kLevels = 100;
    static constexpr int kFloors = 20;
    static constexpr int kLevelsWithoutObstacles = 5;

    static void Check(const std::vector<P_HelixModeData>& rows, const TsvTable& source, RuleReport& report);
};
