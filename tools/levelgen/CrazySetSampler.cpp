/*
 * Draws random sets of crazy targets and has the game play them to get rounds for the fit. Draw
 * makes the sets from a seed, redrawing until some plan can meet each one. Play copies the assets
 * to a temporary folder, then for each batch writes the table from MakeTable over the copy's crazy
 * table and runs the game on it. The batches must go one after another, because they share that
 * one table file. Row numbers in a batch lead back to sets by adding the batch's first index.
 */
#include "tools/levelgen/CrazySetSampler.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <system_error>

#include "tools/levelgen/CrazyLevelDesigner.h"
#include "tools/levelgen/CrazyLevelPlayer.h"
#include "tools/tablec/RuleReport.h"
#include "tools/tablec/TableCompiler.h"

namespace fs = std::filesystem;

namespace {

// splitmix64: the same sets from the same seed on every machine and standard library.
class Draws {
public:
    // The seed is the whole state, so the sequence depends on nothing but the seed and the number
    // of calls made so far.
    explicit Draws(std::uint64_t seed) : state_(seed) {}
    // Uniform in [0, 1).
    double Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        // The shift keeps the top 53 bits, which a double holds exactly, so the largest result is
        // 1 - 2^-53 and 1.0 is never returned.
        return static_cast<double>(z >> 11) * 0x1.0p-53;
    }
    int LowEnd(bool used, const int (&range)[2]) {
        // An unused target takes no number from the sequence, so how far the state moves depends
        // on the idea.
        if (!used) return -1;
        const int values = range[1] - range[0] + 1;
        // For the range 2 to 6 there are 5 values: a draw of 0.5 gives 5 * 0.03125 = 0.16, so 2,
        // and a draw of 0.9 gives 5 * 0.59 = 2.95, so 4. The min below holds the result in range
        // should the product round up to 5.
        const int v = range[0] + static_cast<int>(values * std::pow(Next(), CrazySetSampler::kLowEndBias));
        return std::min(v, range[1]);
    }

private:
    std::uint64_t state_ = 0;
};

bool Meetable(const CrazyTargets& t) { return CrazyLevelModel::EasiestPlan(t).has_value(); }

}  // namespace

// All sets come from one sequence, so set i depends on the draws before it, failed tries included.
// Asking for more sets with the same seed keeps the earlier ones and adds to them.
std::vector<CrazyTargets> CrazySetSampler::Draw(int sets, std::uint64_t seed) {
    Draws draws(seed);
    std::vector<CrazyTargets> out;
    for (int i = 0; i < sets; ++i) {
        const CrazyLevelDesigner::Idea& idea = CrazyLevelDesigner::IdeaAt(i % CrazyLevelDesigner::kIdeaCount);
        // A set no plan can meet is thrown away whole and drawn again for the same idea, so the
        // ideas stay evenly shared. The braces below evaluate left to right, which fixes which
        // target gets which draw.
        while (true) {
            CrazyTargets t{-1, draws.LowEnd(idea.bonus, kMultiplier), draws.LowEnd(idea.combo, kCombo),
                           draws.LowEnd(idea.tickets, kTicketHoles), draws.LowEnd(idea.extraBall, kExtraBalls)};
            if (idea.score) {
                // In steps of 10, from the first above what the other targets score on their own up
                // to the highest a plan can still meet.
                int low = (CrazyLevelModel::LeastScore(t) / 10 + 1) * 10;
                // A least score of 120 or of 125 both make low 130, strictly above what the other
                // targets bring.
                int high = kHighestScore;
                t.score = low;
                // If even the lowest score fails, no score can save these counted targets, so they
                // are drawn anew.
                if (!Meetable(t)) continue;
                t.score = high;
                if (!Meetable(t)) {
                    // Bisection in steps of 10: low can be met and high cannot, and both stay
                    // multiples of 10. From 130 and 4000 the first try is 4130 / 20 * 10 = 2060.
                    // It ends with the two 10 apart, so low is the score to keep as the upper end.
                    while (high - low > 10) {
                        t.score = (low + high) / 20 * 10;
                        (Meetable(t) ? low : high) = t.score;
                    }
                    high = low;
                    low = (CrazyLevelModel::LeastScore(t) / 10 + 1) * 10;
                }
                // Squaring the draw leans it toward 0. With low 100, high 1600 and a draw of 0.5,
                // u is 0.25 and the score 100 * 16^0.25 = 200.
                const double u = std::pow(draws.Next(), kLowScoreBias);
                const double score = std::exp(std::log(low) + u * (std::log(high) - std::log(low)));
                t.score = std::clamp(static_cast<int>(std::lround(score / 10.0)) * 10, low, high);
            }
            // The first check for an idea without a score; with one, it confirms the rounded
            // score.
            if (!Meetable(t)) continue;
            out.push_back(t);
            break;
        }
    }
    return out;
}

TsvTable CrazySetSampler::MakeTable(const std::vector<CrazyTargets>& sets, int first) {
    TsvTable table({"pid", "targetScore", "targetBonus", "targeCombo", "targetTickets", "targetExtraBall", "Document"},
                   "iiiiiis");
    // With 300 sets and first 255, count is 45, so row 45 starts again at set index 255. The table
    // thus keeps its 255 rows.
    const int count = std::min(kTableRows, static_cast<int>(sets.size()) - first);
    for (int r = 0; r < kTableRows; ++r) {
        const int set = first + (count > 0 ? r % count : 0);
        const CrazyTargets& t = sets[static_cast<std::size_t>(set)];
        table.AddRow({std::to_string(r), std::to_string(t.score), std::to_string(t.bonus), std::to_string(t.combo),
                      std::to_string(t.tickets), std::to_string(t.extraBall),
                      "Sample set " + std::to_string(set + 1) + ": " + t.Describe()});
    }
    return table;
}

std::string CrazySetSampler::AssetsBeside(const std::string& game) {
    std::error_code ec;
    // Made absolute first, so that a bare file name gets the working folder as its parent.
    const fs::path beside = fs::absolute(game, ec).parent_path() / "assets";
    if (fs::is_directory(beside, ec)) return beside.string();
    return (fs::current_path(ec) / "assets").string();
}

CrazySetSampler::Sample CrazySetSampler::Play(const std::vector<CrazyTargets>& sets, const std::string& game,
                                              const std::string& plan, const std::string& assets, int seeds, int jobs) {
    Sample sample;
    std::error_code ec;
    if (!fs::is_regular_file(game, ec) || access(game.c_str(), X_OK) != 0) {
        sample.error = game + " is not the game's executable";
        return sample;
    }
    if (!fs::is_regular_file(fs::path(assets) / "package_data_prototype" / "P_CrazyMode", ec)) {
        sample.error = assets + " holds no game assets (no package_data_prototype/P_CrazyMode)";
        return sample;
    }
    // A copy of the game's assets whose crazy table changes from one batch of 255 sets to the next;
    // an interrupt still removes it.
    const CrazyLevelPlayer::InterruptCatcher catcher;
    std::string where = (fs::temp_directory_path(ec) / "vantrel-sample-XXXXXX").string();
    // mkdtemp writes the final name over the X's in place, so the string must be writable and is
    // read as the path only afterwards.
    if (!mkdtemp(where.data())) {
        sample.error = "cannot make a folder for the assets";
        return sample;
    }
    const fs::path folder = where;
    const fs::path copy = folder / "assets";
    fs::copy(assets, copy, fs::copy_options::recursive, ec);
    if (ec || CrazyLevelPlayer::Interrupted()) {
        sample.error = ec ? "cannot copy " + assets + ": " + ec.message() : "interrupted";
        fs::remove_all(folder, ec);
        return sample;
    }
    const CrazyLevelPlayer player(game, plan, copy.string());
    for (int first = 0, table = 0; first < static_cast<int>(sets.size()); first += kTableRows, ++table) {
        // Only compiled: the pacing rules tablec holds the shipped table to do not apply to sets drawn
        // at random.
        RuleReport report("P_CrazyMode");
        const std::vector<std::uint8_t> bytes = TableCompiler::Compile(MakeTable(sets, first), report);
        std::ofstream out(copy / "package_data_prototype" / "P_CrazyMode", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.close();
        // Tested after close, so that a write that fails while flushing is caught too.
        if (!report.Ok() || !out) {
            sample.error = "cannot write the crazy table of sets " + std::to_string(first + 1) + ": " + report.Text();
            sample.rounds.clear();
            break;
        }
        // Inclusive, and short of the repeated rows: for 300 sets the second batch plays rows 0 to
        // 44.
        const int last = std::min(first + kTableRows, static_cast<int>(sets.size())) - 1;
        const auto runs = player.Play(0, last - first, seeds, jobs, kSeedsPerTable * static_cast<unsigned>(table));
        // An interrupted batch may be incomplete, so nothing is kept. Leaving by break rather than
        // return reaches the remove_all after the loop.
        if (CrazyLevelPlayer::Interrupted()) {
            sample.error = "interrupted";
            sample.rounds.clear();
            break;
        }
        for (const CrazyLevelPlayer::Run& run : runs) {
            const CrazyTargets& targets = sets[static_cast<std::size_t>(first + run.level)];
            if (!run.played) {
                ++sample.failures;
                std::cerr << "set " << first + run.level + 1 << " (" << targets.Describe() << ") seed " << run.gameSeed
                          << ": " << run.error << "\n";
                continue;
            }
            sample.rounds.push_back({targets, run.gameSeed, run.passed, run.score});
        }
    }
    fs::remove_all(folder, ec);
    return sample;
}
