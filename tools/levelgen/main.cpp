// levelgen: writes the generated level tables.
//   levelgen helix FILE   the helix levels (content/tables/P_HelixMode.tsv)
//   levelgen crazy FILE   the crazy levels (content/tables/P_CrazyMode.tsv)
//   levelgen report       the crazy levels' pace, one line a level, for tuning
//   levelgen play GAME [--levels A-B] [--seeds N] [--jobs J] [--bot human|exact] [--out FILE]
//                         plays the shipped crazy levels in the game (GAME: the built vantrel) with
//                         the human bot on seeds 1..N (3), J runs at a time (6), and prints each
//                         level's pass rate and the rate of each chapter; --out writes the rates
#include <cstdio>
#include <cstring>
#include <vector>
#include <fstream>
#include <iostream>
#include <string>

#include "tools/levelgen/CrazyLevelDesigner.h"
#include "tools/levelgen/CrazyLevelPlayer.h"
#include "tools/levelgen/HelixLevelPicker.h"

namespace {

// Returns the exit code for the process. A failed open leaves the stream in a failed state, so the
// one check after writing reports that case too.
int Write(const std::string& path, const TsvTable& table) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << table.ToText();
    if (!out) {
        std::cerr << path << ": cannot write the file\n";
        return 1;
    }
    return 0;
}

// Reads the whole text as a decimal number within [low, high]. Empty text and trailing characters
// are refused, and out changes only on success.
bool Whole(const char* text, int low, int high, int& out) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || v < low || v > high) return false;
    out = static_cast<int>(v);
    return true;
}

// Returns 0 when every run gave a result, 1 when a run gave none or the --out file could not be
// written, and 2 on a bad option. Levels that were played but not passed do not affect the code.
int Play(int argc, char** argv) {
    const std::string game = argv[2];
    int first = 0, last = CrazyLevelDesigner::kLevels - 1, seeds = 3, jobs = 6;
    std::string bot = "human", out;
    // Each option takes a value, so a turn uses up two arguments; an option left at the end
    // without one is refused.
    for (int i = 3; i < argc; ++i) {
        const std::string a = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        bool ok = value != nullptr;
        if (ok && a == "--levels") {
            const char* dash = std::strchr(value, '-');
            // Levels are 0-based here. "10-20" sets first to 10 and last to 20, while "7" has no
            // dash and sets both to 7. The second number may not be below the first, so "20-10" is
            // refused.
            const std::string from = dash ? std::string(value, dash) : value;
            ok = Whole(from.c_str(), 0, CrazyLevelDesigner::kLevels - 1, first) &&
                 Whole(dash ? dash + 1 : value, first, CrazyLevelDesigner::kLevels - 1, last);
        } else if (ok && a == "--seeds") {
            // The player runs seed s of level n with game seed 1000 n + s, so up to 1000 seeds the
            // levels' ranges do not overlap: level 3 ends at 4000 and level 4 begins at 4001.
            ok = Whole(value, 1, 1000, seeds);
        } else if (ok && a == "--jobs") {
            ok = Whole(value, 1, 64, jobs);
        } else if (ok && a == "--bot") {
            bot = value;
            ok = bot == "human" || bot == "exact";
        } else if (ok && a == "--out") {
            out = value;
        } else {
            ok = false;
        }
        if (!ok) {
            std::cerr << "levelgen play: bad argument " << a << (value ? std::string(" ") + value : "") << "\n";
            return 2;
        }
        ++i;
    }
    // Used only for the targets column; the runs' reports are not asked for the targets.
    const auto levels = CrazyLevelDesigner::Design();
    // "exact" becomes an empty plan, which leaves the suffix off the autoplay argument: "crazy:12"
    // rather than "crazy:12:human".
    const CrazyLevelPlayer player(game, bot == "human" ? "human" : "");
    const std::vector<CrazyLevelPlayer::Run> runs = player.Play(first, last, seeds, jobs);
    std::printf("level  passed  scores                   targets\n");
    // Both are indexed by the level's own number, not its distance from first, so the chapter sums
    // and the --out rows can use it directly.
    std::vector<int> passes(CrazyLevelDesigner::kLevels, 0), played(CrazyLevelDesigner::kLevels, 0);
    int failures = 0;
    // Runs come back by level, then seed, so each stride of `seeds` entries is one level: with 3
    // seeds, entries 3 to 5 belong to the second level asked for.
    for (std::size_t i = 0; i < runs.size(); i += static_cast<std::size_t>(seeds)) {
        const int level = runs[i].level;
        std::string scores;
        for (int s = 0; s < seeds; ++s) {
            const CrazyLevelPlayer::Run& r = runs[i + static_cast<std::size_t>(s)];
            // A run without a result stays out of played, so it does not count as a failed attempt
            // in the rates; it only turns the exit code to 1.
            if (!r.played) {
                ++failures;
                std::fprintf(stderr, "level %d seed %u: %s\n", r.level, r.seed, r.error.c_str());
                continue;
            }
            ++played[static_cast<std::size_t>(level)];
            passes[static_cast<std::size_t>(level)] += r.passed;
            // A plus after a score marks a passed round.
            scores += (scores.empty() ? "" : " ") + std::to_string(r.score) + (r.passed ? "+" : "");
        }
        // This column counts levels from 1, while --levels, the messages on stderr and the --out
        // file count from 0.
        std::printf("%5d  %d/%d     %-24s %s\n", level + 1, passes[static_cast<std::size_t>(level)],
                    played[static_cast<std::size_t>(level)], scores.c_str(),
                    levels[static_cast<std::size_t>(level)].targets.Describe().c_str());
    }
    std::printf("\nlevels    pass rate\n");
    for (int c = first / CrazyLevelDesigner::kChapterLength; c * CrazyLevelDesigner::kChapterLength <= last; ++c) {
        int p = 0, n = 0;
        // The sum is clipped to the levels asked for, but the label below names the whole chapter:
        // --levels 20-40 sums levels 20 to 29 under "16-30".
        for (int l = std::max(first, c * CrazyLevelDesigner::kChapterLength);
             l <= std::min(last, (c + 1) * CrazyLevelDesigner::kChapterLength - 1); ++l) {
            p += passes[static_cast<std::size_t>(l)];
            n += played[static_cast<std::size_t>(l)];
        }
        // A chapter in which no run gave a result has no rate, and is skipped rather than divided
        // by zero.
        if (n > 0) {
            std::printf("%3d-%3d   %3.0f %%  (%d of %d)\n", c * CrazyLevelDesigner::kChapterLength + 1,
                        (c + 1) * CrazyLevelDesigner::kChapterLength, 100.0 * p / n, p, n);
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
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string what = argc > 1 ? argv[1] : "";
    // The table is built before Write opens the file, so if the picker throws, an existing file is
    // left as it was.
    if (what == "helix" && argc == 3) return Write(argv[2], HelixLevelPicker::MakeTable());
    if (what == "crazy" && argc == 3) return Write(argv[2], CrazyLevelDesigner::MakeTable());
    if (what == "report") {
        const auto levels = CrazyLevelDesigner::Design();
        for (std::size_t n = 0; n < levels.size(); ++n) {
            std::printf("%3zu aim %.3f got %.3f  %s\n", n, CrazyLevelDesigner::TargetDifficulty(static_cast<int>(n)),
                        levels[n].difficulty, levels[n].note.c_str());
        }
        return 0;
    }
    if (what == "play" && argc >= 3) return Play(argc, argv);
    std::cerr << "usage: levelgen helix FILE | levelgen crazy FILE | levelgen report | levelgen play GAME [options]\n";
    return 2;
}
