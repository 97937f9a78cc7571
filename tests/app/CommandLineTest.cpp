#include <gtest/gtest.h>

#include <fcntl.h>

#include "tests/app/RunProcess.h"

namespace vt::testing {
namespace {

TEST(CommandLine, HeadlessRunReportsItsFramesAndSimulatedTime) {
    const auto dir = freshDir("headless600");
    const auto r = runVantrel({"--headless", "--frames", "600", "--data-dir", (dir / "data").string(), "--report",
                               (dir / "r.json").string()},
                              dir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto report = readJson(dir / "r.json");
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report["frames"], 600);
    EXPECT_DOUBLE_EQ(report["simulated_seconds"].get<double>(), 10.0);
    EXPECT_FALSE(report["scenes"].empty());
    EXPECT_TRUE(report["errors"].is_array());
    for (const char* key : {"min", "median", "p99", "max"}) EXPECT_TRUE(report["frame_cpu_us"].contains(key)) << key;
    EXPECT_FALSE(report["checksum"].get<std::string>().empty());
}

TEST(CommandLine, BadArgumentsPrintOneLineAndTheUsageAndExit2) {
    const auto dir = freshDir("badargs");
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"}, {"--frames", "-3"}, {"--screen", "480by800"}, {"--frames", "5", "--seconds", "2"},
        {"--host", "cloud"}, {"--log-level", "loud"}};
    for (const auto& args : cases) {
        const auto r = runVantrel(args, dir);
        EXPECT_EQ(r.exitCode, 2) << args[0];
        EXPECT_NE(r.err.find("vantrel: "), std::string::npos) << args[0];
        EXPECT_NE(r.err.find("Usage:"), std::string::npos) << args[0];
    }
}

TEST(CommandLine, TheSameSeedGivesTheSameChecksum) {
    const auto dir = freshDir("seeded");
    std::string sums[2];
    for (int i = 0; i < 2; ++i) {
        const auto report = dir / ("r" + std::to_string(i) + ".json");
        const auto r = runVantrel({"--headless", "--seed", "5", "--seconds", "2", "--data-dir",
                                   (dir / ("data" + std::to_string(i))).string(), "--report", report.string()},
                                  dir);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        sums[i] = readJson(report)["checksum"].get<std::string>();
    }
    EXPECT_EQ(sums[0], sums[1]);
}

TEST(CommandLine, RecordThenReplayGivesTheSameChecksum) {
    const auto dir = freshDir("replay");
    const auto rec = runVantrel({"--headless", "--seconds", "3", "--record", (dir / "run.rec").string(), "--data-dir",
                                 (dir / "d1").string(), "--report", (dir / "a.json").string()},
                                dir);
    ASSERT_EQ(rec.exitCode, 0) << rec.err;
    const auto rep = runVantrel({"--headless", "--replay", (dir / "run.rec").string(), "--data-dir",
                                 (dir / "d2").string(), "--report", (dir / "b.json").string()},
                                dir);
    ASSERT_EQ(rep.exitCode, 0) << rep.err;
    const auto a = readJson(dir / "a.json");
    const auto b = readJson(dir / "b.json");
    EXPECT_EQ(a["frames"], b["frames"]);
    EXPECT_EQ(a["checksum"], b["checksum"]);
}

}  // namespace
}  // namespace vt::testing

namespace vt::testing {
namespace {

TEST(CommandLine, ARecordedBotRoundReplaysToTheSameRoundAndChecksum) {
    const auto dir = freshDir("replay-round");
    const auto rec = runVantrel({"--headless", "--seed", "9", "--scene", "Scene_Game", "--autoplay", "classic",
                                 "--record", (dir / "round.rec").string(), "--data-dir", (dir / "d1").string(),
                                 "--report", (dir / "a.json").string()},
                                dir);
    ASSERT_EQ(rec.exitCode, 0) << rec.err;
    // The replay has no bot: only the recorded touches play the round again.
    const auto rep = runVantrel({"--headless", "--replay", (dir / "round.rec").string(), "--data-dir",
                                 (dir / "d2").string(), "--report", (dir / "b.json").string()},
                                dir);
    ASSERT_EQ(rep.exitCode, 0) << rep.err;
    const auto a = readJson(dir / "a.json");
    const auto b = readJson(dir / "b.json");
    ASSERT_FALSE(a["rounds"].empty());
    ASSERT_FALSE(b["rounds"].empty());
    EXPECT_GT(a["rounds"].back()["score"].get<int>(), 0);
    EXPECT_EQ(a["rounds"].back()["score"], b["rounds"].back()["score"]);
    EXPECT_EQ(a["launches"].size(), b["launches"].size());
    EXPECT_EQ(a["checksum"], b["checksum"]);
}

}  // namespace
}  // namespace vt::testing
