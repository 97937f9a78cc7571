/*
 * Checks the crazy-level table in one pass over the rows, then a second pass over blocks of
 * levels. The first pass judges each row alone and against earlier rows, and leaves one difficulty
 * per row; the second averages these to see that the levels keep getting harder. Faults go to the
 * report and checking carries on, so one run can show several.
 */
#include "tools/tablec/CrazyModeRules.h"

#include <cmath>
#include <cstdio>

#include "tools/tablec/CrazyLevelModel.h"

namespace {

// Widened before adding 1, so even the largest int pid cannot overflow.
std::string Named(int pid) { return "level " + std::to_string(static_cast<long long>(pid) + 1) + " (pid " + std::to_string(pid) + ")"; }

std::string Fixed(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", v);
    return text;
}

}  // namespace

void CrazyModeRules::Check(const std::vector<P_CrazyModeData>& rows, const TsvTable& source, RuleReport& report) {
    if (static_cast<int>(rows.size()) != kLevels) {
        report.Error(0, std::to_string(rows.size()) + " levels; the game has " + std::to_string(kLevels));
    }
    // Gets exactly one entry per row, on the failing path too, so index i here is row i in the
    // step check and the block averages.
    std::vector<double> difficulty;
    // The last score target seen and its level. Levels without a score target leave both alone, so
    // the ratio check reaches back past them.
    int lastScore = -1;
    int lastScoreLevel = -1;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const P_CrazyModeData& row = rows[i];
        const int line = i < source.rows().size() ? source.rows()[i].line : 0;
        // Named as the player numbers the level, beside the table's own pid.
        const std::string level = Named(row.GetPid()) + ": ";
        if (row.GetPid() != static_cast<int>(i)) {
            report.Error(line, "pid " + std::to_string(row.GetPid()) + " in record " + std::to_string(i) +
                                   "; levels run 0 to 254 in order");
        }
        // Filled by position, so the order must stay that of the fields in CrazyTargets.
        const CrazyTargets targets{row.GetTargetScore(), row.GetTargetBonus(), row.GetTargeCombo(), row.GetTargetTickets(),
                                   row.GetTargetExtraBall()};
        const int values[] = {targets.score, targets.bonus, targets.combo, targets.tickets, targets.extraBall};
        for (const int v : values) {
            // Only -1 means unused. A 0 or -2 is reported here and still counts as a target in use
            // below.
            if (v != -1 && v <= 0) report.Error(line, level + "a target of " + std::to_string(v) + "; a target in use is above 0");
        }
        if (targets.Count() != 3) {
            report.Error(line, level + std::to_string(targets.Count()) + " targets in use; every level has exactly three");
        }
        if (targets.bonus == 1) report.Error(line, level + "a multiplier target of x1 is met before the first ball");
        if (row.GetDocument().empty()) report.Error(line, level + "no note naming the level's idea (Document)");
        const auto plan = CrazyLevelModel::EasiestPlan(targets);
        if (!plan) {
            report.Error(line, level + targets.Describe() + " cannot all be met within " +
                                   std::to_string(CrazyLevelModel::kBalls) + " balls");
            // The highest failure rate stands in for a level that cannot be met. The step to the
            // next level is measured from this 1.0, so that level may be reported as well.
            // Skipping the rest also keeps its score out of the ratio check.
            difficulty.push_back(1.0);
            continue;
        }
        const bool flashing = targets.bonus != -1 || targets.tickets != -1 || targets.extraBall != -1;
        // For example, multiplier x3 with 2 ticket holes scores at least 30 * 2 + 30 * (2 + 3) =
        // 210, so a score target of 210 is refused and 211 is accepted.
        if (targets.score != -1 && targets.score <= CrazyLevelModel::LeastScore(targets)) {
            report.Error(line, level + "a score of " + std::to_string(targets.score) + " is met by its other targets, which " +
                                   "score at least " + std::to_string(CrazyLevelModel::LeastScore(targets)));
        }
        if (targets.combo != -1 && targets.combo <= 1 && flashing) {
            report.Error(line, level + "a combo of " + std::to_string(targets.combo) +
                                   " is met by its other targets: a flashing hole keeps the combo");
        }
        if (targets.score != -1) {
            // Tested in both directions: after a score of 200, targets from 115 to 350 pass. The
            // test for a positive lastScore skips the first score target, which has nothing before
            // it.
            if (lastScore > 0 && (targets.score > kMaxScoreRatio * lastScore || lastScore > kMaxScoreRatio * targets.score)) {
                report.Error(line, level + "a score of " + std::to_string(targets.score) + " after " + std::to_string(lastScore) +
                                       " at " + Named(lastScoreLevel) + " (at most " + Fixed(kMaxScoreRatio) +
                                       " times more or less)");
            }
            lastScore = targets.score;
            lastScoreLevel = row.GetPid();
        }
        difficulty.push_back(CrazyLevelModel::FailureRate(targets));
        if (static_cast<int>(i) < kEasyLevels && difficulty.back() > kEasyDifficulty) {
            report.Error(line, level + "difficulty " + Fixed(difficulty.back()) + "; the first " +
                                   std::to_string(kEasyLevels) + " levels stay at or below " + Fixed(kEasyDifficulty));
        }
        // The small slack keeps a step of exactly kMaxStep from failing through floating-point
        // rounding.
        if (i > 0 && std::fabs(difficulty[i] - difficulty[i - 1]) > kMaxStep + 1e-9) {
            report.Error(line, level + "difficulty jumps from " + Fixed(difficulty[i - 1]) + " to " + Fixed(difficulty[i]) +
                                   " (at most " + Fixed(kMaxStep) + " from one level to the next)");
        }
    }
    // Below any possible mean, so the first block always passes.
    double previous = -1.0;
    // Only whole blocks are compared: 255 levels make 17 of 15, and a shorter tail in a table of
    // another length is left out.
    for (std::size_t start = 0; start + kBlock <= difficulty.size(); start += kBlock) {
        double sum = 0.0;
        for (std::size_t i = start; i < start + kBlock; ++i) sum += difficulty[i];
        const double mean = sum / kBlock;
        // An equal mean is refused too; each block must be strictly harder than the one before.
        if (mean <= previous) {
            report.Error(source.rows()[start].line, "levels " + std::to_string(start + 1) + "-" + std::to_string(start + kBlock) +
                                                        " (pids " + std::to_string(start) + "-" + std::to_string(start + kBlock - 1) +
                                                        ") average difficulty " + Fixed(mean) + ", not above the " +
                                                        Fixed(previous) + " of the levels before");
        }
        previous = mean;
    }
}
