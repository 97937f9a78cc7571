/*
 * Has two bots play helix candidates in the game and adds the results to the candidates' round
 * counts. Play copies the assets, then takes the candidates in batches: it writes a batch as the
 * copy's helix table, runs the bot of the given plan, then the exact bot, and counts both. The two
 * players read the same copy, so both must finish before the next table is written.
 */
#include "tools/levelgen/HelixSampler.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <system_error>

#include "tools/levelgen/CrazyLevelPlayer.h"
#include "tools/tablec/RuleReport.h"
#include "tools/tablec/TableCompiler.h"

namespace fs = std::filesystem;

HelixSampler::Result HelixSampler::Play(std::vector<HelixLevelPicker::Candidate>& candidates, const std::string& game,
                                        const std::string& plan, const std::string& assets, int seeds, int exactSeeds,
                                        int jobs) {
    Result result;
    std::error_code ec;
    // Checked first, so that a bad executable or asset folder is reported before anything is made
    // on disk.
    if (const std::string error = CrazyLevelPlayer::GameError(game); !error.empty()) {
        result.error = error;
        return result;
    }
    if (!fs::is_regular_file(fs::path(assets) / "package_data_prototype" / "P_HelixMode", ec)) {
        result.error = assets + " holds no game assets (no package_data_prototype/P_HelixMode)";
        return result;
    }
    // In place before the folder is made, so that an interrupt during the copy is noticed and the
    // folder removed.
    const CrazyLevelPlayer::InterruptCatcher catcher;
    std::string where = (fs::temp_directory_path(ec) / "vantrel-helix-sample-XXXXXX").string();
    if (!mkdtemp(where.data())) {
        result.error = "cannot make a folder for the assets";
        return result;
    }
    const fs::path folder = where;
    const fs::path copy = folder / "assets";
    fs::copy(assets, copy, fs::copy_options::recursive, ec);
    if (ec || CrazyLevelPlayer::Interrupted()) {
        result.error = ec ? "cannot copy " + assets + ": " + ec.message() : "interrupted";
        fs::remove_all(folder, ec);
        return result;
    }
    CrazyLevelPlayer player(game, plan, copy.string());
    player.PlayHelix();
    CrazyLevelPlayer exact(game, "", copy.string());
    exact.PlayHelix();
    // The exact bot's rounds are on the game's seeds 1, 2, 3, ..., so its Play call below passes
    // no offset for the table, unlike the other bot's.
    exact.ShareSeeds();
    const int rows = HelixLevelPicker::kLevels;
    for (int first = 0, table = 0; first < static_cast<int>(candidates.size()); first += rows, ++table) {
        // Only compiled: the order and the rules tablec holds the shipped table to do not apply here.
        TsvTable batch({"pid", "levelData", "Document"}, "iss");
        for (int r = 0; r < rows; ++r) {
            // A short last batch is filled with its last candidate: of 250 candidates, the third
            // batch starts at 200, and its rows 50 to 99 all hold candidate 249.
            const int c = first + std::min(r, static_cast<int>(candidates.size()) - 1 - first);
            batch.AddRow({std::to_string(r), candidates[static_cast<std::size_t>(c)].text, "candidate"});
        }
        RuleReport report("P_HelixMode");
        const std::vector<std::uint8_t> bytes = TableCompiler::Compile(batch, report);
        std::ofstream out(copy / "package_data_prototype" / "P_HelixMode", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!report.Ok() || !out) {
            result.error = "cannot write the helix table of candidates " + std::to_string(first + 1) + ": " + report.Text();
            break;
        }
        // Ends at the last real candidate, so the filler rows are not played and that candidate is
        // not counted again.
        const int last = std::min(first + rows, static_cast<int>(candidates.size())) - 1;
        const auto runs = player.Play(0, last - first, seeds, jobs, kSeedBase + kSeedsPerTable * static_cast<unsigned>(table));
        if (CrazyLevelPlayer::Interrupted()) {
            result.error = "interrupted";
            break;
        }
        const auto exactRuns = exact.Play(0, last - first, exactSeeds, jobs);
        if (CrazyLevelPlayer::Interrupted()) {
            result.error = "interrupted";
            break;
        }
        // Counting waits until both bots are through, so an interrupted batch adds nothing. Counts
        // from earlier batches stay on the candidates even when error is set.
        for (const bool isExact : {false, true}) {
            for (const CrazyLevelPlayer::Run& run : isExact ? exactRuns : runs) {
                HelixLevelPicker::Candidate& c = candidates[static_cast<std::size_t>(first + run.level)];
                // A failed run does not count as played, which leaves the candidate short of
                // rounds; HelixLevelPicker::Pick passes over such candidates.
                if (!run.played) {
                    ++result.failures;
                    std::cerr << "candidate seed " << c.seed << " draw " << c.draw << (isExact ? " exact bot" : "")
                              << " game seed " << run.gameSeed << ": " << run.error << "\n";
                    continue;
                }
                // Counts are added to what the candidate already holds, so fresh totals need
                // candidates that start at zero.
                ++(isExact ? c.exactPlayed : c.played);
                (isExact ? c.exactPassed : c.passed) += run.passed;
            }
        }
    }
    fs::remove_all(folder, ec);
    return result;
}
