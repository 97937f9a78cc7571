// The level generator's rules, checked on whole batches, and the strict level reader and floor checks.
#include <gtest/gtest.h>

#include <set>

#include "game/helix/HelixLevelAnalysis.h"
#include "game/helix/HelixLevelGenerator.h"
#include "game/helix/HelixLevelText.h"

using namespace helix;

namespace {

// Parses with the strict reader. A bad text is recorded as a failure along with the reader's own
// message, and an empty list comes back so the test can go on. Callers therefore check the size,
// or use at(), before they index a floor.
std::vector<HelixFloorData> Floors(const std::string& text) {
    std::string error;
    auto floors = HelixLevelText::Parse(text, error);
    EXPECT_TRUE(floors.has_value()) << error;
    return floors.value_or(std::vector<HelixFloorData>{});
}

}  // namespace

// The second comparison keeps the first one honest: a generator that ignored its seed would pass
// the equality alone.
TEST(HelixLevelGenerator, TheSameSeedGivesTheSameLevels) {
    EXPECT_EQ(GenerateHelixLevels(7), GenerateHelixLevels(7));
    EXPECT_NE(GenerateHelixLevels(7), GenerateHelixLevels(8));
}

// Hard rules are checked segment by segment, while the random shares are pooled over all three
// batches. 3 seeds x 290 levels x 19 floors gives 16530 floors, enough for chance to stay well
// inside the bounds at the end.
TEST(HelixLevelGenerator, LevelsFollowTheRules) {
    int floorsSeen = 0;
    int obstacleFloors = 0;
    int swinging = 0;
    int obstacles = 0;
    std::set<int> normalTemplates;
    for (const std::uint32_t seed : {1u, 2u, 3u}) {
        const auto levels = GenerateHelixLevels(seed);
        // Sizes are asserted, not just expected, because the lines below index into these lists.
        ASSERT_EQ(levels.size(), 290u);
        for (const std::string& text : levels) {
            const auto floors = Floors(text);
            ASSERT_EQ(floors.size(), 20u);
            // Floor 0: one normal segment of template 3, turned -60 to 139.
            ASSERT_EQ(floors[0].size(), 1u);
            EXPECT_EQ(floors[0][0].type, 0);
            EXPECT_EQ(floors[0][0].typeIndex, 3);
            EXPECT_GE(floors[0][0].rotation, -60.0f);
            EXPECT_LE(floors[0][0].rotation, 139.0f);
            // Starts at 1: floor 0 has its own rule above and would pull down the share of floors
            // with obstacles.
            for (std::size_t f = 1; f < floors.size(); ++f) {
                const HelixFloorData& floor = floors[f];
                ++floorsSeen;
                ASSERT_GE(floor.size(), 1u);
                ASSERT_LE(floor.size(), 3u);  // the ring and at most two obstacles
                EXPECT_EQ(floor[0].type, 0);
                normalTemplates.insert(floor[0].typeIndex);
                EXPECT_GE(floor[0].rotation, -360.0f);
                EXPECT_LE(floor[0].rotation, 359.0f);
                EXPECT_FALSE(floor[0].swings);
                // Adds one for a floor with obstacles whether it holds one or two; `obstacles`
                // below counts each of them. The two totals give the average per such floor.
                obstacleFloors += floor.size() > 1;
                for (std::size_t s = 1; s < floor.size(); ++s) {
                    const HelixSegmentData& o = floor[s];
                    ++obstacles;
                    swinging += o.swings;
                    EXPECT_EQ(o.type, 1);
                    // Template 1 lies flat; template 0 stands 0.24 up, 0.85 high.
                    EXPECT_EQ(o.position, o.typeIndex == 1 ? 0.0f : 0.24f);
                    // Compared exactly, so the reader has to arrive at the very float the literal
                    // gives.
                    EXPECT_EQ(o.scale, o.typeIndex == 1 ? 1.0f : 0.85f);
                    // The swing's ends may be written in either order, hence min and max. This
                    // holds for obstacles that stand still too: their rotation must also lie
                    // between their two written ends.
                    EXPECT_GE(o.rotation, std::min(o.swingStart, o.swingEnd));
                    EXPECT_LE(o.rotation, std::max(o.swingStart, o.swingEnd));
                    EXPECT_GE(std::min(o.swingStart, o.swingEnd), -360.0f);
                    EXPECT_LE(std::max(o.swingStart, o.swingEnd), 359.0f);
                }
            }
        }
    }
    // Set equality works both ways: each of the four templates turned up at least once, and no
    // other did.
    EXPECT_EQ(normalTemplates, (std::set<int>{0, 1, 2, 3}));
    // About one floor in ten has obstacles, nine in ten of those one; three in ten swing.
    const double floorShare = static_cast<double>(obstacleFloors) / floorsSeen;
    EXPECT_GT(floorShare, 0.08);
    EXPECT_LT(floorShare, 0.12);
    // Nine floors with one obstacle and one with two make 11 obstacles on 10 floors, an average of
    // 1.1, the middle of these bounds.
    EXPECT_GT(static_cast<double>(obstacles) / obstacleFloors, 1.05);
    EXPECT_LT(static_cast<double>(obstacles) / obstacleFloors, 1.15);
    EXPECT_GT(static_cast<double>(swinging) / obstacles, 0.25);
    EXPECT_LT(static_cast<double>(swinging) / obstacles, 0.35);
}

// The fields run type, template, position, rotation, scale, swings, swing start, swing end. The
// second floor's obstacle has a different value in nearly every field, so two swapped fields would
// show.
TEST(HelixLevelText, ReadsTheTwoFloorExample) {
    const auto floors = Floors("0,3,0,45,1,False,0,0;|0,1,0,-200,1,False,0,0;1,0,0.24,10,0.85,True,-90,120;|");
    ASSERT_EQ(floors.size(), 2u);
    ASSERT_EQ(floors[1].size(), 2u);
    const HelixSegmentData& o = floors[1][1];
    EXPECT_EQ(o.type, 1);
    EXPECT_EQ(o.typeIndex, 0);
    EXPECT_FLOAT_EQ(o.position, 0.24f);
    EXPECT_FLOAT_EQ(o.rotation, 10.0f);
    EXPECT_FLOAT_EQ(o.scale, 0.85f);
    EXPECT_TRUE(o.swings);
    EXPECT_FLOAT_EQ(o.swingStart, -90.0f);
    EXPECT_FLOAT_EQ(o.swingEnd, 120.0f);
}

// Each text breaks one rule, and only a telling part of the message is looked for, so the wording
// around it can change without breaking the test.
TEST(HelixLevelText, NamesTheFirstFault) {
    const std::pair<const char*, const char*> cases[] = {
        {"0,3,0,45,1,False,0,0;", "after the last \"|\""},
        {"0,3,0,45,1,False,0,0|", "every segment ends with \";\""},
        {"|", "a floor has at least one"},
        {"0,3,0,45,1,False,0;|", "7 fields, not 8"},
        {"0,4,0,45,1,False,0,0;|", "no template 4"},
        {"1,2,0,45,1,False,0,0;|", "no template 2"},
        {"0,3,0,4x5,1,False,0,0;|", "not a decimal number"},
        {"0,3,0,45,1,true,0,0;|", "\"true\", not True or False"},
    };
    for (const auto& [text, fault] : cases) {
        std::string error;
        EXPECT_FALSE(HelixLevelText::Parse(text, error).has_value()) << text;
        EXPECT_NE(error.find(fault), std::string::npos) << text << ": " << error;
    }
    // Every floor here is valid by itself, so only their number can be at fault.
    std::string tooTall;
    for (int f = 0; f < 22; ++f) tooTall += "0,3,0,0,1,False,0,0;|";
    std::string error;
    EXPECT_FALSE(HelixLevelText::Parse(tooTall, error).has_value());
    EXPECT_NE(error.find("22 floors"), std::string::npos);
}

// freeRun is the longest unbroken free stretch, not the sum of free degrees. The flat obstacle
// covers 40 degrees: at 310 it takes 310-350 out of the 300-360 gap and leaves two runs of 10,
// which the ball cannot use although together they make 20. At 320 the same 20 degrees lie in one
// piece and it passes.
TEST(HelixLevelAnalysis, AFloorIsPassableWhileTheBallFitsThroughItsGap) {
    struct Case {
        const char* floor;
        bool passable;
        float freeRun;
    };
    const Case cases[] = {
        {"0,3,0,0,1,False,0,0;", true, 60.0f},                           // the whole gap of template 3
        {"0,2,0,90,1,False,0,0;", true, 40.0f},                          // template 2 turned: gap 50 to 90
        {"0,3,0,0,1,False,0,0;1,1,0,320,1,False,0,0;", true, 20.0f},     // 300-320 free beside the red stretch
        {"0,3,0,0,1,False,0,0;1,1,0,310,1,False,0,0;", false, 10.0f},    // two 10-degree slivers
        {"0,3,0,0,1,False,0,0;1,0,0.24,0,0.85,True,0,100;", true, 60.0f}, // swings far from the gap
        {"0,3,0,0,1,False,0,0;1,0,0.24,0,0.85,True,-20,100;", true, 40.0f}, // reaches back to 340: 300-340 free
        {"0,3,0,0,1,False,0,0;1,0,0.24,250,0.85,True,250,-20;", false, 0.0f}, // swings 250-340: its 30 degrees sweep the gap
        {"0,0,0,0,1,False,0,0;0,0,0,180,1,False,0,0;", false, 0.0f},     // two rings close each other's gap
    };
    for (const Case& c : cases) {
        // The cases leave out the closing "|", without which the strict reader refuses the text.
        const auto floors = Floors(std::string(c.floor) + "|");
        const HelixFloorReport r = HelixLevelAnalysis::AnalyseFloor(floors.at(0));
        EXPECT_EQ(r.passable, c.passable) << c.floor;
        // The run may be off by up to one degree, while the verdict above must match exactly.
        EXPECT_NEAR(r.freeRunDeg, c.freeRun, 1.0f) << c.floor;
    }
}

// Only the order of the ratings is checked, so the weights can be tuned freely. The still and the
// swinging obstacle share template and rotation; what sets them apart is the swing.
TEST(HelixLevelAnalysis, ObstaclesRateHigherThanAnEmptyFloor) {
    const auto plain = Floors("0,3,0,0,1,False,0,0;|");
    const auto still = Floors("0,3,0,0,1,False,0,0;1,1,0,100,1,False,0,0;|");
    const auto swinging = Floors("0,3,0,0,1,False,0,0;1,1,0,100,1,True,60,140;|");
    EXPECT_LT(HelixLevelAnalysis::Rating(plain), HelixLevelAnalysis::Rating(still));
    EXPECT_LT(HelixLevelAnalysis::Rating(still), HelixLevelAnalysis::Rating(swinging));
}
