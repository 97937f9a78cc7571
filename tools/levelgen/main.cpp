// levelgen: writes the generated level tables.
//   levelgen helix FILE [--rates RATES]
//                         the helix levels (content/tables/P_HelixMode.tsv), picked by the candidates'
//                         rounds in RATES (tools/levelgen/HelixCandidateRates.tsv)
//   levelgen helix-sample GAME --out RATES [--seeds N] [--exact-seeds E] [--jobs J] [--bot human|exact]
//                         [--assets DIR]
//                         plays every helix candidate in the game on N seeds (30), J runs at a time
//                         (6), with the human bot (or the exact one), then with the exact bot on the
//                         game's seeds 1..E (3), and writes each one's rounds
//   levelgen helix-play GAME [--levels A-B] [--seeds N] [--jobs J] [--bot human|exact] [--out FILE]
//                         plays the game's own helix levels A to B (1 to 100) on seeds 1..N (20) and
//                         prints each level's and each block of ten's pass rate beside the aim;
//                         --out writes the rates (level as the table's pid, passed, played)
//   levelgen crazy FILE   the crazy levels (content/tables/P_CrazyMode.tsv)
//   levelgen report       the crazy levels' pace, one line a level (numbered 1 to 255), for tuning
//   levelgen play GAME [--levels A-B] [--seeds N] [--jobs J] [--bot human|exact] [--out FILE]
//                      [--rounds FILE]
//                         plays the shipped crazy levels A to B (or only A; numbered 1 to 255 as the
//                         player sees them and as it prints them) in the game (GAME: the built
//                         vantrel, whose own crazy table names the levels) with the human bot on
//                         seeds 1..N (3), J runs at a time (6), and prints each level's pass rate
//                         and the rate of each chapter; --out writes the rates (by the table's
//                         0-based level, as its pid), --rounds every round as `sample` writes them
//                         (so `fit` can take them too)
//   levelgen sample GAME --out FILE [--sets N] [--seeds S] [--jobs J] [--bot human|exact] [--seed K]
//                         [--assets DIR]
//                         draws N sets of three targets (300; the same K draws the same sets), plays
//                         each in the game on S seeds (6), J runs at a time (6), with the human bot
//                         (or the exact one) and a copy of the game's assets (those beside GAME, or
//                         DIR) whose crazy table holds the sets, and writes every round to FILE
//   levelgen fit FILE... [--print]
//                         fits CrazyLevelModel::PassRate to the rounds of the sample files and prints
//                         the constants for CrazyLevelModel.h and how well the fit predicts the
//                         rounds; --print also lists every set of targets played
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <system_error>
#include <utility>

#include <unistd.h>

#include "tools/levelgen/CrazyLevelDesigner.h"
#include "tools/levelgen/CrazyLevelPlayer.h"
#include "tools/levelgen/CrazyPassFit.h"
#include "tools/levelgen/CrazyRoundFile.h"
#include "tools/levelgen/CrazySetSampler.h"
#include "tools/levelgen/HelixLevelPicker.h"
#include "tools/levelgen/HelixSampler.h"
#include "game/data/HelixModeDataManager.h"

namespace {

// Where a pass rate measured as `passed` of `played` rounds lies 19 times in 20 (Wilson's interval,
// which stays inside 0..1 and is fair to a handful of rounds).
std::pair<double, double> likelyRange(int passed, int played) {
    constexpr double z = 1.96;
    const double n = played, rate = passed / n, z2n = z * z / n;
    const double middle = (rate + z2n / 2.0) / (1.0 + z2n);
    const double half = z * std::sqrt(rate * (1.0 - rate) / n + z2n / (4.0 * n)) / (1.0 + z2n);
    return {std::max(0.0, middle - half), std::min(1.0, middle + half)};
}

// Writes `table` to `path` whole or not at all: into a file beside it, then put in its place, so a
// write that fails (a full disk) leaves the file as it was and nothing else behind. What is not a
// plain file (a device, a pipe) is written straight.
int Write(const std::string& path, const TsvTable& table) {
    std::error_code ec;
    const bool straight = std::filesystem::exists(path, ec) && !std::filesystem::is_regular_file(path, ec);
    const std::string into = straight ? path : path + ".partial-" + std::to_string(getpid());
    std::ofstream out(into, std::ios::binary | std::ios::trunc);
    out << table.ToText();
    out.close();  // a small file is only written here: a full disk shows at the close
    if (out && !straight) std::filesystem::rename(into, path, ec);
    if (!out || ec) {
        if (!straight) std::filesystem::remove(into, ec);
        std::cerr << path << ": cannot write the file\n";
        return 1;
    }
    return 0;
}

// A whole decimal number in [low, high] and nothing else ("12", not " 12", "+12" or "12x"), as the
// game reads its own arguments.
bool Whole(const char* text, int low, int high, int& out) {
    const char* end = text + std::strlen(text);
    long long v = 0;
    const auto [at, ec] = std::from_chars(text, end, v);
    if (text == end || ec != std::errc() || at != end || v < low || v > high) return false;
    out = static_cast<int>(v);
    return true;
}

// An interrupted run has written nothing and says so once.
constexpr int kExitInterrupted = 130;

int Play(int argc, char** argv) {
    const std::string game = argv[2];
    int first = 0, last = CrazyLevelDesigner::kLevels - 1, seeds = 3, jobs = 6;
    std::string bot = "human", out, roundsOut;
    for (int i = 3; i < argc; ++i) {
        const std::string a = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        bool ok = value != nullptr;
        if (ok && a == "--levels") {
            // Levels as the player numbers them, 1 to 255; the table and the game's crazy:N count
            // from 0.
            const char* dash = std::strchr(value, '-');
            const std::string from = dash ? std::string(value, dash) : value;
            ok = Whole(from.c_str(), 1, CrazyLevelDesigner::kLevels, first) &&
                 Whole(dash ? dash + 1 : value, first, CrazyLevelDesigner::kLevels, last);
            --first;
            --last;
        } else if (ok && a == "--seeds") {
            ok = Whole(value, 1, 1000, seeds);
        } else if (ok && a == "--jobs") {
            ok = Whole(value, 1, 64, jobs);
        } else if (ok && a == "--bot") {
            bot = value;
            ok = bot == "human" || bot == "exact";
        } else if (ok && a == "--out") {
            out = value;
        } else if (ok && a == "--rounds") {
            roundsOut = value;
        } else {
            ok = false;
        }
        if (!ok) {
            std::cerr << "levelgen play: bad argument " << a << (value ? std::string(" ") + value : "") << "\n";
            return 2;
        }
        ++i;
    }
    if (const std::string error = CrazyLevelPlayer::GameError(game); !error.empty()) {
        std::cerr << "levelgen play: " << error << "\n";
        return 2;
    }
    // The levels are named by what the game plays, which is what its rounds measure: a game built
    // before the table was made again still plays the old one.
    std::vector<CrazyTargets> levels;
    std::string tableError;
    if (!CrazyLevelPlayer::GameLevels(CrazySetSampler::AssetsBeside(game), levels, tableError)) {
        std::cerr << "levelgen play: " << tableError << "\n";
        return 2;
    }
    if (last >= static_cast<int>(levels.size())) {
        std::cerr << "levelgen play: the game's crazy table holds " << levels.size() << " levels, not " << last + 1 << "\n";
        return 2;
    }
    {
        const auto designed = CrazyLevelDesigner::Design();
        int differ = 0, firstDiffering = -1;
        for (std::size_t l = 0; l < std::max(levels.size(), designed.size()); ++l) {
            const bool same = l < designed.size() && l < levels.size() && designed[l].targets.Describe() == levels[l].Describe();
            if (!same && differ++ == 0) firstDiffering = static_cast<int>(l);
        }
        if (differ > 0) {
            std::fprintf(stderr,
                         "levelgen play: note: the game's crazy table differs from levelgen's design at %d levels "
                         "(the first: level %d); its own levels are played and named (rebuild the game to play the design)\n",
                         differ, firstDiffering + 1);
        }
    }
    const CrazyLevelPlayer player(game, bot == "human" ? "human" : "");
    const std::vector<CrazyLevelPlayer::Run> runs = player.Play(first, last, seeds, jobs);
    if (CrazyLevelPlayer::Interrupted()) {
        std::cerr << "levelgen play: interrupted; nothing written\n";
        return kExitInterrupted;
    }
    std::printf("level  passed  scores                   targets\n");
    std::vector<int> passes(levels.size(), 0), played(levels.size(), 0);
    int failures = 0;
    for (std::size_t i = 0; i < runs.size(); i += static_cast<std::size_t>(seeds)) {
        const int level = runs[i].level;
        std::string scores;
        for (int s = 0; s < seeds; ++s) {
            const CrazyLevelPlayer::Run& r = runs[i + static_cast<std::size_t>(s)];
            if (!r.played) {
                ++failures;
                std::fprintf(stderr, "level %d seed %u: %s\n", r.level + 1, r.seed, r.error.c_str());
                continue;
            }
            ++played[static_cast<std::size_t>(level)];
            passes[static_cast<std::size_t>(level)] += r.passed;
            scores += (scores.empty() ? "" : " ") + std::to_string(r.score) + (r.passed ? "+" : "");
        }
        std::printf("%5d  %d/%d     %-24s %s\n", level + 1, passes[static_cast<std::size_t>(level)],
                    played[static_cast<std::size_t>(level)], scores.c_str(),
                    levels[static_cast<std::size_t>(level)].Describe().c_str());
    }
    // Each chapter's share of rounds passed, the range its true rate lies in 19 times in 20 with so few
    // rounds (two neighbouring chapters can swap by chance), and what the pass-rate model the levels
    // were made by expects of them.
    std::printf("\nlevels    pass rate              likely      model\n");
    for (int c = first / CrazyLevelDesigner::kChapterLength; c * CrazyLevelDesigner::kChapterLength <= last; ++c) {
        int p = 0, n = 0;
        double expected = 0.0;
        for (int l = std::max(first, c * CrazyLevelDesigner::kChapterLength);
             l <= std::min(last, (c + 1) * CrazyLevelDesigner::kChapterLength - 1); ++l) {
            p += passes[static_cast<std::size_t>(l)];
            n += played[static_cast<std::size_t>(l)];
            expected += CrazyLevelModel::PassRate(levels[static_cast<std::size_t>(l)]) *
                        played[static_cast<std::size_t>(l)];
        }
        if (n > 0) {
            // The levels of the chapter that were played, when the range cuts it.
            char share[32];
            std::snprintf(share, sizeof share, "(%d of %d)", p, n);
            const auto [low, high] = likelyRange(p, n);
            char range[32];
            std::snprintf(range, sizeof range, "%.0f-%.0f %%", 100.0 * low, 100.0 * high);
            std::printf("%3d-%3d   %3.0f %%  %-14s  %-10s  %3.0f %%\n", std::max(first, c * CrazyLevelDesigner::kChapterLength) + 1,
                        std::min(last, (c + 1) * CrazyLevelDesigner::kChapterLength - 1) + 1, 100.0 * p / n, share,
                        range, 100.0 * expected / n);
        }
    }
    if (!out.empty()) {
        TsvTable table({"level", "passed", "played"}, "iii");
        for (int l = first; l <= last; ++l) {
            table.AddRow({std::to_string(l), std::to_string(passes[static_cast<std::size_t>(l)]),
                          std::to_string(played[static_cast<std::size_t>(l)])});
        }
        if (Write(out, table) != 0) return 1;
    }
    if (!roundsOut.empty()) {
        // Every round with its level's targets, as `levelgen fit` reads them: the shipped levels'
        // own rounds can go into the next fit.
        std::vector<CrazyRoundFile::Round> rounds;
        for (const CrazyLevelPlayer::Run& r : runs) {
            if (!r.played) continue;
            rounds.push_back({levels[static_cast<std::size_t>(r.level)], r.gameSeed, r.passed, r.score});
        }
        if (Write(roundsOut, CrazyRoundFile::MakeTable(rounds)) != 0) return 1;
    }
    return failures == 0 ? 0 : 1;
}

int Sample(int argc, char** argv) {
    const std::string game = argv[2];
    int sets = 300, seeds = 6, jobs = 6, seed = 1;
    std::string bot = "human", out, assets;
    for (int i = 3; i < argc; ++i) {
        const std::string a = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        bool ok = value != nullptr;
        if (ok && a == "--sets") {
            ok = Whole(value, 1, 100 * CrazySetSampler::kTableRows, sets);
        } else if (ok && a == "--seeds") {
            ok = Whole(value, 1, 999, seeds);
        } else if (ok && a == "--jobs") {
            ok = Whole(value, 1, 64, jobs);
        } else if (ok && a == "--seed") {
            ok = Whole(value, 0, 2147483647, seed);
        } else if (ok && a == "--bot") {
            bot = value;
            ok = bot == "human" || bot == "exact";
        } else if (ok && a == "--out") {
            out = value;
        } else if (ok && a == "--assets") {
            assets = value;
        } else {
            ok = false;
        }
        if (!ok) {
            std::cerr << "levelgen sample: bad argument " << a << (value ? std::string(" ") + value : "") << "\n";
            return 2;
        }
        ++i;
    }
    if (out.empty()) {
        std::cerr << "levelgen sample: give the file to write with --out FILE\n";
        return 2;
    }
    if (const std::string error = CrazyLevelPlayer::GameError(game); !error.empty()) {
        std::cerr << "levelgen sample: " << error << "\n";
        return 2;
    }
    if (assets.empty()) assets = CrazySetSampler::AssetsBeside(game);
    if (!std::filesystem::is_regular_file(std::filesystem::path(assets) / "package_data_prototype" / "P_CrazyMode")) {
        std::cerr << "levelgen sample: " << assets << " holds no game assets (no package_data_prototype/P_CrazyMode)\n";
        return 2;
    }
    const std::vector<CrazyTargets> drawn = CrazySetSampler::Draw(sets, static_cast<std::uint64_t>(seed));
    const CrazySetSampler::Sample sample =
        CrazySetSampler::Play(drawn, game, bot == "human" ? "human" : "", assets, seeds, jobs);
    if (!sample.error.empty()) {
        std::cerr << "levelgen sample: " << sample.error << (CrazyLevelPlayer::Interrupted() ? "; nothing written" : "") << "\n";
        return CrazyLevelPlayer::Interrupted() ? kExitInterrupted : 1;
    }
    if (Write(out, CrazyRoundFile::MakeTable(sample.rounds)) != 0) return 1;
    int passed = 0;
    for (const CrazyRoundFile::Round& r : sample.rounds) passed += r.passed;
    std::printf("%zu rounds of %d sets on %d seeds, %d passed (%.1f %%)%s; written to %s\n", sample.rounds.size(), sets,
                seeds, passed, sample.rounds.empty() ? 0.0 : 100.0 * passed / static_cast<double>(sample.rounds.size()),
                sample.failures ? (", " + std::to_string(sample.failures) + " runs gave no result").c_str() : "",
                out.c_str());
    return sample.failures == 0 ? 0 : 1;
}

int Fit(int argc, char** argv) {
    std::vector<std::string> files;
    bool print = false;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--print") {
            print = true;
        } else if (a.starts_with("--")) {
            std::cerr << "levelgen fit: bad argument " << a << "\n";
            return 2;
        } else {
            files.push_back(a);
        }
    }
    if (files.empty()) {
        std::cerr << "levelgen fit: give one or more files of rounds (levelgen sample --out)\n";
        return 2;
    }
    std::vector<CrazyRoundFile::Round> rounds;
    for (const std::string& file : files) {
        std::string error;
        if (!CrazyRoundFile::Read(file, rounds, error)) {
            std::cerr << "levelgen fit: " << error << "\n";
            return 2;
        }
    }
    const CrazyPassFit::Result fit = CrazyPassFit::FitBest(rounds);
    int passed = 0;
    for (const CrazyRoundFile::Round& r : rounds) passed += r.passed;
    const double n = static_cast<double>(rounds.size());
    std::printf("%zu rounds from %zu file%s, %d passed (%.1f %%)\n\n", rounds.size(), files.size(),
                files.size() == 1 ? "" : "s", passed, 100.0 * passed / n);
    std::printf("kFreePoints  log-likelihood\n");
    for (const auto& [points, ll] : fit.grid) {
        std::printf("%11d  %14.1f%s\n", points, ll, points == fit.constants.freePoints ? "  (best)" : "");
    }
    const double now = CrazyPassFit::LogLikelihood(CrazyPassFit::Constants::Current(), rounds);
    std::printf("\nlog-likelihood %.1f (%.4f a round); with the constants now in CrazyLevelModel.h %.1f (%.4f)\n",
                fit.logLikelihood, fit.logLikelihood / n, now, now / n);
    std::string absent;
    for (int j = 0; j < CrazyPassFit::kSets; ++j) {
        if (fit.rounds[static_cast<std::size_t>(j)] == 0) absent += " " + std::to_string(j);
    }
    if (!absent.empty()) std::printf("sets of kPassOdds without rounds (given the mean):%s\n", absent.c_str());
    std::printf("\nfor CrazyLevelModel.h:\n%s\n", fit.constants.Code().c_str());
    std::printf("the fit against the rounds:\n%s", CrazyPassFit::Calibration(fit.constants, rounds).c_str());
    if (print) std::printf("\nevery set of targets played:\n%s", CrazyPassFit::BySet(fit.constants, rounds).c_str());
    return 0;
}

// The helix levels as the game with `assets` plays them (its compiled P_HelixMode).
bool GameHelixLevels(const std::string& assets, std::vector<std::string>& levels, std::string& error) {
    const std::filesystem::path file = std::filesystem::path(assets) / "package_data_prototype" / "P_HelixMode";
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": the game's helix table cannot be read";
        return false;
    }
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    HelixModeDataManager table;
    if (!table.InitHashDataFromBytes(bytes) || table.Count() == 0) {
        error = file.string() + ": the game's helix table is damaged or empty";
        return false;
    }
    levels.clear();
    for (int level = 0; level < static_cast<int>(table.Count()); ++level) {
        const P_HelixModeData* row = table.GetItemByKey(level);
        if (!row) {
            error = file.string() + ": the game's helix table has no level " + std::to_string(level + 1);
            return false;
        }
        levels.push_back(row->GetLevelData());
    }
    return true;
}

// The options helix-sample and helix-play share; false (said on stderr) on a bad one.
struct HelixOptions {
    int first = 0, last = HelixLevelPicker::kLevels - 1, seeds = 20, jobs = 6, exactSeeds = 3;
    std::string bot = "human", out, assets;
};

bool ReadHelixOptions(const char* command, int argc, char** argv, bool levels, HelixOptions& o) {
    for (int i = 3; i < argc; ++i) {
        const std::string a = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        bool ok = value != nullptr;
        if (ok && levels && a == "--levels") {
            const char* dash = std::strchr(value, '-');
            const std::string from = dash ? std::string(value, dash) : value;
            ok = Whole(from.c_str(), 1, HelixLevelPicker::kLevels, o.first) &&
                 Whole(dash ? dash + 1 : value, o.first, HelixLevelPicker::kLevels, o.last);
            --o.first;
            --o.last;
        } else if (ok && a == "--seeds") {
            ok = Whole(value, 1, 999, o.seeds);
        } else if (ok && a == "--jobs") {
            ok = Whole(value, 1, 64, o.jobs);
        } else if (ok && a == "--bot") {
            o.bot = value;
            ok = o.bot == "human" || o.bot == "exact";
        } else if (ok && a == "--out") {
            o.out = value;
        } else if (ok && !levels && a == "--exact-seeds") {
            ok = Whole(value, 1, 999, o.exactSeeds);
        } else if (ok && !levels && a == "--assets") {
            o.assets = value;
        } else {
            ok = false;
        }
        if (!ok) {
            std::cerr << "levelgen " << command << ": bad argument " << a << (value ? std::string(" ") + value : "") << "\n";
            return false;
        }
        ++i;
    }
    return true;
}

int HelixSample(int argc, char** argv) {
    const std::string game = argv[2];
    HelixOptions o;
    o.seeds = 30;
    if (!ReadHelixOptions("helix-sample", argc, argv, false, o)) return 2;
    if (o.out.empty()) {
        std::cerr << "levelgen helix-sample: give the file to write with --out FILE\n";
        return 2;
    }
    if (o.assets.empty()) o.assets = CrazySetSampler::AssetsBeside(game);
    std::vector<HelixLevelPicker::Candidate> candidates = HelixLevelPicker::PassableCandidates();
    const HelixSampler::Result result =
        HelixSampler::Play(candidates, game, o.bot == "human" ? "human" : "", o.assets, o.seeds, o.exactSeeds, o.jobs);
    if (!result.error.empty()) {
        std::cerr << "levelgen helix-sample: " << result.error << "; nothing written\n";
        return CrazyLevelPlayer::Interrupted() ? kExitInterrupted : 2;
    }
    if (Write(o.out, HelixLevelPicker::RatesTable(candidates)) != 0) return 1;
    int passed = 0, played = 0;
    for (const auto& c : candidates) {
        passed += c.passed;
        played += c.played;
    }
    std::printf("%zu candidates on %d seeds: %d of %d rounds passed (%.1f %%)%s; written to %s\n", candidates.size(),
                o.seeds, passed, played, played ? 100.0 * passed / played : 0.0,
                result.failures ? (", " + std::to_string(result.failures) + " runs gave no result").c_str() : "",
                o.out.c_str());
    return result.failures == 0 ? 0 : 1;
}

int HelixPlay(int argc, char** argv) {
    const std::string game = argv[2];
    HelixOptions o;
    if (!ReadHelixOptions("helix-play", argc, argv, true, o)) return 2;
    if (const std::string error = CrazyLevelPlayer::GameError(game); !error.empty()) {
        std::cerr << "levelgen helix-play: " << error << "\n";
        return 2;
    }
    std::vector<std::string> levels;
    std::string tableError;
    if (!GameHelixLevels(CrazySetSampler::AssetsBeside(game), levels, tableError)) {
        std::cerr << "levelgen helix-play: " << tableError << "\n";
        return 2;
    }
    if (o.last >= static_cast<int>(levels.size())) {
        std::cerr << "levelgen helix-play: the game's helix table holds " << levels.size() << " levels\n";
        return 2;
    }
    CrazyLevelPlayer player(game, o.bot == "human" ? "human" : "");
    player.PlayHelix();
    const std::vector<CrazyLevelPlayer::Run> runs = player.Play(o.first, o.last, o.seeds, o.jobs);
    if (CrazyLevelPlayer::Interrupted()) {
        std::cerr << "levelgen helix-play: interrupted; nothing written\n";
        return kExitInterrupted;
    }
    std::printf("level  passed  aim    floors broken (+ passed)\n");
    std::vector<int> passes(levels.size(), 0), played(levels.size(), 0);
    int failures = 0;
    for (std::size_t i = 0; i < runs.size(); i += static_cast<std::size_t>(o.seeds)) {
        const int level = runs[i].level;
        std::string floors;
        for (int s = 0; s < o.seeds; ++s) {
            const CrazyLevelPlayer::Run& r = runs[i + static_cast<std::size_t>(s)];
            if (!r.played) {
                ++failures;
                std::fprintf(stderr, "level %d seed %u: %s\n", r.level + 1, r.gameSeed, r.error.c_str());
                continue;
            }
            ++played[static_cast<std::size_t>(level)];
            passes[static_cast<std::size_t>(level)] += r.passed;
            floors += (floors.empty() ? "" : " ") + (r.passed ? std::string("+") : std::to_string(r.floors));
        }
        std::printf("%5d  %2d/%-3d  %3.0f %%  %s\n", level + 1, passes[static_cast<std::size_t>(level)],
                    played[static_cast<std::size_t>(level)], 100.0 * HelixLevelPicker::AimedPassRate(level + 1),
                    floors.c_str());
    }
    std::printf("\nlevels    pass rate              likely      aim\n");
    const int block = HelixLevelPicker::kBlock;
    for (int b = o.first / block; b * block <= o.last; ++b) {
        int p = 0, n = 0;
        double aim = 0.0;
        const int from = std::max(o.first, b * block), to = std::min(o.last, (b + 1) * block - 1);
        for (int l = from; l <= to; ++l) {
            p += passes[static_cast<std::size_t>(l)];
            n += played[static_cast<std::size_t>(l)];
            aim += HelixLevelPicker::AimedPassRate(l + 1) * played[static_cast<std::size_t>(l)];
        }
        if (n == 0) continue;
        char share[32], range[32];
        std::snprintf(share, sizeof share, "(%d of %d)", p, n);
        const auto [low, high] = likelyRange(p, n);
        std::snprintf(range, sizeof range, "%.0f-%.0f %%", 100.0 * low, 100.0 * high);
        std::printf("%3d-%3d   %3.0f %%  %-14s  %-10s  %3.0f %%\n", from + 1, to + 1, 100.0 * p / n, share, range,
                    100.0 * aim / n);
    }
    if (!o.out.empty()) {
        TsvTable table({"level", "passed", "played"}, "iii");
        for (int l = o.first; l <= o.last; ++l) {
            table.AddRow({std::to_string(l), std::to_string(passes[static_cast<std::size_t>(l)]),
                          std::to_string(played[static_cast<std::size_t>(l)])});
        }
        if (Write(o.out, table) != 0) return 1;
    }
    return failures == 0 ? 0 : 1;
}

int Helix(int argc, char** argv) {
    std::string rates = std::string(LEVELGEN_SOURCE_DIR) + "/tools/levelgen/HelixCandidateRates.tsv";
    if (argc == 5 && std::string(argv[3]) == "--rates") {
        rates = argv[4];
    } else if (argc != 3) {
        std::cerr << "usage: levelgen helix FILE [--rates RATES]\n";
        return 2;
    }
    try {
        return Write(argv[2], HelixLevelPicker::MakeTable(rates));
    } catch (const std::exception& e) {
        std::cerr << "levelgen helix: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::string what = argc > 1 ? argv[1] : "";
    if (what == "helix" && argc >= 3) return Helix(argc, argv);
    if (what == "helix-sample" && argc >= 3) return HelixSample(argc, argv);
    if (what == "helix-play" && argc >= 3) return HelixPlay(argc, argv);
    if (what == "crazy" && argc == 3) return Write(argv[2], CrazyLevelDesigner::MakeTable());
    if (what == "report") {
        const auto levels = CrazyLevelDesigner::Design();
        for (std::size_t n = 0; n < levels.size(); ++n) {
            std::printf("%3zu aim %.3f got %.3f  %s\n", n + 1, CrazyLevelDesigner::TargetDifficulty(static_cast<int>(n)),
                        levels[n].difficulty, levels[n].note.c_str());
        }
        return 0;
    }
    if (what == "play" && argc >= 3) return Play(argc, argv);
    if (what == "sample" && argc >= 3) return Sample(argc, argv);
    if (what == "fit") return Fit(argc, argv);
    std::cerr << "usage: levelgen helix FILE [--rates RATES] | levelgen helix-sample GAME --out RATES [options]"
                 " | levelgen helix-play GAME [options] | levelgen crazy FILE | levelgen report | levelgen play GAME [options]"
                 " | levelgen sample GAME --out FILE [options] | levelgen fit FILE... [--print]\n";
    return 2;
}
