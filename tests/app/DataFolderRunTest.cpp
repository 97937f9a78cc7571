// The data folder as a careless player meets it: a second copy of the game started on it, a replay
// started on it. Neither may cost the profile anything.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/app/RunProcess.h"

namespace vt::testing {
namespace {

std::string dump(const std::filesystem::path& data, const std::filesystem::path& dir) {
    return runVantrel({"--dump-prefs", "--data-dir", data.string()}, dir, 60).out;
}

// Another copy holds the folder (the lock is taken here as that copy takes it): a run on the folder is
// refused with one line and changes nothing; once the holder is gone, even without closing (a kill),
// the folder is free again.
TEST(DataFolderRun, ASecondCopyOnAFolderInUseIsRefusedWithOneLine) {
    const auto dir = freshDir("second-copy");
    const auto data = dir / "data";
    ASSERT_EQ(runVantrel({"--headless", "--frames", "5", "--data-dir", data.string(), "--set-pref",
                          "Vantrel_totalTickets=50"},
                         dir, 60)
                  .exitCode,
              0);
    const std::string before = dump(data, dir);
    const int holder = open((data / "vantrel.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0);
    const std::vector<std::vector<std::string>> refused = {
        {"--headless", "--frames", "30"},
        {"--headless", "--scene", "Scene_Helix", "--host", "sim", "--autoplay", "helix:1"},
        {"--dump-prefs", "--set-pref", "Vantrel_totalTickets=9"},
    };
    for (std::vector<std::string> args : refused) {
        args.insert(args.end(), {"--data-dir", data.string(), "--set-pref", "Vantrel_totalTickets=9"});
        const auto r = runVantrel(args, dir, 60);
        EXPECT_EQ(r.exitCode, 1) << args[1] << "\n" << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
        EXPECT_NE(r.err.find("in use by another copy of the game"), std::string::npos) << r.err;
    }
    // Reading the profile beside a running game is fine.
    EXPECT_EQ(dump(data, dir), before);
    close(holder);
    EXPECT_EQ(runVantrel({"--headless", "--frames", "5", "--data-dir", data.string()}, dir, 60).exitCode, 0);
}

// A replay plays on a copy of the profile it starts from: replayed twice it ends the same, and the
// player's store and simulated store are exactly as before, unless the replay is asked to play on them.
TEST(DataFolderRun, AReplayLeavesThePlayersProfileAsItWas) {
    const auto dir = freshDir("replay-scratch");
    const auto data = dir / "data";
    const auto rec = runVantrel({"--headless", "--host", "sim", "--seed", "4", "--scene", "Scene_Game", "--autoplay",
                                 "classic", "--record", (dir / "round.rec").string(), "--data-dir", data.string()},
                                dir, 300);
    ASSERT_EQ(rec.exitCode, 0) << rec.err;
    const std::string profile = dump(data, dir);
    const std::string host = slurp(data / "simulated-host.json");
    ASSERT_NE(profile.find("Vantrel_totalTickets"), std::string::npos);
    std::string sums[2];
    for (int i = 0; i < 2; ++i) {
        const auto report = dir / ("r" + std::to_string(i) + ".json");
        const auto r = runVantrel({"--headless", "--replay", (dir / "round.rec").string(), "--data-dir", data.string(),
                                   "--report", report.string()},
                                  dir, 300);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        sums[i] = readJson(report)["checksum"].get<std::string>();
        const auto rounds = readJson(report)["rounds"];
        ASSERT_FALSE(rounds.empty());
        EXPECT_GT(rounds.back()["tickets"].get<int>(), 0) << "the replayed round won nothing to keep out";
        EXPECT_EQ(dump(data, dir), profile) << "replay " << i;
        EXPECT_EQ(slurp(data / "simulated-host.json"), host) << "replay " << i;
    }
    EXPECT_EQ(sums[0], sums[1]);

    const auto into = runVantrel({"--headless", "--replay", (dir / "round.rec").string(), "--replay-into-profile",
                                  "--data-dir", data.string()},
                                 dir, 300);
    ASSERT_EQ(into.exitCode, 0) << into.err;
    EXPECT_NE(dump(data, dir), profile) << "asked to, the replay plays on the profile itself";
}

// A damaged simulated store's file: the game sets it aside, says so, and goes on; the economy check
// answers each kind of damage in one line, not a traceback.
TEST(DataFolderRun, ADamagedSimulatedStoreFileIsSetAsideAndCheckedInOneLine) {
    const auto dir = freshDir("damaged-host");
    const auto data = dir / "data";
    ASSERT_EQ(runVantrel({"--headless", "--host", "sim", "--frames", "10", "--data-dir", data.string(), "--report",
                          (dir / "r.json").string()},
                         dir, 60)
                  .exitCode,
              0);
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"a list", "[1]"},
        {"led by a byte-order mark", "\xef\xbb\xbf{}"},
        {"not UTF-8", "{\"orders\": \"\xff\"}"},
        {"nested deeply", std::string(100000, '[') + std::string(100000, ']')},
        {"bad orders", "{\"orders\": 5}"},
    };
    const std::string check = std::string(VANTREL_SOURCE_DIR) + "/scripts/check-economy --vantrel " + VANTREL_EXE + " " +
                              data.string() + " " + (dir / "r.json").string();
    for (const Case& c : cases) {
        std::ofstream(data / "simulated-host.json", std::ios::binary | std::ios::trunc) << c.bytes;
        const int code = std::system((check + " > " + (dir / "out.txt").string() + " 2> " + (dir / "err.txt").string()).c_str());
        ASSERT_TRUE(WIFEXITED(code)) << c.name;
        EXPECT_EQ(WEXITSTATUS(code), 2) << c.name;
        const std::string err = slurp(dir / "err.txt");
        EXPECT_TRUE(err.starts_with("check-economy: ") && err.find('\n') == err.size() - 1) << c.name << "\n" << err;
    }

    // The game itself: the damaged file goes aside whole, and the run goes on.
    std::ofstream(data / "simulated-host.json", std::ios::binary | std::ios::trunc) << "{\"orders\": [";
    const auto r = runVantrel({"--headless", "--host", "sim", "--frames", "10", "--data-dir", data.string()}, dir, 60);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("set it aside"), std::string::npos) << r.err;
    int aside = 0;
    for (const auto& e : std::filesystem::directory_iterator(data)) {
        if (e.path().filename().string().starts_with("simulated-host.json.damaged-")) {
            ++aside;
            EXPECT_EQ(slurp(e.path()), "{\"orders\": [");
        }
    }
    EXPECT_EQ(aside, 1);
}

// A data folder on a read-only mount: --dump-prefs shows the profile (SQLite could make no -shm file
// there), and --dump-prefs --set-pref is an error that prints no dump, not the old values as if set.
// Mounting needs a user namespace; without one the test is skipped.
TEST(DataFolderRun, AProfileOnAReadOnlyMountIsShownAndNotClaimedSet) {
    if (std::system("unshare -rm true > /dev/null 2>&1") != 0) GTEST_SKIP() << "no user namespaces here";
    const auto dir = freshDir("read-only-mount");
    const auto data = dir / "data";
    ASSERT_EQ(runVantrel({"--headless", "--frames", "5", "--data-dir", data.string(), "--set-pref",
                          "Vantrel_totalTickets=777"},
                         dir, 60)
                  .exitCode,
              0);
    const std::string exe = VANTREL_EXE;
    const std::string d = data.string();
    const std::string o = dir.string();
    const std::string script = "mount --bind -o ro " + d + " " + d + " && " + exe + " --dump-prefs --data-dir " + d + " > " +
                               o + "/dump.txt 2> " + o + "/dump-err.txt; echo $? > " + o + "/dump-code.txt; " + exe +
                               " --dump-prefs --set-pref Vantrel_totalTickets=5 --data-dir " + d + " > " + o +
                               "/set.txt 2> " + o + "/set-err.txt; echo $? > " + o + "/set-code.txt";
    ASSERT_EQ(std::system(("unshare -rm sh -c '" + script + "'").c_str()), 0);
    EXPECT_EQ(slurp(dir / "dump-code.txt"), "0\n") << slurp(dir / "dump-err.txt");
    EXPECT_NE(slurp(dir / "dump.txt").find("Vantrel_totalTickets\tint\t777\n"), std::string::npos) << slurp(dir / "dump-err.txt");
    EXPECT_EQ(slurp(dir / "set-code.txt"), "1\n");
    EXPECT_EQ(slurp(dir / "set.txt"), "");
    EXPECT_NE(slurp(dir / "set-err.txt").find("cannot be written; nothing was set"), std::string::npos) << slurp(dir / "set-err.txt");
}

}  // namespace
}  // namespace vt::testing
