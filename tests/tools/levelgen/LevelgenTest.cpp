// The generated tables in content/ are exactly what levelgen makes, so they can be made again.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tools/levelgen/CrazyLevelDesigner.h"
#include "tools/levelgen/HelixLevelPicker.h"
#include "tools/tablec/CrazyLevelModel.h"
#include "tools/tablec/RuleReport.h"
#include "tools/tablec/TsvTable.h"

namespace {

// Binary mode keeps the line endings as stored, so the text comparisons below are byte for byte. A
// file that can't be opened gives an empty string rather than an error.
std::string ReadSource(const std::string& name) {
    std::ifstream in(std::string(VANTREL_SOURCE_DIR) + "/content/tables/" + name + ".tsv", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(Levelgen, TheShippedHelixLevelsAreTheGeneratorsFromTheFixedSeeds) {
    EXPECT_EQ(HelixLevelPicker::MakeTable(std::string(VANTREL_SOURCE_DIR) + "/tools/levelgen/HelixCandidateRates.tsv").ToText(),
              ReadSource("P_HelixMode"))
        << "regenerate with: levelgen helix content/tables/P_HelixMode.tsv";
}

TEST(Levelgen, TheShippedCrazyLevelsAreTheDesignersOutput) {
    EXPECT_EQ(CrazyLevelDesigner::MakeTable().ToText(), ReadSource("P_CrazyMode"))
        << "regenerate with: levelgen crazy content/tables/P_CrazyMode.tsv";
}

TEST(Levelgen, CrazyLevelsFollowThePaceCurve) {
    const auto levels = CrazyLevelDesigner::Design();
    ASSERT_EQ(levels.size(), 255u);
    for (std::size_t n = 0; n < levels.size(); ++n) {
        // The curve is asked by zero-based index, 0 to 254, and a level may miss it by 0.06 either
        // way.
        EXPECT_NEAR(levels[n].difficulty, CrazyLevelDesigner::TargetDifficulty(static_cast<int>(n)), 0.06) << n;
    }
}

TEST(Levelgen, HelixLevelsComeFromEnoughPassableCandidates) {
    const auto candidates = HelixLevelPicker::PassableCandidates();
    EXPECT_GE(candidates.size(), 2u * HelixLevelPicker::kLevels);
    // Ratings must not fall along the list; equal neighbours pass.
    for (std::size_t i = 1; i < candidates.size(); ++i) EXPECT_LE(candidates[i - 1].rating, candidates[i].rating);
}

// What the shipped crazy levels ask, read from the committed table: no target is met by the others,
// score targets grow without leaps, and the chance to pass falls from chapter to chapter.
TEST(Levelgen, TheShippedCrazyLevelsAskEachTargetForItsOwnSake) {
    RuleReport parse("P_CrazyMode.tsv");
    const TsvTable table = TsvTable::Parse(ReadSource("P_CrazyMode"), parse);
    ASSERT_TRUE(parse.Ok()) << parse.Text();
    ASSERT_EQ(table.rows().size(), 255u);
    // Score of the latest level that had a score target. Levels without one leave it alone, so the
    // leap check reaches across them.
    int lastScore = -1;
    // No average of pass rates can reach 2.0, so the first chapter always passes its comparison.
    double chapterPass = 0.0, lastChapterPass = 2.0;
    for (std::size_t n = 0; n < table.rows().size(); ++n) {
        const auto& cells = table.rows()[n].cells;
        // Cell 0 is not a target. In the others -1 means the target is unused, and std::stoi
        // throws on an empty cell.
        const CrazyTargets t{std::stoi(cells[1]), std::stoi(cells[2]), std::stoi(cells[3]), std::stoi(cells[4]),
                             std::stoi(cells[5])};
        SCOPED_TRACE("level " + std::to_string(n) + ": " + t.Describe());
        if (t.score != -1) {
            EXPECT_GT(t.score, CrazyLevelModel::LeastScore(t)) << "the other targets score this much on their own";
            if (lastScore > 0) {
                // Larger over smaller limits drops as well as rises: after 160 a score of 280
                // passes and 281 fails; after 170, 98 passes and 97 fails.
                EXPECT_LE(std::max(t.score, lastScore), 1.75 * std::min(t.score, lastScore)) << "after " << lastScore;
            }
            lastScore = t.score;
        }
        if (t.combo != -1 && (t.bonus != -1 || t.tickets != -1 || t.extraBall != -1)) {
            EXPECT_GE(t.combo, 2) << "a flashing hole keeps the combo, so a combo of 1 comes free";
        }
        // Adding each rate already divided by the chapter length leaves the chapter's mean once
        // its last level is in.
        chapterPass += CrazyLevelModel::PassRate(t) / CrazyLevelDesigner::kChapterLength;
        // Only a full chapter is compared, at its last level.
        if ((n + 1) % CrazyLevelDesigner::kChapterLength == 0) {
            EXPECT_LT(chapterPass, lastChapterPass) << "each chapter is harder to pass than the one before";
            lastChapterPass = chapterPass;
            chapterPass = 0.0;
        }
    }
}
