/*
 * Measures floors by marking half-degree cells on a ring. GapOf marks what the normal segments
 * leave open, ObstacleCover marks all that an obstacle can reach, and AnalyseFloor subtracts the
 * second from the first to find the free arc and build a rating. Rating and Passable apply this to
 * a whole level. There is no shared state, so each call depends on its arguments alone.
 */
#include "game/helix/HelixLevelAnalysis.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "game/helix/HelixSegmentShapes.h"

namespace helix {
namespace {

constexpr int kCells = HelixLevelAnalysis::kCells;
constexpr float kCellDeg = HelixLevelAnalysis::kCellDeg;
using Ring = HelixLevelAnalysis::Ring;

int CellOf(float degrees) { return HelixLevelAnalysis::CellOf(degrees); }

// Marks the cells whose middle lies in [start, start + span).
void MarkArc(Ring& ring, float start, float span) {
    const int first = CellOf(start);
    // The span is rounded to whole cells, so 90 degrees make 180. The modulo below carries an arc
    // past cell 719 on to cell 0, and the cap stops it after one full turn.
    const int count = static_cast<int>(std::lround(span / kCellDeg));
    for (int i = 0; i < std::min(count, kCells); ++i) ring[static_cast<std::size_t>((first + i) % kCells)] = true;
}

// Marks the short way from `from` to `to` (both ways when they are half a turn apart).
void MarkShortArc(Ring& ring, float from, float to) {
    // Adding 540 before the second fmod keeps its input positive. From 350 to 10 the difference is
    // -340, which becomes 200 and then 20, the short way across zero.
    const float d = std::fmod(std::fmod(to - from, 360.0f) + 540.0f, 360.0f) - 180.0f;  // [-180, 180)
    if (std::fabs(std::fabs(d) - 180.0f) < 1e-3f) {
        ring.fill(true);
        return;
    }
    // A negative d starts the arc at its far end, since MarkArc only runs upward. From 10 to 350,
    // d is -20, so 20.5 degrees are marked from -10. The extra cell includes the end itself, and
    // marks one cell when both turns are equal.
    MarkArc(ring, d >= 0 ? from : from + d, std::fabs(d) + kCellDeg);
}

}  // namespace

int HelixLevelAnalysis::CellOf(float degrees) {
    // fmod keeps the sign of its input, hence the added turn: -30 becomes 330, which is cell 660.
    const float wrapped = std::fmod(std::fmod(degrees, 360.0f) + 360.0f, 360.0f);
    return std::min(static_cast<int>(wrapped / kCellDeg), kCells - 1);
}

// Where an obstacle may ever be: the cells its own arc covers at every turn it can take.
Ring HelixLevelAnalysis::ObstacleCover(const HelixSegmentData& s) {
    const float arc = HelixSegmentShapes::ObstacleArc(s.typeIndex);
    Ring cover{};
    if (!s.swings) {
        MarkArc(cover, s.rotation, arc);
        return cover;
    }
    // `turns` holds the rotations the obstacle can take, not yet the area it covers. The loop
    // below lays its arc at each of them: turns in cells 0 to 20 with a 30-degree arc cover cells
    // 0 to 79.
    Ring turns{};
    MarkShortArc(turns, s.rotation, s.swingStart);
    MarkShortArc(turns, s.rotation, s.swingEnd);
    MarkShortArc(turns, s.swingStart, s.swingEnd);
    for (int i = 0; i < kCells; ++i) {
        if (turns[static_cast<std::size_t>(i)]) MarkArc(cover, static_cast<float>(i) * kCellDeg, arc);
    }
    return cover;
}

Ring HelixLevelAnalysis::GapOf(const HelixFloorData& floor) {
    Ring solid{};
    for (const HelixSegmentData& s : floor) {
        // A normal segment is solid from its rotation up to its template's gap. Several segments
        // add up, so only what all of them leave open counts as gap, and a floor without any is
        // entirely open.
        if (s.type == 0) MarkArc(solid, s.rotation, 360.0f - HelixSegmentShapes::NormalGap(s.typeIndex));
    }
    Ring gap{};
    for (int i = 0; i < kCells; ++i) gap[static_cast<std::size_t>(i)] = !solid[static_cast<std::size_t>(i)];
    return gap;
}

namespace {

Ring ObstaclesOf(const HelixFloorData& floor) {
    Ring all{};
    for (const HelixSegmentData& s : floor) {
        if (s.type != 1) continue;
        const Ring cover = HelixLevelAnalysis::ObstacleCover(s);
        for (int i = 0; i < kCells; ++i) all[static_cast<std::size_t>(i)] |= cover[static_cast<std::size_t>(i)];
    }
    return all;
}

// The longest run of set cells, going round the ring.
int LongestRun(const Ring& ring) {
    int best = 0;
    int run = 0;
    // Going round twice joins a run that crosses the end: cells 700 to 719 and 0 to 9 count as 30.
    // A full ring would reach 1440, which the final min cuts to 720.
    for (int i = 0; i < 2 * kCells; ++i) {
        run = ring[static_cast<std::size_t>(i % kCells)] ? run + 1 : 0;
        best = std::max(best, run);
    }
    return std::min(best, kCells);
}

int Count(const Ring& ring) { return static_cast<int>(std::count(ring.begin(), ring.end(), true)); }

}  // namespace

HelixFloorReport HelixLevelAnalysis::AnalyseFloor(const HelixFloorData& floor) {
    HelixFloorReport report;
    const Ring gap = GapOf(floor);
    const Ring obstacles = ObstaclesOf(floor);
    Ring free{};
    for (int i = 0; i < kCells; ++i) {
        free[static_cast<std::size_t>(i)] = gap[static_cast<std::size_t>(i)] && !obstacles[static_cast<std::size_t>(i)];
    }
    report.gapDeg = static_cast<float>(Count(gap)) * kCellDeg;
    report.freeRunDeg = static_cast<float>(LongestRun(free)) * kCellDeg;
    report.passable = report.freeRunDeg >= HelixSegmentShapes::kBallArcDeg;

    // A narrow gap raises the rating: 30 degrees give 0.5, while 60 or more give 0. No gap also
    // gives 0, which avoids the division.
    double rating = report.gapDeg > 0.0f ? std::max(0.0, 0.5 * (60.0 / report.gapDeg - 1.0)) : 0.0;
    for (const HelixSegmentData& s : floor) {
        if (s.type != 1) continue;
        ++report.obstacles;
        if (s.swings) {
            ++report.swinging;
            // A swinging obstacle adds 1.5 plus the share of the ring it can cover, so 180 cells,
            // or 90 degrees, make 1.75.
            rating += 1.5 + Count(HelixLevelAnalysis::ObstacleCover(s)) * kCellDeg / 360.0;
        } else {
            rating += 1.0;
        }
    }
    // Adds up to 2 for the part of the gap lost to obstacles. A 60-degree gap with a free run of
    // 15 adds 1.5.
    if (report.gapDeg > 0.0f) rating += 2.0 * std::clamp(1.0 - report.freeRunDeg / report.gapDeg, 0.0, 1.0);
    report.rating = rating;
    return report;
}

double HelixLevelAnalysis::Rating(const std::vector<HelixFloorData>& floors) {
    double rating = 0.0;
    for (std::size_t f = 0; f < floors.size(); ++f) {
        rating += AnalyseFloor(floors[f]).rating;
        if (f == 0) continue;
        const Ring gapAbove = GapOf(floors[f - 1]);
        const Ring obstacles = ObstaclesOf(floors[f]);
        for (int i = 0; i < kCells; ++i) {
            if (gapAbove[static_cast<std::size_t>(i)] && obstacles[static_cast<std::size_t>(i)]) {
                rating += 0.5;
                // One shared cell is enough, so a floor adds this 0.5 at most once.
                break;
            }
        }
    }
    return rating;
}

bool HelixLevelAnalysis::Passable(const std::vector<HelixFloorData>& floors) {
    // A level without floors counts as passable, as all_of is true for an empty range.
    return std::all_of(floors.begin(), floors.end(),
                       [](const HelixFloorData& floor) { return AnalyseFloor(floor).passable; });
}

}  // namespace helix
