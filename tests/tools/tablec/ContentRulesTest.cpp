// The design rules tablec holds the three game tables to, each shown failing on a small change to a
// sound table.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "tools/tablec/ContentRules.h"
#include "tools/tablec/CrazyLevelModel.h"
#include "tools/tablec/TableCompiler.h"
#include "tools/tablec/TsvTable.h"

namespace {

std::string ReadSource(const std::string& name) {
    std::ifstream in(std::string(VANTREL_SOURCE_DIR) + "/content/tables/" + name + ".tsv", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The shipped table `name` with cell (record, column) replaced; the faults tablec reports.
std::string FaultsWith(const std::string& name, int record, const std::string& column, const std::string& value) {
    RuleReport parse("x");
    const TsvTable shipped = TsvTable::Parse(ReadSource(name), parse);
    TsvTable table(shipped.names(), shipped.types());
    const auto c = static_cast<std::size_t>(
        std::find(shipped.names().begin(), shipped.names().end(), column) - shipped.names().begin());
    for (std::size_t r = 0; r < shipped.rows().size(); ++r) {
        std::vector<std::string> cells = shipped.rows()[r].cells;
        if (static_cast<int>(r) == record) cells.at(c) = value;
        table.AddRow(std::move(cells));
    }
    RuleReport report(name + ".tsv");
    const auto bytes = TableCompiler::Compile(table, report);
    if (report.Ok()) ContentRules::Check(name, table, bytes, report);
    return report.Text();
}

void ExpectFault(const std::string& name, int record, const std::string& column, const std::string& value,
                 const std::string& fault) {
    const std::string faults = FaultsWith(name, record, column, value);
    EXPECT_NE(faults.find(fault), std::string::npos) << name << " " << column << "=" << value << "\n" << faults;
}

}  // namespace

TEST(ContentRules, ShippedTablesAreSound) {
    for (const char* name : {"P_CrazyMode", "P_HelixMode", "P_LanguageInfo"}) {
        EXPECT_EQ(FaultsWith(name, -1, "pid", ""), "") << name;
    }
}

TEST(ContentRules, CrazyLevels) {
    // Levels 0-2 are score 160, 170 and 170, combo 2, one ticket hole.
    ExpectFault("P_CrazyMode", 0, "targetBonus", "2", "4 targets in use; every level has exactly three");
    ExpectFault("P_CrazyMode", 0, "targetScore", "-1", "2 targets in use");
    ExpectFault("P_CrazyMode", 0, "targetScore", "0", "a target in use is above 0");
    ExpectFault("P_CrazyMode", 254, "targeCombo", "10", "cannot all be met within 9 balls");
    ExpectFault("P_CrazyMode", 0, "targetScore", "500", "the first 10 levels stay at or below");
    ExpectFault("P_CrazyMode", 100, "targetTickets", "5", "difficulty jumps from");
    ExpectFault("P_CrazyMode", 3, "Document", "", "level 4 (pid 3): no note naming the level's idea");
    // Level 15 is score 190, one ticket hole, one extra ball: the two flashing holes score 60 on their
    // own. Level 100 asks for a multiplier of x2, a combo of 2 and two ticket holes.
    ExpectFault("P_CrazyMode", 15, "targetScore", "60", "a score of 60 is met by its other targets, which score at least 60");
    ExpectFault("P_CrazyMode", 100, "targeCombo", "1", "a combo of 1 is met by its other targets");
    ExpectFault("P_CrazyMode", 1, "targetScore", "400", "level 2 (pid 1): a score of 400 after 160 at level 1 (pid 0)");
    ExpectFault("P_CrazyMode", 2, "targetScore", "50", "a score of 50 after 170 at level 2 (pid 1)");
    ExpectFault("P_CrazyMode", 7, "pid", "300", "levels run 0 to 254 in order");
    ExpectFault("P_CrazyMode", 7, "pid", "6", "pid 6 appears again in record 7");
    // The extremes of a 32-bit cell are refused, not summed into a wrapped count or a crash.
    ExpectFault("P_CrazyMode", 0, "targetBonus", "-2147483648", "a target of -2147483648; a target in use is above 0");
    ExpectFault("P_CrazyMode", 0, "targetTickets", "2147483647", "2147483647 ticket holes cannot all be met within 9 balls");
    ExpectFault("P_CrazyMode", 0, "targetScore", "2147483647", "cannot all be met within 9 balls");
}

TEST(ContentRules, HelixLevels) {
    ExpectFault("P_HelixMode", 5, "levelData", "0,3,0,0,1,False,0,0;|", "1 floors; a level has 20");
    ExpectFault("P_HelixMode", 5, "levelData", "0,3,0,0,1,False,0,0", "the text after the last \"|\" is not empty");
    ExpectFault("P_HelixMode", 5, "levelData", "2,0,0,0,1,False,0,0;|", "the type is not 0 (normal) or 1 (obstacle)");
    ExpectFault("P_HelixMode", 5, "levelData", "0,3,0,0,1,false,0,0;|", "the swing field is \"false\"");
    // A red stretch turned over the whole gap of template 3 (open from 300 to 360 when turned by 0)...
    std::string blocked;
    for (int f = 0; f < 20; ++f) blocked += f == 4 ? "0,3,0,0,1,False,0,0;1,1,0,310,1,False,0,0;|" : "0,3,0,0,1,False,0,0;|";
    ExpectFault("P_HelixMode", 50, "levelData", blocked, "floor 4 cannot be passed");
    // ...and one that swings across it.
    std::string swept;
    for (int f = 0; f < 20; ++f) swept += f == 7 ? "0,3,0,0,1,False,0,0;1,0,0.24,100,0.85,True,100,200;|" : "0,3,0,0,1,False,0,0;|";
    EXPECT_EQ(FaultsWith("P_HelixMode", 50, "levelData", swept).find("cannot be passed"), std::string::npos);
    std::string sweptOver;
    for (int f = 0; f < 20; ++f)
        sweptOver += f == 7 ? "0,3,0,0,1,False,0,0;1,0,0.24,200,0.85,True,200,-10;|" : "0,3,0,0,1,False,0,0;|";
    ExpectFault("P_HelixMode", 50, "levelData", sweptOver, "floor 7 cannot be passed");
    std::string first = "0,3,0,0,1,False,0,0;|0,3,0,0,1,False,0,0;1,1,0,100,1,False,0,0;|";
    for (int f = 2; f < 20; ++f) first += "0,3,0,0,1,False,0,0;|";
    ExpectFault("P_HelixMode", 0, "levelData", first, "the first level has obstacles");
    ExpectFault("P_HelixMode", 99, "levelData", "0,3,0,0,1,False,0,0;|0,3,0,0,1,False,0,0;|0,3,0,0,1,False,0,0;|",
                "3 floors");
    // Two rings turned to cover each other's gaps leave none.
    std::string closed;
    for (int f = 0; f < 20; ++f) closed += f == 9 ? "0,3,0,0,1,False,0,0;0,3,0,180,1,False,0,0;|" : "0,3,0,0,1,False,0,0;|";
    ExpectFault("P_HelixMode", 30, "levelData", closed, "floor 9 has no gap to fall through");
    // A level without obstacles cannot be lost: only the first five may be so.
    std::string plain;
    for (int f = 0; f < 20; ++f) plain += "0,3,0,0,1,False,0,0;|";
    ExpectFault("P_HelixMode", 5, "levelData", plain, "level 6 (pid 5): no obstacle, so it cannot be lost");
    ExpectFault("P_HelixMode", 99, "levelData", plain, "level 100 (pid 99): no obstacle");
    EXPECT_EQ(FaultsWith("P_HelixMode", 4, "levelData", plain).find("no obstacle"), std::string::npos);
}

TEST(ContentRules, InfoTable) {
    ExpectFault("P_LanguageInfo", 3, "BuyItemTickets", "5000", "ticket pack 3: 5000 tickets, not more than pack 2's 6000");
    ExpectFault("P_LanguageInfo", 3, "BuyItemTickets", "6100", "no better than pack 2's");
    ExpectFault("P_LanguageInfo", 2, "ChoujiangItemRewardCount", "0", "wheel item 2: pays nothing");
    ExpectFault("P_LanguageInfo", 7, "ChoujiangItemPersent", "0.2505", "is not a whole number of 1/1000");
    ExpectFault("P_LanguageInfo", 30, "ChoujiangItemPersentBallAndScene", "0.05", "a dearer skin is rarer");
    ExpectFault("P_LanguageInfo", 8, "ChoujiangItemPersentBallAndScene", "0.021", "skins of one price equally rare");
    ExpectFault("P_LanguageInfo", 0, "SceneBuff", "1", "scene skin 0: bonus 1; the free skin gives none");
    ExpectFault("P_LanguageInfo", 6, "SceneBuff", "1", "is above that of the dearer");
    ExpectFault("P_LanguageInfo", 20, "BallBuff", "0", "a bought skin gives above 0");
    ExpectFault("P_LanguageInfo", 40, "LevelToActive", "100", "not after the gift before it");
    ExpectFault("P_LanguageInfo", 81, "LevelToActive", "256", "outside 1-255");
    ExpectFault("P_LanguageInfo", 12, "LotteryReward", "0", "gift 12: gives no lottery chance");
    ExpectFault("P_LanguageInfo", 24, "valueE", "", "row 24: no English caption");
}

TEST(CrazyLevelModel, EasiestPlans) {
    struct Case {
        CrazyTargets targets;
        double effort;  // of the easiest plan; negative: cannot be met
    };
    const Case cases[] = {
        {{70, -1, 2, 1, -1}, 1.0 + 0.8 * 0.4},       // a ticket hole (30), then 40 of a 100-point hole
        {{-1, 3, 2, -1, 1}, 3.0},                    // two multiplier hits and an extra ball: the combo comes free
        {{-1, -1, 9, 4, 3}, 7.0 + 2 * 0.4},          // seven flashing holes and two more to keep the combo
        {{-1, -1, 10, 1, 1}, -1},                    // a combo of 10 needs 10 balls
        {{-1, 6, -1, 3, 2}, -1},                     // 5 + 3 + 2 flashing holes
        {{2670, 5, 8, -1, -1}, 4.0 + 5 * 0.8 * 0.9}, // 4 multiplier hits (420 points), 5 holes at x5 of 2250 more
        {{3010, 2, 8, -1, -1}, -1},                  // beyond the best 9 balls can score (3000)
        // Values no level asks, as a damaged table may hold them: none may wrap a count.
        {{-1, -1, 2, 2147483647, 2147483647}, -1},
        {{-1, -1, 2, 1073741824, 1073741824}, -1},
        {{2147483647, -1, 2, 1, -1}, -1},
        {{-1, -1, 2147483647, 1, 1}, -1},
        {{-1, -2147483647 - 1, 2, 1, -1}, 1.0 + 0.4},  // a multiplier below x1 asks for no hit
        {{-2147483647 - 1, -1, 2, 1, -1}, 1.0 + 0.4},  // nor a score below 0 for any points
    };
    for (const Case& c : cases) {
        const auto plan = CrazyLevelModel::EasiestPlan(c.targets);
        if (c.effort < 0) {
            EXPECT_FALSE(plan.has_value()) << c.targets.Describe();
            EXPECT_GT(CrazyLevelModel::Difficulty(c.targets), 1.0);
            continue;
        }
        ASSERT_TRUE(plan.has_value()) << c.targets.Describe();
        EXPECT_NEAR(plan->effort, c.effort, 1e-9) << c.targets.Describe();
        EXPECT_LE(plan->Launches(), 9);
        EXPECT_GE(plan->score, c.targets.score);
    }
}

TEST(CrazyLevelModel, LeastScoreOfTheOtherTargets) {
    struct Case {
        CrazyTargets targets;
        int least;
    };
    const Case cases[] = {
        {{-1, -1, -1, -1, -1}, 0},
        {{500, -1, -1, -1, -1}, 0},     // the score's own target never counts
        {{-1, -1, 5, 1, -1}, 150},     // a ticket hole and four more balls for the combo, all in the 30
        {{-1, 3, 2, -1, 1}, 180},      // the extra ball at x1 (30), then x2 (60) and x3 (90): the combo comes free
        {{-1, 2, 4, 1, 1}, 150},       // two flashing holes and one more ball at x1, then the x2 hit
        {{-1, -1, 2, 2, 3}, 150},      // five flashing holes
        {{-1, -2147483647 - 1, 2, -2147483647 - 1, -2147483647 - 1}, 60},  // targets below 1 ask for no hit
        {{-1, 2147483647, -1, 2147483647, -1}, 2147483647},                // beyond any round: the most an int holds
    };
    for (const Case& c : cases) EXPECT_EQ(CrazyLevelModel::LeastScore(c.targets), c.least) << c.targets.Describe();
}

// Each target a level adds, or raises, makes it harder to pass; the score counts less at a higher
// multiplier target.
TEST(CrazyLevelModel, PassRatesFallWithEveryTargetRaised) {
    const CrazyTargets base{200, 2, 3, -1, -1};
    const double p = CrazyLevelModel::PassRate(base);
    EXPECT_GT(p, 0.0);
    EXPECT_LT(p, 1.0);
    EXPECT_LT(CrazyLevelModel::PassRate({300, 2, 3, -1, -1}), p);
    EXPECT_LT(CrazyLevelModel::PassRate({200, 3, 3, -1, -1}), p);
    EXPECT_LT(CrazyLevelModel::PassRate({200, 2, 4, -1, -1}), p);
    EXPECT_NEAR(CrazyLevelModel::FailureRate(base), 1.0 - p, 1e-12);
    const CrazyTargets tickets{-1, -1, 2, 1, 1};
    EXPECT_LT(CrazyLevelModel::PassRate({-1, -1, 2, 2, 1}), CrazyLevelModel::PassRate(tickets));
    EXPECT_LT(CrazyLevelModel::PassRate({-1, -1, 2, 1, 2}), CrazyLevelModel::PassRate(tickets));
}
