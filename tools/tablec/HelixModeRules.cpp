/*
 * Checks the helix-level table row by row: its order and note first, then the level text, which is
 * parsed into floors that are each analysed for a place to bounce and a gap the ball fits through.
 * Obstacles are summed over the floors and judged once per level at the end. Faults are reported
 * without stopping the run.
 */
#include "tools/tablec/HelixModeRules.h"

#include <cstdio>

#include "game/helix/HelixLevelAnalysis.h"
#include "game/helix/HelixLevelText.h"
#include "game/helix/HelixSegmentShapes.h"

void HelixModeRules::Check(const std::vector<P_HelixModeData>& rows, const TsvTable& source, RuleReport& report) {
    if (static_cast<int>(rows.size()) != kLevels) {
        report.Error(0, std::to_string(rows.size()) + " levels; helix mode has " + std::to_string(kLevels));
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const P_HelixModeData& row = rows[i];
        const int line = i < source.rows().size() ? source.rows()[i].line : 0;
        const std::string level = "level " + std::to_string(row.GetPid() + 1) + " (pid " + std::to_string(row.GetPid()) + "): ";
        if (row.GetPid() != static_cast<int>(i)) {
            report.Error(line, "pid " + std::to_string(row.GetPid()) + " in record " + std::to_string(i) +
                                   "; levels run 0 to 99 in order");
        }
        if (row.GetDocument().empty()) report.Error(line, level + "no note (Document)");
        std::string fault;
        const auto floors = helix::HelixLevelText::Parse(row.GetLevelData(), fault);
        if (!floors) {
            report.Error(line, level + fault);
            // Without floors there is nothing to analyse, so the floor and obstacle rules are
            // skipped for this row and the next one is checked as usual.
            continue;
        }
        if (static_cast<int>(floors->size()) != kFloors) {
            report.Error(line, level + std::to_string(floors->size()) + " floors; a level has " + std::to_string(kFloors));
        }
        int obstacles = 0;
        for (std::size_t f = 0; f < floors->size(); ++f) {
            const auto& floor = (*floors)[f];
            bool hasNormal = false;
            // Type 0 is the normal segment; one anywhere on the floor is enough.
            for (const auto& s : floor) hasNormal |= s.type == 0;
            if (!hasNormal) report.Error(line, level + "floor " + std::to_string(f) + " has no normal segment to bounce on");
            const helix::HelixFloorReport floorReport = helix::HelixLevelAnalysis::AnalyseFloor(floor);
            obstacles += floorReport.obstacles;
            // A closed floor is caught before the width test, so it gets this plain message
            // instead of one about free degrees.
            if (hasNormal && floorReport.gapDeg <= 0.0f) {
                report.Error(line, level + "floor " + std::to_string(f) + " has no gap to fall through");
            } else if (!floorReport.passable) {
                // Formatted here to show one decimal, which std::to_string cannot do; snprintf
                // cuts the text to fit the buffer.
                char text[160];
                std::snprintf(text, sizeof text,
                              "floor %zu cannot be passed: its gap keeps %.1f free degrees, the ball needs %.1f", f,
                              static_cast<double>(floorReport.freeRunDeg),
                              static_cast<double>(helix::HelixSegmentShapes::kBallArcDeg));
                report.Error(line, level + text);
            }
        }
        if (i == 0 && obstacles > 0) report.Error(line, level + "the first level has obstacles; it teaches the drop alone");
        // The index counts from 0, so index kLevelsWithoutObstacles is the first level after that
        // many. Between the first level and this point, obstacles are optional.
        if (static_cast<int>(i) >= kLevelsWithoutObstacles && obstacles == 0) {
            report.Error(line, level + "no obstacle, so it cannot be lost; every level after level " +
                                   std::to_string(kLevelsWithoutObstacles) + " has one");
        }
    }
}
