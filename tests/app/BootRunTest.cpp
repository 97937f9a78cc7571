/*
 * Runs the game through runVantrel and judges it by its exit code, the text it prints, the JSON
 * report and the prefs store it leaves. Each test works in a folder from freshDir, so runs share
 * saved state only where a test passes the same data path again. Where a report is read, the exit
 * code is asserted first, because a run that failed may have left no report to read.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/prefs/Prefs.h"
#include "tests/app/RunProcess.h"

namespace vt::testing {
namespace {

// Looked for in both directions: the first run on a data folder must print it, and the second must
// not.
constexpr const char* kFirstStartLine = "First start";

// An empty scene list gives an empty string, so the comparison fails with a readable message;
// back() on an empty JSON array is undefined. The key itself must exist, because operator[] on a
// const object does not add it.
std::string lastScene(const nlohmann::json& report) {
    return report["scenes"].empty() ? std::string() : report["scenes"].back().get<std::string>();
}

TEST(BootRun, AnEmptyDataFolderBootsIntoTheHallAndKeepsTheFirstStartKeys) {
    const auto dir = freshDir("boot-empty");
    const std::string data = (dir / "data").string();
    const auto first = runVantrel({"--headless", "--data-dir", data, "--seconds", "5", "--report", (dir / "r.json").string()}, dir);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const auto report = readJson(dir / "r.json");
    EXPECT_EQ(lastScene(report), "Scene_Hall");
    EXPECT_EQ(report["scenes"].front(), "Scene_Boot");
    EXPECT_TRUE(report["errors"].empty()) << report["errors"].dump();
    EXPECT_NE(first.err.find(kFirstStartLine), std::string::npos);

    // The dump has one line per key: name, type and value, parted by tabs and sorted by name. It
    // is compared whole, so an extra key, another type or another order fails too.
    const std::string freshKeys =
        "Vantrel_ballLock0\tint\t1\nVantrel_crazyModeLevelLock0\tint\t1\nVantrel_firstStartGame\tint\t1\n"
        "Vantrel_sceneLock0\tint\t1\nVantrel_totalTickets\tint\t0\n";
    const auto dump = runVantrel({"--data-dir", data, "--dump-prefs"}, dir);
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    EXPECT_EQ(dump.out, freshKeys);

    // The player earns tickets; the next start keeps them and sets nothing up again.
    ASSERT_TRUE(Prefs::open(data));
    // 250 differs from the 0 of a first start, so a second setup would show in the later dump. The
    // store is closed again before the next run opens the same folder.
    Prefs::SetInt("Vantrel_totalTickets", 250);
    Prefs::close();
    const auto second = runVantrel({"--headless", "--data-dir", data, "--seconds", "5", "--report", (dir / "r2.json").string()}, dir);
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(second.err.find(kFirstStartLine), std::string::npos) << second.err;
    EXPECT_EQ(lastScene(readJson(dir / "r2.json")), "Scene_Hall");
    const auto dumpAgain = runVantrel({"--data-dir", data, "--dump-prefs"}, dir);
    EXPECT_EQ(dumpAgain.out,
              "Vantrel_ballLock0\tint\t1\nVantrel_crazyModeLevelLock0\tint\t1\nVantrel_firstStartGame\tint\t1\n"
              "Vantrel_sceneLock0\tint\t1\nVantrel_totalTickets\tint\t250\n");
}

// A bot that has launched nothing yet when the run ends still reports its lists as lists.
TEST(BootRun, AReportsListsAreListsEvenWhenNothingWasAddedToThem) {
    const auto dir = freshDir("boot-empty-lists");
    const auto r = runVantrel({"--headless", "--data-dir", (dir / "data").string(), "--scene", "Scene_Game", "--autoplay",
                               "classic", "--seconds", "4", "--report", (dir / "r.json").string()},
                              dir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto report = readJson(dir / "r.json");
    for (const char* list : {"windows", "rounds", "launches", "ledger", "orders_granted", "purchases", "pages_opened"}) {
        SCOPED_TRACE(list);
        // Must come before the lookup below, which is undefined for a missing key in a const
        // object.
        ASSERT_TRUE(report.contains(list));
        EXPECT_TRUE(report[list].is_array()) << report[list].dump();
    }
    // Proves the premise: had the bot launched within four seconds, the empty case would not have
    // been tested.
    EXPECT_TRUE(report["launches"].empty());
}

// An unknown start scene is a bad argument, found before anything is booted or written.
TEST(BootRun, AnUnknownStartSceneIsABadArgumentAndNothingRuns) {
    const auto dir = freshDir("boot-unknown-scene");
    const auto r = runVantrel({"--headless", "--data-dir", (dir / "data").string(), "--seconds", "5", "--scene",
                               "Scene_Nowhere", "--report", (dir / "r.json").string()},
                              dir);
    EXPECT_EQ(r.exitCode, 2) << r.err;
    EXPECT_NE(r.err.find("Scene_Nowhere"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Scene_Hall"), std::string::npos) << "the message lists the scenes there are: " << r.err;
    // Both paths were on the command line, so their absence shows that the refusal came first.
    EXPECT_FALSE(std::filesystem::exists(dir / "r.json"));
    EXPECT_FALSE(std::filesystem::exists(dir / "data"));
}

TEST(BootRun, TheSimulatedHostBootsAndReplaysToTheSameChecksum) {
    const auto dir = freshDir("boot-sim");
    const auto rec = runVantrel({"--headless", "--host", "sim", "--seconds", "4", "--record", (dir / "run.rec").string(),
                                 "--data-dir", (dir / "d1").string(), "--report", (dir / "a.json").string()},
                                dir);
    ASSERT_EQ(rec.exitCode, 0) << rec.err;
    EXPECT_NE(rec.err.find("Native host: sim"), std::string::npos);
    // The replay gets its own data folder, so nothing saved while recording can change how it
    // starts.
    const auto rep = runVantrel({"--headless", "--host", "sim", "--replay", (dir / "run.rec").string(), "--data-dir",
                                 (dir / "d2").string(), "--report", (dir / "b.json").string()},
                                dir);
    ASSERT_EQ(rep.exitCode, 0) << rep.err;
    const auto a = readJson(dir / "a.json");
    const auto b = readJson(dir / "b.json");
    EXPECT_EQ(lastScene(a), "Scene_Hall");
    EXPECT_EQ(a["checksum"], b["checksum"]);
}

}  // namespace
}  // namespace vt::testing
