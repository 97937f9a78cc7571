// The generated tables in content/ are exactly what levelgen makes, so they can be made again.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tools/levelgen/CrazyLevelDesigner.h"
#include "tools/levelgen/HelixLevelPicker.h"

namespace {

std::string ReadSource(const std::string& name) {
    std::ifstream in(std::string(VANTREL_SOURCE_DIR) + "/content/tables/" + name + ".tsv", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(Levelgen, TheShippedHelixLevelsAreTheGeneratorsFromTheFixedSeeds) {
    EXPECT_EQ(HelixLevelPicker::MakeTable().ToText(), ReadSource("P_HelixMode"))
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
        EXPECT_NEAR(levels[n].difficulty, CrazyLevelDesigner::TargetDifficulty(static_cast<int>(n)), 0.06) << n;
    }
}

TEST(Levelgen, HelixLevelsComeFromEnoughPassableCandidates) {
    const auto candidates = HelixLevelPicker::PassableCandidates();
    EXPECT_GE(candidates.size(), 2u * HelixLevelPicker::kLevels);
    for (std::size_t i = 1; i < candidates.size(); ++i) EXPECT_LE(candidates[i - 1].rating, candidates[i].rating);
}
