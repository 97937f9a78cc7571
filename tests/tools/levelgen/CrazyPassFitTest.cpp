// Refitting the crazy levels' pass-rate model by play: the sets levelgen sample draws and the table
// it plays them from, the rounds file, and levelgen fit's maximum-likelihood fit.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>

#include "game/data/CrazyModeDataManager.h"
#include "tools/levelgen/CrazyLevelDesigner.h"
#include "tools/levelgen/CrazyPassFit.h"
#include "tools/levelgen/CrazyRoundFile.h"
#include "tools/levelgen/CrazySetSampler.h"
#include "tools/tablec/RuleReport.h"
#include "tools/tablec/TableCompiler.h"
#include "tests/tools/levelgen/LevelgenRun.h"

namespace {

namespace fs = std::filesystem;
using levelgen_run::FreshDir;
using levelgen_run::Levelgen;
using levelgen_run::Ran;
using Round = CrazyRoundFile::Round;

// Rounds played on `sets` by a player that passes as `model` says, `perSet` rounds a set.
std::vector<Round> Synthetic(const CrazyPassFit::Constants& model, const std::vector<CrazyTargets>& sets, int perSet,
                             unsigned seed) {
    // The generator is seeded by the caller and its output is fixed by the C++ standard, so the
    // same model, sets and seed give the same rounds in every run.
    std::mt19937_64 random(seed);
    std::vector<Round> rounds;
    for (const CrazyTargets& t : sets) {
        for (int s = 0; s < perSet; ++s) {
            // The top 53 bits of the draw, scaled by 2^-53, give a value in [0, 1) that a double
            // holds exactly. A pass rate of 0 therefore never passes and a rate of 1 always does.
            const double u = static_cast<double>(random() >> 11) * 0x1.0p-53;
            // The running count serves as the round's seed, so seeds are 0, 1, 2 and on without
            // repeats. The round score stays 0 because nothing was played.
            rounds.push_back({t, static_cast<unsigned>(rounds.size()), u < model.PassRate(t), 0});
        }
    }
    return rounds;
}

// A player unlike the model now: every constant moved.
CrazyPassFit::Constants KnownPlayer() {
    CrazyPassFit::Constants known = CrazyPassFit::Constants::Current();
    for (int j = 0; j < CrazyPassFit::kSets; ++j) {
        // (j % 3) - 1 cycles through -1, 0 and 1: set 0 loses 0.3, set 1 keeps its odds, set 2
        // gains 0.3, and so on. Uneven shifts cannot be matched by moving all the odds together.
        known.odds[static_cast<std::size_t>(j)] += 0.3 * ((j % 3) - 1);
        // Only a set that asks for a score has a weight on points. The weight grows with the set's
        // index, 0.3 + 0.1 * j, so weights swapped between distant sets would show.
        if (CrazyLevelModel::kPassOdds[j].score) known.per100Points[static_cast<std::size_t>(j)] = 0.3 + 0.1 * j;
        if (CrazyLevelModel::kPassOdds[j].combo) known.perCombo[static_cast<std::size_t>(j)] = 1.2 + 0.1 * (j % 4);
    }
    known.freePoints = 100;
    known.multiplierStep = 0.9;
    known.combo = 1.4;
    known.ticketHole = 1.0;
    known.extraBall = 1.2;
    return known;
}

}  // namespace

TEST(CrazyPassFit, ItsCurveIsTheModelsWithTheModelsConstants) {
    const CrazyPassFit::Constants now = CrazyPassFit::Constants::Current();
    // Sets are drawn in turn from ten ideas, so 400 give 40 of each.
    std::vector<CrazyTargets> sets = CrazySetSampler::Draw(400, 3);
    sets.push_back({120, -1, 2, -1, -1});  // two targets: a set of none of the ten
    // Four targets and no score, the other way to fall outside the sets of three.
    sets.push_back({-1, 3, 4, 2, 1});
    for (const CrazyTargets& t : sets) EXPECT_NEAR(now.PassRate(t), CrazyLevelModel::PassRate(t), 1e-12) << t.Describe();
}

// Rounds are made from known constants and fitted again. The tolerances are wide because passes
// are random draws, while quantities computed from other fitted constants are held to 1e-9.
TEST(CrazyPassFit, RecoversTheConstantsOfAKnownPlayer) {
    const CrazyPassFit::Constants known = KnownPlayer();
    const std::vector<CrazyTargets> sets = CrazySetSampler::Draw(3000, 11);
    const std::vector<Round> rounds = Synthetic(known, sets, 4, 7);
    // Fit takes the free points as given and fits the other constants around them. Here it gets
    // the player's true value, so an error in the rest cannot come from a wrong guess of it.
    const CrazyPassFit::Result fit = CrazyPassFit::Fit(rounds, known.freePoints);
    const CrazyPassFit::Constants& c = fit.constants;
    EXPECT_NEAR(c.multiplierStep, known.multiplierStep, 0.25);
    double meanCombo = 0.0;
    int combos = 0;
    for (int j = 0; j < CrazyPassFit::kSets; ++j) {
        if (!CrazyLevelModel::kPassOdds[j].combo) continue;
        EXPECT_NEAR(c.perCombo[static_cast<std::size_t>(j)], known.perCombo[static_cast<std::size_t>(j)], 0.8) << j;
        meanCombo += c.perCombo[static_cast<std::size_t>(j)];
        ++combos;
    }
    // This is an average of fitted values, not an estimate of its own, hence the tight tolerance.
    EXPECT_NEAR(c.combo, meanCombo / combos, 1e-9) << "any other set weighs a combo as the sets do on average";
    EXPECT_NEAR(c.ticketHole, known.ticketHole, 0.25);
    EXPECT_NEAR(c.extraBall, known.extraBall, 0.25);
    for (int j = 0; j < CrazyPassFit::kSets; ++j) {
        const std::size_t u = static_cast<std::size_t>(j);
        // 3000 sets over ten ideas are 300 of each, and four rounds a set make 1200.
        EXPECT_EQ(fit.rounds[u], 1200) << j;
        // A set's odds and its combo weight trade against each other where most of its rounds ask
        // for a short combo: their sum at a combo of two is what the rounds pin down.
        const double comboOfTwo = CrazyLevelModel::kPassOdds[j].combo ? 2.0 : 0.0;
        // Worked example: if a fit puts the odds 0.5 too high and the combo weight 0.25 too high,
        // the error at a combo of two is 0.5 - 2 * 0.25 = 0. Checked apart, both constants would
        // look wrong. For a set without a combo the factor is 0 and the odds are compared alone.
        EXPECT_NEAR(c.odds[u] - comboOfTwo * c.perCombo[u], known.odds[u] - comboOfTwo * known.perCombo[u], 0.8) << j;
        if (CrazyLevelModel::kPassOdds[j].score) {
            EXPECT_NEAR(c.per100Points[u], known.per100Points[u], 0.3) << j;
        }
    }
    double gap = 0.0;
    // Constants may drift against each other and still give the same rates, so the curves are also
    // compared directly, as the mean absolute difference over all 3000 sets.
    for (const CrazyTargets& t : sets) gap += std::fabs(c.PassRate(t) - known.PassRate(t)) / static_cast<double>(sets.size());
    EXPECT_LT(gap, 0.02) << "the fitted curve's mean distance from the player's";
    // The likelihood is best near the player's free points, and the model now fits worse.
    const CrazyPassFit::Result best = CrazyPassFit::FitBest(rounds);
    // FitBest chooses the free points itself from kFreePointsGrid, so its likelihood has to reach
    // that of the fit at the player's own 100.
    EXPECT_GE(best.logLikelihood, fit.logLikelihood);
    EXPECT_GE(best.constants.freePoints, 50);
    EXPECT_LE(best.constants.freePoints, 150);
    EXPECT_EQ(best.grid.size(), std::size(CrazyPassFit::kFreePointsGrid));
    // A gain of 50 in log-likelihood makes the rounds e^50 times likelier, far beyond what chance
    // would give a fit that learned nothing.
    EXPECT_GT(fit.logLikelihood, CrazyPassFit::LogLikelihood(CrazyPassFit::Constants::Current(), rounds) + 50.0);
}

TEST(CrazyPassFit, ASetWithoutRoundsKeepsTheMeanAndOneAlwaysPassedStaysFinite) {
    const CrazyPassFit::Constants known = KnownPlayer();
    std::vector<Round> rounds;
    for (const Round& r : Synthetic(known, CrazySetSampler::Draw(600, 5), 4, 9)) {
        const int set = CrazyPassFit::SetOf(r.targets);
        if (set == 6) continue;  // no rounds of this set
        Round kept = r;
        // With no failed round in the set, the plain likelihood keeps rising as the odds grow and
        // has no finite maximum. The fit must hold such a set back by some other means, which the
        // checks on set 2 below look for.
        if (set == 2) kept.passed = true;  // this one is always passed
        rounds.push_back(kept);
    }
    // 150 is deliberately not the player's 100: the value must come out unchanged in the printed
    // constants below.
    const CrazyPassFit::Result fit = CrazyPassFit::Fit(rounds, 150);
    const CrazyPassFit::Constants& c = fit.constants;
    EXPECT_EQ(fit.rounds[6], 0);
    double mean = 0.0;
    for (int j = 0; j < CrazyPassFit::kSets; ++j) {
        // Each of the other sets counts equally, whatever its number of rounds. Set 6 is left out,
        // since its own odds are what this mean is compared with.
        if (j != 6) mean += c.odds[static_cast<std::size_t>(j)] / (CrazyPassFit::kSets - 1);
    }
    EXPECT_NEAR(c.odds[6], mean, 1e-9);
    EXPECT_NEAR(c.oddsOther, mean, 1e-9);
    EXPECT_TRUE(std::isfinite(c.odds[2]) && std::isfinite(c.perCombo[2]));
    const CrazyTargets alwaysPassed{300, 2, 3, -1, -1};
    // The checks that follow say something about set 2 only if these targets belong to it, so a
    // mismatch ends the test here.
    ASSERT_EQ(CrazyPassFit::SetOf(alwaysPassed), 2);
    EXPECT_GT(c.PassRate(alwaysPassed), known.PassRate(alwaysPassed)) << "a set always passed is passed more than the player's";
    // Being finite is not enough, as 1e300 is finite too; the bound asks for odds of a usable
    // size.
    EXPECT_LT(c.odds[2], 40.0);
    // The printed constants are the header's layout, row by row.
    const std::string code = c.Code();
    EXPECT_NE(code.find("    static constexpr PassOdds kPassOdds[] = {\n        {true, false, true, true, false, "),
              std::string::npos) << code;
    for (const char* name : {"kPassOddsOther", "kPassPer100Points", "kFreePoints = 150;", "kPassPer100FreePoints = 0.1;",
                             "kPassPerMultiplierStep", "kPassPerCombo", "kPassPerTicketHole", "kPassPerExtraBall"}) {
        EXPECT_NE(code.find(name), std::string::npos) << name;
    }
}

TEST(CrazyPassFit, TheCalibrationComparesPredictionAndPlay) {
    const CrazyPassFit::Constants known = KnownPlayer();
    const std::vector<Round> rounds = Synthetic(known, CrazySetSampler::Draw(500, 2), 4, 3);
    const std::string table = CrazyPassFit::Calibration(known, rounds);
    int counted = 0;
    // Skips the heading line; the ten rows after it cover predicted rates of 0-10 % up to 90-100
    // %.
    std::size_t at = table.find('\n') + 1;
    for (int b = 0; b < 10; ++b) {
        const std::size_t end = table.find('\n', at);
        const std::string line = table.substr(at, end - at);
        int from = 0, to = 0, count = 0;
        double predicted = 0.0, passed = 0.0;
        // A row reads like "20-30 % 412 25.1 % 24.6": range, rounds, mean prediction, share
        // passed. A row that stops after its count still gives three fields, and the two rates
        // then stay 0.
        const int read = std::sscanf(line.c_str(), "%d-%d %% %d %lf %% %lf", &from, &to, &count, &predicted, &passed);
        ASSERT_GE(read, 3) << line;
        EXPECT_EQ(from, 10 * b);
        counted += count;
        // With 150 rounds at a rate near one half, the standard error is about 4 points, so the
        // tolerance of 8 is about two of them. Smaller rows are too noisy to compare, and they may
        // hold no rates at all.
        if (count >= 150) {
            EXPECT_GE(predicted, from - 1e-9);
            EXPECT_LE(predicted, to + 1e-9);
            EXPECT_NEAR(passed, predicted, 8.0) << line;
        }
        at = end + 1;
    }
    // Equal totals mean that no round was dropped or counted in two rows.
    EXPECT_EQ(counted, static_cast<int>(rounds.size()));
}

TEST(CrazyPassFit, RefusesFilesThatHoldNoRounds) {
    const fs::path dir = FreshDir("levelgen-fit-bad");
    const std::string header = "score\tbonus\tcombo\ttickets\textraBall\tseed\tpassed\troundScore\ni\ti\ti\ti\ti\ti\ti\ti\n";
    const std::string good = "90\t-1\t2\t1\t-1\t1\t1\t140\n";
    struct Case {
        const char* name;
        std::string text;  // empty name: the file is not written
        const char* says;
    };
    const Case cases[] = {
        {"missing.tsv", "", "cannot read the file"},
        {"empty.tsv", "\n", "the source needs a line of column names and a line of type codes"},
        {"header.tsv", header, "no rounds in the file"},
        {"columns.tsv", "level\tpassed\tplayed\ni\ti\ti\n0\t1\t1\n", "columns.tsv:1: not a file of played rounds"},
        {"short.tsv", header + good + "90\t-1\t2\t1\n", "short.tsv:4: record has 4 cells"},
        {"word.tsv", header + "ninety\t-1\t2\t1\t-1\t1\t1\t140\n", "word.tsv:3: score \"ninety\" is not a whole number"},
        {"passed.tsv", header + good + "90\t-1\t2\t1\t-1\t1\t2\t140\n", "passed.tsv:4: passed 2 is neither 0 nor 1"},
        {"two.tsv", header + "90\t-1\t2\t-1\t-1\t1\t1\t140\n", "two.tsv:3: the level sets 2 targets, not three"},
        {"zero.tsv", header + "0\t-1\t2\t1\t-1\t1\t1\t140\n", "zero.tsv:3: score 0 is neither -1"},
        {"unmeetable.tsv", header + good + "2147483647\t-1\t2\t1\t-1\t1\t0\t140\n",
         "unmeetable.tsv:4: score 2147483647, combo 2, 1 ticket hole cannot all be met within 9 balls"},
        {"combo.tsv", header + "-1\t-1\t10\t1\t1\t1\t0\t140\n", "combo.tsv:3: combo 10, 1 ticket hole, 1 extra ball cannot"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir / c.name;
        // Only missing.tsv has an empty text and is not created. The temporary stream closes at
        // the end of the statement, so the file is complete before it is read.
        if (!c.text.empty()) std::ofstream(file, std::ios::binary) << c.text;
        // Starting with one round in the vector catches both a reader that clears it and one that
        // keeps the good record read before the bad one.
        std::vector<Round> rounds{Round{}};
        std::string error;
        EXPECT_FALSE(CrazyRoundFile::Read(file.string(), rounds, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(rounds.size(), 1u) << "a refused file adds nothing";
        const fs::path goodFile = dir / "good.tsv";
        std::ofstream(goodFile, std::ios::binary) << header << good;
        // The valid file comes first, so the command has already accepted rounds when it meets the
        // bad file, and must still print no fit.
        const Ran ran = Levelgen({"fit", goodFile.string(), file.string()}, dir);
        EXPECT_EQ(ran.exitCode, 2);
        EXPECT_NE(ran.err.find(c.says), std::string::npos) << ran.err;
        EXPECT_EQ(ran.out, "");
    }
    const Ran none = Levelgen({"fit"}, dir);
    EXPECT_EQ(none.exitCode, 2);
    EXPECT_NE(none.err.find("levelgen fit: give one or more files"), std::string::npos) << none.err;
}

TEST(CrazyPassFit, RoundsWrittenReadBackAsTheyWere) {
    const fs::path dir = FreshDir("levelgen-fit-file");
    // Between them the two rounds cover a pass and a failure, and a set with and without a score.
    // Seed 255001 does not fit in 16 bits, so a narrowed seed would not read back.
    const std::vector<Round> rounds = {{{90, -1, 2, 1, -1}, 1, true, 140}, {{-1, 3, 4, -1, 2}, 255001, false, 310}};
    std::ofstream(dir / "rounds.tsv", std::ios::binary) << CrazyRoundFile::MakeTable(rounds).ToText();
    std::vector<Round> back;
    std::string error;
    ASSERT_TRUE(CrazyRoundFile::Read((dir / "rounds.tsv").string(), back, error)) << error;
    ASSERT_EQ(back.size(), rounds.size());
    for (std::size_t i = 0; i < rounds.size(); ++i) {
        EXPECT_EQ(back[i].targets.Describe(), rounds[i].targets.Describe());
        EXPECT_EQ(back[i].seed, rounds[i].seed);
        EXPECT_EQ(back[i].passed, rounds[i].passed);
        EXPECT_EQ(back[i].score, rounds[i].score);
    }
}

TEST(CrazySetSampler, DrawsMeetableSetsOfEveryIdeaTheSameForOneSeed) {
    const std::vector<CrazyTargets> sets = CrazySetSampler::Draw(600, 42);
    ASSERT_EQ(sets.size(), 600u);
    EXPECT_EQ(CrazySetSampler::MakeTable(sets, 0).ToText(), CrazySetSampler::MakeTable(CrazySetSampler::Draw(600, 42), 0).ToText());
    EXPECT_NE(CrazySetSampler::MakeTable(sets, 0).ToText(), CrazySetSampler::MakeTable(CrazySetSampler::Draw(600, 43), 0).ToText());
    std::set<int> ideas;
    int lowestCombo = 0, combos = 0, lowScores = 0, highScores = 0, scores = 0, hard = 0, middle = 0;
    for (std::size_t i = 0; i < sets.size(); ++i) {
        const CrazyTargets& t = sets[i];
        SCOPED_TRACE(std::to_string(i) + ": " + t.Describe());
        // Ideas are taken in turn by position: set 37 follows idea 7. Each of the ten thus gets 60
        // of the 600 sets.
        const CrazyLevelDesigner::Idea& idea = CrazyLevelDesigner::IdeaAt(static_cast<int>(i % 10));
        EXPECT_EQ(idea.score, t.score != -1);
        EXPECT_EQ(idea.bonus, t.bonus != -1);
        EXPECT_EQ(idea.combo, t.combo != -1);
        EXPECT_EQ(idea.tickets, t.tickets != -1);
        EXPECT_EQ(idea.extraBall, t.extraBall != -1);
        ideas.insert(CrazyPassFit::SetOf(t));
        EXPECT_TRUE(CrazyLevelModel::EasiestPlan(t).has_value()) << "no plan meets the set";
        if (t.bonus != -1) {
            EXPECT_TRUE(t.bonus >= 2 && t.bonus <= 6);
        }
        if (t.combo != -1) {
            EXPECT_TRUE(t.combo >= 2 && t.combo <= 9);
        }
        if (t.tickets != -1) {
            EXPECT_TRUE(t.tickets >= 1 && t.tickets <= 6);
        }
        if (t.extraBall != -1) {
            EXPECT_TRUE(t.extraBall >= 1 && t.extraBall <= 5);
        }
        if (t.combo != -1) {
            ++combos;
            lowestCombo += t.combo == 2;
        }
        if (t.score != -1) {
            // A score that the other targets bring by themselves would add nothing to the set, and
            // its rounds would say nothing about the weight of points.
            EXPECT_GT(t.score, CrazyLevelModel::LeastScore(t)) << "the other targets meet the score";
            EXPECT_LE(t.score, CrazySetSampler::kHighestScore);
            EXPECT_EQ(t.score % 10, 0);
            ++scores;
            lowScores += t.score < 200;
            highScores += t.score >= 1000;
        }
        const double pass = CrazyLevelModel::PassRate(t);
        // Comparisons add 0 or 1 to the counts. Rates from 0.1 up to 0.2, and from 0.6 up, fall in
        // neither.
        hard += pass < 0.1;
        middle += pass >= 0.2 && pass < 0.6;
    }
    EXPECT_EQ(ideas.size(), 10u);
    EXPECT_EQ(ideas.count(-1), 0u);
    EXPECT_GT(lowestCombo, combos / 2) << "counted targets lean to their low ends";
    EXPECT_GT(lowScores, scores / 5);
    EXPECT_GT(highScores, scores / 10);
    // At least a quarter of the 600 sets must lie in the middle; the next check asks for more than
    // a sixth below a rate of 0.1.
    EXPECT_GT(middle, 150) << "the middle, where most levels sit, is well measured";
    EXPECT_GT(hard, 100);
}

TEST(CrazySetSampler, ItsTablesCompileAndReadBackWithTheSetsInOrder) {
    const std::vector<CrazyTargets> sets = CrazySetSampler::Draw(300, 8);
    // 300 sets need two tables of 255 rows: one starts at set 0 and is filled, the other starts at
    // set 255 with only 45 sets left.
    for (const int first : {0, 255}) {
        SCOPED_TRACE(first);
        RuleReport report("P_CrazyMode");
        const std::vector<std::uint8_t> bytes = TableCompiler::Compile(CrazySetSampler::MakeTable(sets, first), report);
        ASSERT_TRUE(report.Ok()) << report.Text();
        CrazyModeDataManager table;
        ASSERT_TRUE(table.InitHashDataFromBytes(bytes));
        ASSERT_EQ(table.Count(), 255u);
        const int left = std::min(255, static_cast<int>(sets.size()) - first);
        for (int row = 0; row < 255; ++row) {
            const P_CrazyModeData* level = table.GetItemByKeyForeach(row);
            ASSERT_NE(level, nullptr) << row;
            // Rows past the last set start over from the table's first one. In the second table,
            // left is 45, so row 44 holds set 299, row 45 holds set 255 again, and row 100 holds
            // set 255 + 100 % 45 = 265.
            const CrazyTargets& t = sets[static_cast<std::size_t>(first + row % left)];
            const CrazyTargets read{level->GetTargetScore(), level->GetTargetBonus(), level->GetTargeCombo(),
                                    level->GetTargetTickets(), level->GetTargetExtraBall()};
            EXPECT_EQ(read.Describe(), t.Describe()) << row;
        }
    }
}

// Three sets, one round each, in the game itself: the rounds come back in order, on seeds of their own.
TEST(CrazySetSampler, SampleCommandPlaysTheSetsInTheGame) {
    const fs::path dir = FreshDir("levelgen-sample");
    const fs::path out = dir / "rounds.tsv";
    const Ran ran = Levelgen({"sample", VANTREL_EXE, "--sets", "3", "--seeds", "1", "--jobs", "3", "--seed", "4",
                              "--out", out.string()}, dir);
    ASSERT_EQ(ran.exitCode, 0) << ran.err;
    EXPECT_NE(ran.out.find("3 rounds of 3 sets on 1 seeds"), std::string::npos) << ran.out;
    std::vector<Round> rounds;
    std::string error;
    ASSERT_TRUE(CrazyRoundFile::Read(out.string(), rounds, error)) << error;
    // Drawing again with the command's --sets and --seed values gives the sets it should have
    // played. Three parallel jobs may finish in any order, yet the file must keep the order of the
    // draw.
    const std::vector<CrazyTargets> sets = CrazySetSampler::Draw(3, 4);
    ASSERT_EQ(rounds.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(rounds[i].targets.Describe(), sets[i].Describe());
        // Each set has its own block of a thousand seeds: 1, 1001 and 2001 here.
        EXPECT_EQ(rounds[i].seed, 1000u * i + 1u);
        // Only a passed round with a score target has to reach that score; a failed one may have
        // missed any of its targets.
        if (rounds[i].targets.score != -1 && rounds[i].passed) {
            EXPECT_GE(rounds[i].score, rounds[i].targets.score);
        }
        EXPECT_GT(rounds[i].score, 0) << "a round of nine balls scores";
    }
    // Without --out the rounds would have nowhere to go, so the command is refused as a bad call,
    // with code 2.
    const Ran bad = Levelgen({"sample", VANTREL_EXE, "--sets", "3"}, dir);
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find("--out FILE"), std::string::npos) << bad.err;
}
