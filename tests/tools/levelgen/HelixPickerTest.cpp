// The helix levels are picked by how often a person passed each candidate: the picker's rules, the
// candidates' rounds file it reads, and the measured curve of the shipped levels.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "tools/levelgen/HelixLevelPicker.h"
#include "tools/tablec/RuleReport.h"
#include "tools/tablec/TsvTable.h"

namespace {

using Candidate = HelixLevelPicker::Candidate;

TsvTable ReadTable(const std::string& path) {
    std::ifstream in(std::string(VANTREL_SOURCE_DIR) + "/" + path, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    RuleReport report(path);
    TsvTable table = TsvTable::Parse(text, report);
    EXPECT_TRUE(report.Ok()) << report.Text();
    return table;
}

// Candidates with every pass rate from 0 to 30 of 30, with and without obstacles, some with a round
// that gave no result, some the exact bot lost once.
std::vector<Candidate> Measured() {
    std::vector<Candidate> out;
    for (int i = 0; i < 400; ++i) {
        Candidate c;
        c.seed = 1;
        c.draw = i;
        c.obstacles = i % 5 == 0 ? 0 : 1 + i % 4;
        c.rating = 1.0 + (i % 37) * 0.3;
        c.played = i % 23 == 0 ? 29 : 30;
        c.passed = (i * 7) % 31 > c.played ? c.played : (i * 7) % 31;
        c.exactPlayed = 3;
        c.exactPassed = i % 11 == 0 ? 2 : 3;
        out.push_back(c);
    }
    return out;
}

TEST(HelixPicker, KeepsTheRulesOfAPlayableTable) {
    const std::vector<Candidate> picked = HelixLevelPicker::Pick(Measured());
    ASSERT_EQ(picked.size(), static_cast<std::size_t>(HelixLevelPicker::kLevels));
    EXPECT_EQ(picked[0].obstacles, 0) << "the first level teaches the drop alone";
    for (std::size_t level = 0; level < picked.size(); ++level) {
        const Candidate& c = picked[level];
        SCOPED_TRACE("level " + std::to_string(level + 1));
        EXPECT_GT(c.passed, 0) << "a level no round passed";
        EXPECT_EQ(c.played, 30) << "a level with a round that gave no result";
        EXPECT_EQ(c.exactPassed, 3) << "a level the exact bot did not always pass";
        if (static_cast<int>(level) + 1 >= HelixLevelPicker::kFirstLevelToLose) {
            EXPECT_GT(c.obstacles, 0);
        }
        if (level > 1 && picked[level - 1].obstacles > 0) {
            EXPECT_LE(c.rate(), picked[level - 1].rate()) << "levels ship from the most often passed";
        }
    }
    // The rate aimed at is met to within a couple of rounds where candidates allow.
    EXPECT_NEAR(picked[9].rate(), HelixLevelPicker::AimedPassRate(10), 0.07);
    EXPECT_NEAR(picked[99].rate(), HelixLevelPicker::AimedPassRate(100), 0.07);
}

TEST(HelixPicker, RefusesTooFewCandidates) {
    std::vector<Candidate> few = Measured();
    few.resize(60);
    EXPECT_THROW(HelixLevelPicker::Pick(few), std::logic_error);
}

TEST(HelixPicker, ReadsOnlyARoundsFileThatNamesItsCandidates) {
    std::vector<Candidate> candidates = Measured();
    const struct {
        const char* text;
        const char* fault;  // empty: read
    } cases[] = {
        {"seed\tdraw\tpassed\tplayed\texact_passed\texact_played\ni\ti\ti\ti\ti\ti\n1\t3\t12\t30\t2\t3\n", ""},
        {"seed\tdraw\tpassed\tplayed\ni\ti\ti\ti\n1\t3\t12\t30\n", "not a table of candidates' rounds"},
        {"seed\tdraw\tpassed\tplayed\texact_passed\texact_played\ni\ti\ti\ti\ti\ti\n1\t999\t12\t30\t3\t3\n",
         "no passable candidate is seed 1 draw 999"},
        {"seed\tdraw\tpassed\tplayed\texact_passed\texact_played\ni\ti\ti\ti\ti\ti\n1\t3\t31\t30\t3\t3\n",
         "more rounds passed than played"},
        {"seed\tdraw\tpassed\tplayed\texact_passed\texact_played\ni\ti\ti\ti\ti\ti\n1\t3\t12\t30\t4\t3\n",
         "more rounds passed than played"},
        {"seed\tdraw\tpassed\tplayed\texact_passed\texact_played\ni\ti\ti\ti\ti\ti\n1\t3\t-1\t30\t3\t3\n",
         "\"-1\" is not a whole number"},
    };
    for (const auto& c : cases) {
        RuleReport report("rates");
        const TsvTable table = TsvTable::Parse(c.text, report);
        std::string error;
        const bool read = HelixLevelPicker::ReadRates(table, candidates, error);
        EXPECT_EQ(read, std::string(c.fault).empty()) << c.text;
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
    }
    EXPECT_EQ(candidates[3].passed, 12);
    EXPECT_EQ(candidates[3].exactPassed, 2);
}

// The shipped levels as the human bot played them (levelgen helix-play --out): the first ten passed
// nearly always, each block of ten less often than the one before, the last ten at most about one
// round in three, and every level passed by some round.
TEST(HelixPicker, TheShippedLevelsFallSmoothlyByPlay) {
    const TsvTable curve = ReadTable("tools/levelgen/HelixPassRates.tsv");
    ASSERT_EQ(curve.rows().size(), static_cast<std::size_t>(HelixLevelPicker::kLevels));
    double previous = 1.01;
    for (int block = 0; block < HelixLevelPicker::kLevels / HelixLevelPicker::kBlock; ++block) {
        int passed = 0, played = 0;
        for (int l = block * HelixLevelPicker::kBlock; l < (block + 1) * HelixLevelPicker::kBlock; ++l) {
            const auto& cells = curve.rows()[static_cast<std::size_t>(l)].cells;
            EXPECT_EQ(std::stoi(cells[0]), l);
            EXPECT_GT(std::stoi(cells[1]), 0) << "level " << l + 1 << " was never passed";
            passed += std::stoi(cells[1]);
            played += std::stoi(cells[2]);
        }
        const double rate = static_cast<double>(passed) / played;
        SCOPED_TRACE("levels " + std::to_string(block * 10 + 1) + "-" + std::to_string(block * 10 + 10));
        EXPECT_LT(rate, previous);
        if (block == 0) {
            EXPECT_GE(rate, 0.85);
        }
        if (block == 9) {
            EXPECT_LE(rate, 0.35);
        }
        previous = rate;
    }
}

}  // namespace
