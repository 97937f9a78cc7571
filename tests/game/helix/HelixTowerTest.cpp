// The tower on the real scene: bad level text never traps the player, the floors write out and read
// back as the same level, and the ring segments are where the level rules say they are.
#include <cmath>
#include <string>

#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Mesh.h"
#include "game/helix/HelixLevelText.h"
#include "game/helix/HelixSegmentShapes.h"
#include "game/helix/Helix_Item.h"
#include "game/scenes/HelixSceneBuilder.h"
#include "tests/game/helix/CommaLocale.h"
#include "tests/game/helix/HelixFixture.h"

namespace helix_test {
namespace {

using helix::HelixSegmentShapes;

// Level text goes in through playText, or through helixModeCurrentLevel followed by Reset, and the
// tower that results is examined by counting segments, saving it back to text or casting rays at
// it. Every test that looks at a tower calls startHelix first; the mesh test needs no round,
// because it takes its meshes straight from HelixSceneBuilder. Cases inside one test share a
// single running round, so each case replaces the tower left by the one before. The error log is
// shared too, which is why errors are counted as a difference.
class HelixTowerTest : public HelixFixture {
protected:
    // Segments standing on each floor, top to bottom, up to the last floor that has one.
    std::vector<int> built() {
        std::vector<int> counts;
        for (int k = 0; k < Helix_RootManager::kLoftCount; ++k) {
            int n = 0;
            vt::GameObject* loft = tower()._loft[static_cast<std::size_t>(k)].get();
            // Children without a Helix_Item add 0, so other objects hung on a floor do not count
            // as segments.
            for (std::size_t c = 0; c < loft->childCount(); ++c) n += loft->child(c)->getComponent<Helix_Item>() != nullptr;
            counts.push_back(n);
        }
        while (!counts.empty() && counts.back() == 0) counts.pop_back();
        // Only trailing zeros have been dropped: counts of 0, 0, 1, 0, 0 come back as {0, 0, 1},
        // so an empty floor above a filled one keeps its place, and a tower with no segments gives
        // an empty list.
        return counts;
    }
};

TEST_F(HelixTowerTest, BadLevelTextBuildsWhatItCanAndTheRoundPlays) {
    const std::string ok = "0,3,0,30,1,False,0,0;";
    struct Case {
        std::string text;
        std::vector<int> floors;
        std::size_t errors;
    };
    const Case cases[] = {
        {"0,3,0,45;", {}, 1},
        {"0,3,0,x,1,False,0,0;" + ok + "|" + ok + "|", {1, 1}, 1},
        {"0,3,0,,1,False,0,0;|1,7,0,0,1,False,0,0;|" + ok + "|", {0, 0, 1}, 2},
        {"|" + ok + "|", {0, 1}, 0},
    };
    startHelix();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::size_t before = vt::Log::errors().size();
        playText(c.text);
        EXPECT_EQ(built(), c.floors);
        EXPECT_EQ(vt::Log::errors().size() - before, c.errors);
        EXPECT_EQ(GameState::state, GameState::State::InGame);
        // The round goes on: the ball bounces or falls, and nothing is stuck.
        driver.step(30);
        EXPECT_NE(GameState::state, GameState::State::Reset);
    }
    // A level missing from the table builds an empty tower, with the look-up's error; a tower with no
    // floors is no round: it does not start (it would be passed at once), with an error saying so.
    GameDate::helixModeCurrentLevel = 101;
    const std::size_t before = vt::Log::errors().size();
    round().Reset();
    EXPECT_NE(GameState::state, GameState::State::InGame);
    EXPECT_TRUE(built().empty());
    EXPECT_EQ(vt::Log::errors().size() - before, 2u);
    driver.step(300);
    EXPECT_NE(GameState::state, GameState::State::PassLevel);
    EXPECT_EQ(GameDate::helixModeCurrentLevel, 101);
}

TEST_F(HelixTowerTest, SavedFloorsReadBackAsTheSameLevelInAnyLocale) {
    startHelix();
    for (const int level : {1, 50, 100}) {
        SCOPED_TRACE(level);
        GameDate::helixModeCurrentLevel = level;
        round().Reset();
        const helix::HelixLevelReading shipped = helix::HelixLevelText::Read(tower()._currentLevelData);
        const std::string saved = tower().SaveData();
        const helix::HelixLevelReading read = helix::HelixLevelText::Read(saved);
        // Sizes are asserted, not just expected, because the loops below index both readings by
        // the shipped one's counts.
        ASSERT_EQ(read.floors.size(), shipped.floors.size());
        for (std::size_t f = 0; f < shipped.floors.size(); ++f) {
            ASSERT_EQ(read.floors[f].size(), shipped.floors[f].size()) << "floor " << f;
            for (std::size_t s = 0; s < shipped.floors[f].size(); ++s) {
                const auto& a = shipped.floors[f][s];
                const auto& b = read.floors[f][s];
                EXPECT_EQ(a.type, b.type);
                EXPECT_EQ(a.typeIndex, b.typeIndex);
                // Angles are compared round the circle: 359.999 against 0.001 differs by 359.998,
                // which the remainder turns into about -0.002.
                EXPECT_NEAR(std::remainder(a.rotation - b.rotation, 360.0f), 0.0f, 0.01f);
                EXPECT_FLOAT_EQ(a.position, b.position);
                EXPECT_FLOAT_EQ(a.scale, b.scale);
                EXPECT_EQ(a.swings, b.swings);
                EXPECT_FLOAT_EQ(a.swingStart, b.swingStart);
                EXPECT_FLOAT_EQ(a.swingEnd, b.swingEnd);
            }
        }
        // Built again from what was saved, under a locale that writes a decimal comma, it saves the same.
        const bool comma = UseCommaLocale() != nullptr;
        playText(saved);
        const std::string again = tower().SaveData();
        // Restored before the next level, whose first save and reading would otherwise run under
        // the comma locale as well.
        UsePlainLocale();
        EXPECT_EQ(again, saved) << (comma ? "with a decimal comma" : "");
    }
}

TEST_F(HelixTowerTest, AFloorWithEmptyFloorsAboveIsSavedWhereItStands) {
    startHelix();
    playText("||0,3,0,30,1,False,0,0;|");
    EXPECT_EQ(built(), (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(tower().SaveData(), "||0,3,0,30,1,False,0,0;|");
}

TEST_F(HelixTowerTest, SegmentMeshesCoverExactlyTheArcsOfTheLevelRules) {
    for (int p = 0; p < 6; ++p) {
        SCOPED_TRACE(p);
        // Shapes 0 to 3 are rings, solid for the full circle less their gap; 4 and 5 are obstacles
        // 0 and 1, measured by their own arc.
        const float span = p < 4 ? 360.0f - HelixSegmentShapes::NormalGap(p) : HelixSegmentShapes::ObstacleArc(p - 4);
        const auto mesh = HelixSceneBuilder::segmentMesh(p);
        ASSERT_NE(mesh, nullptr);
        // Both limits start at the wrong end, so the first vertex off the axis sets them, and a
        // mesh with none fails the check on low.
        float low = 360.0f, high = 0.0f;
        for (const vt::Vertex& v : mesh->vertices()) {
            // A vertex on the axis has no direction; atan2 would call it 0 and could hide an arc
            // that starts later.
            if (std::hypot(v.position.x, v.position.z) < 1e-3f) continue;
            float a = std::atan2(v.position.x, v.position.z) * vt::math::kRad2Deg;
            // Angles past the half turn come back negative, so -90 becomes 270. The small
            // tolerance keeps a rounding error just below 0 from becoming almost 360 and
            // stretching high.
            if (a < -0.01f) a += 360.0f;
            low = std::min(low, a);
            high = std::max(high, a);
        }
        EXPECT_NEAR(low, 0.0f, 0.01f);
        EXPECT_NEAR(high, span, 0.01f);
    }
}

TEST_F(HelixTowerTest, TheBallFallsWhereTheGapIsDrawnWithTheTowerTurned) {
    startHelix();
    // Template 2 turned 100: solid from 100 round to 420 (60), open from 60 to 100.
    playText("|||0,2,0,100,1,False,0,0;|");
    drag(0.35f);  // the tower turns -70
    driver.step(240);
    // The rays use the angle the tower really reached, since the check below allows it to be half
    // a degree off.
    const float turn = tower().CurrentAngle();
    ASSERT_NEAR(turn, -70.0f, 0.5f);
    // Three leading separators put the segment on floor index 3. The ray starts 0.5 above that
    // floor's height and, being 1 long, ends 0.5 below it.
    const float y = HelixLayout::floorHeight(3) + 0.5f;
    for (int local = 0; local < 360; local += 5) {
        SCOPED_TRACE(local);
        // Local angles belong to the tower and the ray needs world ones: at a turn of -70, the gap
        // from 60 to 100 lies from -10 to 30, and local 250 falls at 180, where the ball is
        // skipped.
        const float worldDeg = static_cast<float>(local) + turn;
        if (std::fabs(std::remainder(worldDeg - 180.0f, 360.0f)) < 15.0f) continue;  // the ball is there
        const float world = worldDeg * vt::math::kDeg2Rad;
        vt::RaycastHit hit;
        const bool solid = vt::Physics::Raycast(vt::Vec3{0.85f * std::sin(world), y, 0.85f * std::cos(world)},
                                                vt::Vec3{0.0f, -1.0f, 0.0f}, 1.0f, hit);
        // With steps of 5 degrees, the rays from 65 to 95 must miss. Those at exactly 60 and 100
        // run along the segment's ends, where rounding could decide either way, so they are not
        // judged.
        const bool open = local > 61 && local < 99;
        if (local == 60 || local == 100) continue;
        EXPECT_EQ(solid, !open);
        if (solid) {
            // The tag shows that the ray met a normal segment and not some other collider.
            EXPECT_EQ(hit.gameObject().tag(), "Helix_Normal");
        }
    }
}

}  // namespace
}  // namespace helix_test
