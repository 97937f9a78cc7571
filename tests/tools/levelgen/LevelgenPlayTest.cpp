// levelgen play and sample as a user starts them: bad arguments answered in one line with exit code
// 2, levels numbered as the player sees them, and only runs the game ended well counted, each in a
// folder of its own that is gone afterwards.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "tools/levelgen/CrazyLevelDesigner.h"
#include "tools/levelgen/CrazyLevelPlayer.h"
#include "tools/levelgen/CrazyRoundFile.h"
#include "tools/tablec/RuleReport.h"
#include "tools/tablec/TableCompiler.h"
#include "tests/tools/levelgen/LevelgenRun.h"

namespace {

namespace fs = std::filesystem;
using levelgen_run::FreshDir;
using levelgen_run::Levelgen;
using levelgen_run::Ran;
using levelgen_run::FinishLevelgen;
using levelgen_run::Slurp;
using levelgen_run::StartLevelgen;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A stand-in for the game that plays nothing: it reports the crazy round it was asked for as passed,
// scoring its seed, and logs its plan and profile folder. The second seed of a level ends with the
// stuck bot's code 3 after writing its report, the third is killed. A slow one only logs and waits.
fs::path FakeGame(const fs::path& dir, bool slow = false) {
    const fs::path game = dir / (slow ? "slow-game" : "fake-game");
    std::ofstream(game) << "#!/bin/sh\n"
                           "while [ $# -gt 0 ]; do\n"
                           "  case \"$1\" in\n"
                           "    --seed) seed=$2; shift ;;\n"
                           "    --report) report=$2; shift ;;\n"
                           "    --autoplay) plan=$2; shift ;;\n"
                           "    --data-dir) data=$2; shift ;;\n"
                           "  esac\n"
                           "  shift\n"
                           "done\n"
                           "level=${plan#crazy:}; level=${level%%:*}\n"
                           "echo \"$plan $data\" >> '" << (dir / "runs.log").string() << "'\n"
                        << (slow ? "exec sleep 60\n" : "") <<
                           "printf '{\"rounds\":[{\"mode\":\"crazy\",\"level\":%s,\"passed\":true,\"score\":%s}]}\\n' "
                           "\"$level\" \"$seed\" > \"$report\"\n"
                           "case $((seed % 1000)) in\n"
                           "  2) echo 'the bot is stuck' >&2; exit 3 ;;\n"
                           "  3) kill -9 $$ ;;\n"
                           "esac\n"
                           "exit 0\n";
    fs::permissions(game, fs::perms::owner_all);
    return game;
}

}  // namespace

TEST(LevelgenPlay, BadArgumentsAreAnsweredInOneLineWithCodeTwo) {
    const fs::path dir = FreshDir("levelgen-play-bad");
    const std::string game = VANTREL_EXE;
    const fs::path rounds = dir / "rounds.tsv";
    fs::create_directories(dir / "bare");
    const fs::path bare = FakeGame(dir / "bare");  // with no assets beside it
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    const Case cases[] = {
        {{"play", game, "--levels", "5-2"}, "levelgen play: bad argument --levels 5-2"},
        {{"play", game, "--levels", "0-999"}, "levelgen play: bad argument --levels 0-999"},
        {{"play", game, "--levels", "0"}, "levelgen play: bad argument --levels 0"},  // levels count from 1
        {{"play", game, "--levels", "256"}, "levelgen play: bad argument --levels 256"},
        {{"play", game, "--levels", "x"}, "levelgen play: bad argument --levels x"},
        {{"play", game, "--levels", "3-"}, "levelgen play: bad argument --levels 3-"},
        {{"play", game, "--levels", " 3"}, "levelgen play: bad argument --levels  3"},
        {{"play", game, "--levels", "+3"}, "levelgen play: bad argument --levels +3"},
        {{"play", game, "--jobs", "0"}, "levelgen play: bad argument --jobs 0"},
        {{"play", game, "--seeds", "0"}, "levelgen play: bad argument --seeds 0"},
        {{"play", game, "--seeds", "3x"}, "levelgen play: bad argument --seeds 3x"},
        {{"play", game, "--bot", "robot"}, "levelgen play: bad argument --bot robot"},
        {{"play", game, "--seeds"}, "levelgen play: bad argument --seeds"},
        {{"play", (dir / "no-such-game").string(), "--levels", "1"}, "no-such-game is not the game's executable"},
        {{"play", dir.string(), "--levels", "1"}, "is not the game's executable"},
        {{"play", bare.string(), "--levels", "1"}, "P_CrazyMode: the game's crazy table cannot be read"},
        {{"sample", game, "--sets", "0", "--out", rounds.string()}, "levelgen sample: bad argument --sets 0"},
        {{"sample", game, "--jobs", "0", "--out", rounds.string()}, "levelgen sample: bad argument --jobs 0"},
        {{"sample", (dir / "no-such-game").string(), "--out", rounds.string()}, "no-such-game is not the game's executable"},
        {{"sample", game, "--assets", dir.string(), "--out", rounds.string()}, "holds no game assets"},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& a : c.args) shown += " " + a;
        SCOPED_TRACE(shown);
        const Ran ran = Levelgen(c.args, dir, dir);
        EXPECT_EQ(ran.exitCode, 2);
        EXPECT_EQ(Lines(ran.err).size(), 1u) << ran.err;
        EXPECT_NE(ran.err.find(c.says), std::string::npos) << ran.err;
        EXPECT_EQ(ran.out, "");
        EXPECT_FALSE(fs::exists(rounds));
    }
}

TEST(LevelgenPlay, CountsOnlyRunsTheGameEndedWellOnTheLevelsAsked) {
    const fs::path dir = FreshDir("levelgen-play-fake");
    const fs::path tmp = dir / "tmp";
    fs::create_directories(tmp);
    const fs::path game = FakeGame(dir);
    // The game's own table beside it, one level changed from the design: the levels are named by
    // what the game plays.
    const auto levels = CrazyLevelDesigner::Design();
    const TsvTable design = CrazyLevelDesigner::MakeTable();
    TsvTable table(design.names(), design.types());
    for (std::size_t r = 0; r < design.rows().size(); ++r) {
        std::vector<std::string> cells = design.rows()[r].cells;
        if (r == 15) cells[1] = std::to_string(levels[15].targets.score + 10);
        table.AddRow(std::move(cells));
    }
    CrazyTargets level16 = levels[15].targets;
    level16.score += 10;
    RuleReport report("P_CrazyMode");
    const std::vector<std::uint8_t> bytes = TableCompiler::Compile(table, report);
    ASSERT_TRUE(report.Ok()) << report.Text();
    fs::create_directories(dir / "assets" / "package_data_prototype");
    std::ofstream(dir / "assets" / "package_data_prototype" / "P_CrazyMode", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    const fs::path rates = dir / "rates.tsv", roundsFile = dir / "rounds.tsv";
    // Levels 15 and 16 as the player numbers them, the table's 14 and 15: the last of the first
    // chapter and the first of the second.
    const Ran ran = Levelgen({"play", game.string(), "--levels", "15-16", "--seeds", "3", "--jobs", "3", "--out",
                              rates.string(), "--rounds", roundsFile.string()},
                             dir, tmp);
    EXPECT_EQ(ran.exitCode, 1) << "runs gave no result: " << ran.err;
    const std::vector<std::string> out = Lines(ran.out);
    ASSERT_GE(out.size(), 3u) << ran.out;
    EXPECT_EQ(out[1], "   15  1/1     14001+                   " + levels[14].targets.Describe()) << ran.out;
    EXPECT_EQ(out[2], "   16  1/1     15001+                   " + level16.Describe()) << ran.out;
    EXPECT_NE(ran.err.find("levelgen play: note: the game's crazy table differs from levelgen's design at 1 levels "
                           "(the first: level 16)"),
              std::string::npos) << ran.err;
    // Each chapter's line names the levels of it that were played.
    EXPECT_NE(ran.out.find("\n 15- 15   100 %  (1 of 1)"), std::string::npos) << ran.out;
    EXPECT_NE(ran.out.find("\n 16- 16   100 %  (1 of 1)"), std::string::npos) << ran.out;
    // One round passed tells little: the true rate may lie anywhere from about a fifth up.
    EXPECT_NE(ran.out.find("(1 of 1)        21-100 %"), std::string::npos) << ran.out;
    // A failed run is named with what the game said last.
    for (const char* says : {"level 15 seed 2: the game exited with code 3: the bot is stuck\n",
                             "level 15 seed 3: the game was killed by signal 9\n",
                             "level 16 seed 2: the game exited with code 3: the bot is stuck\n",
                             "level 16 seed 3: the game was killed by signal 9\n"}) {
        EXPECT_NE(ran.err.find(says), std::string::npos) << says << "\n" << ran.err;
    }
    EXPECT_EQ(Lines(ran.err).size(), 5u) << ran.err;
    // The rates by the table's level, the rounds with their level's targets and seeds.
    EXPECT_EQ(Slurp(rates), "level\tpassed\tplayed\ni\ti\ti\n14\t1\t1\n15\t1\t1\n");
    std::vector<CrazyRoundFile::Round> rounds;
    std::string error;
    ASSERT_TRUE(CrazyRoundFile::Read(roundsFile.string(), rounds, error)) << error;
    ASSERT_EQ(rounds.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(rounds[i].targets.Describe(), (i == 0 ? levels[14].targets : level16).Describe());
        EXPECT_EQ(rounds[i].seed, 1000u * (i + 14) + 1);
        EXPECT_TRUE(rounds[i].passed);
    }
    // Each run asked for its level with the human hand, in a profile folder of its own, since removed.
    std::set<std::string> plans, folders;
    for (const std::string& line : Lines(Slurp(dir / "runs.log"))) {
        const std::size_t space = line.find(' ');
        plans.insert(line.substr(0, space));
        folders.insert(line.substr(space + 1));
    }
    EXPECT_EQ(plans, (std::set<std::string>{"crazy:14:human", "crazy:15:human"}));
    EXPECT_EQ(folders.size(), 6u);
    for (const std::string& folder : folders) {
        EXPECT_EQ(fs::path(folder).parent_path(), tmp) << folder;
        EXPECT_FALSE(fs::exists(folder)) << folder;
    }
    EXPECT_TRUE(fs::is_empty(tmp));
}

// A report of another shape (another version of the game, a damaged file) gives no result, named on
// stderr, rather than stopping levelgen or counting a wrong round.
TEST(LevelgenPlay, AReportOfAnotherShapeGivesNoResult) {
    const fs::path dir = FreshDir("levelgen-play-reports");
    const fs::path tmp = dir / "tmp";
    fs::create_directories(tmp);
    fs::create_directory_symlink(VANTREL_ASSETS, dir / "assets");
    const fs::path game = dir / "game", text = dir / "report.txt";
    std::ofstream(game) << "#!/bin/sh\n"
                           "while [ $# -gt 0 ]; do case \"$1\" in --report) report=$2; shift ;; esac; shift; done\n"
                           "cat '" << text.string() << "' > \"$report\"\n";
    fs::permissions(game, fs::perms::owner_all);
    const struct {
        const char* report;
        const char* says;
    } cases[] = {
        {"not json", "an unreadable report"},
        {"[]", "an unreadable report"},
        {"{\"rounds\":{}}", "an unreadable report"},
        {"{\"rounds\":[1, \"x\", null]}", "no round of the level in the report"},
        {"{\"rounds\":[{\"mode\":\"crazy\",\"level\":\"0\",\"passed\":true,\"score\":5}]}", "no round of the level"},
        {"{\"rounds\":[{\"mode\":7,\"level\":0,\"passed\":true,\"score\":5}]}", "no round of the level"},
        {"{\"rounds\":[{\"mode\":\"crazy\",\"level\":0,\"passed\":1,\"score\":5}]}", "the level's round in the report has no result"},
        {"{\"rounds\":[{\"mode\":\"crazy\",\"level\":0,\"passed\":true}]}", "the level's round in the report has no result"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.report);
        std::ofstream(text, std::ios::trunc) << c.report;
        const Ran ran = Levelgen({"play", game.string(), "--levels", "1", "--seeds", "1"}, dir, tmp);
        EXPECT_EQ(ran.exitCode, 1);
        EXPECT_NE(ran.err.find(std::string("level 1 seed 1: ") + c.says), std::string::npos) << ran.err;
        EXPECT_NE(ran.out.find("    1  0/0"), std::string::npos) << ran.out;
        EXPECT_TRUE(fs::is_empty(tmp));
    }
}

// A game that hangs is stopped once a run takes longer than the limit, and its run gives no result.
TEST(LevelgenPlay, AGameThatHangsIsStopped) {
    const fs::path dir = FreshDir("levelgen-play-hang");
    const fs::path game = FakeGame(dir, true);
    CrazyLevelPlayer player(game.string(), "human");
    player.SetRunLimit(0.5);
    const auto start = std::chrono::steady_clock::now();
    const std::vector<CrazyLevelPlayer::Run> runs = player.Play(3, 4, 1, 2);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    ASSERT_EQ(runs.size(), 2u);
    for (const CrazyLevelPlayer::Run& run : runs) {
        EXPECT_FALSE(run.played);
        EXPECT_EQ(run.error, "the game ran longer than 0.5 s and was stopped");
    }
}

// A file of results that cannot be written is an error, however small it is (a full disk shows only
// when the file is closed).
TEST(LevelgenPlay, ResultsThatCannotBeWrittenAreAnError) {
    const fs::path dir = FreshDir("levelgen-full");
    const fs::path game = FakeGame(dir);
    fs::create_directory_symlink(VANTREL_ASSETS, dir / "assets");
    for (const char* option : {"--out", "--rounds"}) {
        SCOPED_TRACE(option);
        const Ran ran = Levelgen({"play", game.string(), "--levels", "1", "--seeds", "1", option, "/dev/full"}, dir);
        EXPECT_EQ(ran.exitCode, 1);
        EXPECT_NE(ran.err.find("/dev/full: cannot write the file"), std::string::npos) << ran.err;
    }
    // A table written over one that is there: on a write that fails (here a file-size limit of
    // 4 KB), the old file stays whole and nothing half written is left beside it.
    const fs::path tables = dir / "tables";
    fs::create_directories(tables);
    std::ofstream(tables / "P_CrazyMode.tsv") << "old\n";
    const Ran full = tool_run::RunTool("/bin/sh", {"-c", "trap '' XFSZ; ulimit -f 8; exec \"$0\" crazy \"$1\"", LEVELGEN_EXE,
                                                   (tables / "P_CrazyMode.tsv").string()}, dir);
    EXPECT_EQ(full.exitCode, 1);
    EXPECT_NE(full.err.find("P_CrazyMode.tsv: cannot write the file"), std::string::npos) << full.err;
    EXPECT_EQ(Slurp(tables / "P_CrazyMode.tsv"), "old\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(tables), fs::directory_iterator()), 1);
}

// Ctrl-C (or SIGTERM) in the middle: the runs under way are stopped, no more start, their folders and
// the sampler's copy of the assets are removed, and nothing is written.
TEST(LevelgenPlay, AnInterruptLeavesNoTemporaryFolders) {
    for (const std::string what : {"play", "sample"}) {
        SCOPED_TRACE(what);
        const fs::path dir = FreshDir("levelgen-interrupt-" + what);
        const fs::path tmp = dir / "tmp", written = dir / "written.tsv";
        fs::create_directories(tmp);
        const fs::path game = FakeGame(dir, true);
        fs::create_directory_symlink(VANTREL_ASSETS, dir / "assets");  // the game's table, for play
        std::vector<std::string> args = {what, game.string(), "--jobs", "2", "--out", written.string()};
        if (what == "sample") {
            args.insert(args.end(), {"--assets", VANTREL_ASSETS, "--sets", "5", "--seeds", "1"});
        }
        const auto start = std::chrono::steady_clock::now();
        const pid_t pid = StartLevelgen(args, dir, tmp);
        ASSERT_GT(pid, 0);
        // Once both runs are under way.
        while (Lines(Slurp(dir / "runs.log")).size() < 2 && std::chrono::steady_clock::now() - start < std::chrono::seconds(20)) {
            usleep(10000);
        }
        kill(pid, SIGTERM);
        const Ran ran = FinishLevelgen(pid, dir);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30)) << "the runs were not stopped";
        EXPECT_EQ(ran.exitCode, 130) << ran.err;
        EXPECT_NE(ran.err.find("levelgen " + what + ": interrupted; nothing written"), std::string::npos) << ran.err;
        EXPECT_EQ(Lines(Slurp(dir / "runs.log")).size(), 2u) << "no run starts after the interrupt";
        EXPECT_FALSE(fs::exists(written));
        EXPECT_TRUE(fs::is_empty(tmp));
    }
}
