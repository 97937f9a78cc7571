#pragma once
// What a helix floor asks of the player, read from its segments and the template spans: whether the
// ball can fall through it, and a difficulty rating used to order the shipped levels.
//
// A floor is passable when its gap (the part of the ring no normal segment covers) keeps an arc of at
// least the ball's width that no obstacle ever covers. A swinging obstacle turns toward one swing end
// and then between its two ends, always the short way round (the tower turns segments by rotation,
// not by angle); which end it heads for first is drawn when the floor is built, so both are counted.
#include <array>
#include <vector>

#include "game/helix/HelixLevelText.h"

namespace helix {

struct HelixFloorReport {
    float gapDeg = 0.0f;      // open arc of the ring (no normal segment)
    float freeRunDeg = 0.0f;  // longest arc of the gap no obstacle ever covers
    int obstacles = 0;
    int swinging = 0;
    bool passable = false;
    double rating = 0.0;
};

class HelixLevelAnalysis {
public:
    // The ring in half-degree cells; cell i spans [i / 2, (i + 1) / 2) degrees of a floor's own turn.
    static constexpr int kCells = 720;
    static constexpr float kCellDeg = 360.0f / kCells;
    using Ring = std::array<bool, kCells>;

    // The cells no normal segment of the floor covers.
    static Ring GapOf(const HelixFloorData& floor);
    // Every cell an obstacle may ever cover, at any turn its swing can take.
    static Ring ObstacleCover(const HelixSegmentData& segment);
    static int CellOf(float degrees);

    static HelixFloorReport AnalyseFloor(const HelixFloorData& floor);
    // The sum of the floor ratings, plus a little for each floor whose obstacles lie under the gap of
    // the floor above (the ball drops straight at them).
    static double Rating(const std::vector<HelixFloorData>& floors);
    // Every floor passable.
    static bool Passable(const std::vector<HelixFloorData>& floors);
};

}  // namespace helix
