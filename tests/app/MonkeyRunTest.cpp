// The monkey as CI runs it: a few seeds for a minute and a half each under the hostile host must find
// nothing and say what it did; and a fault it does find is named with its frame, its check and the
// last actions before it, fails the run, and leaves a recording that replays the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/Options.h"
#include "app/Runner.h"
#include "app/bots/HallBots.h"
#include "app/bots/MonkeyBot.h"
#include "engine/core/Log.h"
#include "engine/core/RunReport.h"
#include "engine/core/Time.h"
#include "engine/platform/Bot.h"
#include "engine/prefs/Prefs.h"
#include "tests/app/RunProcess.h"

namespace vt::testing {
namespace {

bool holds(const nlohmann::json& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// Every seed gets its own folder, so no run starts from the profile or the report of the one
// before.
TEST(MonkeyRun, AShortMonkeyUnderAHostileHostFindsNothingAndSaysWhatItDid) {
    for (const char* seed : {"1", "2", "3"}) {
        SCOPED_TRACE(std::string("seed ") + seed);
        const auto dir = freshDir(std::string("monkey-") + seed);
        const auto r = runVantrel({"--headless", "--host", "sim:hostile", "--seed", seed, "--autoplay", "monkey:90",
                                   "--data-dir", (dir / "data").string(), "--report", (dir / "r.json").string()},
                                  dir, 300);
        const auto report = readJson(dir / "r.json");
        // The report is const, and nlohmann's const operator[] must not be given a key that is
        // absent, so the section is asserted before it is read. On failure the run's error output
        // is shown in its place.
        ASSERT_TRUE(report.contains("monkey")) << r.err;
        const auto& m = report["monkey"];
        EXPECT_EQ(r.exitCode, 0) << m["violations"].dump(1);
        EXPECT_TRUE(m["violations"].empty());
        EXPECT_EQ(m["stuck"], 0);
        // A monkey that did nothing would also find nothing. More than 60 taps in 90 s, about two
        // every three seconds, and the hall among its scenes and windows show that it really
        // played.
        EXPECT_GT(m["taps"].get<int>(), 60);
        EXPECT_TRUE(holds(m["scenes"], "Scene_Hall"));
        EXPECT_TRUE(holds(m["windows_seen"], "GameWindow_Hall"));
        EXPECT_NEAR(report["simulated_seconds"].get<double>(), 90.0, 0.1);
        EXPECT_FALSE(std::filesystem::exists(dir / "r.json.rec")) << "a run that found nothing keeps no recording";
    }
}

// The monkey with a fault planted in the game it plays: an error logged 20 s in.
class PlantedFaultMonkey final : public Bot {
public:
    // The error is logged before the monkey takes its turn, so it already stands in the log when
    // the monkey runs in that frame. planted_ keeps it to one error, since the test counts exactly
    // one violation.
    void beforeFrame() override {
        if (!planted_ && Time::unscaledTime() >= 20.0f) {
            planted_ = true;
            Log::error("a planted fault");
        }
        monkey_.beforeFrame();
    }
    // All the rest goes straight to the monkey, so the runner deals with this bot as with the real
    // one. Bot has answers of its own for exitCode, runEnded, wantsRecording and recordingTo:
    // leave one out here and the class still compiles, but the monkey is no longer asked.
    bool finished() const override { return monkey_.finished(); }
    double lastProgressTime() const override { return monkey_.lastProgressTime(); }
    int exitCode() const override { return monkey_.exitCode(); }
    void runEnded() override { monkey_.runEnded(); }
    bool wantsRecording() const override { return monkey_.wantsRecording(); }
    void recordingTo(std::string path) override { monkey_.recordingTo(std::move(path)); }

private:
    MonkeyBot monkey_{40.0};
    bool planted_ = false;
};

TEST(MonkeyRun, AViolationNamesItsFrameCheckAndLastActionsAndItsRecordingReplays) {
    BotRegistry::add("test-planted-monkey", [](std::string_view) { return std::make_unique<PlantedFaultMonkey>(); });
    const auto dir = freshDir("monkey-planted");
    // This run happens inside the test process, because the planted bot is registered only here
    // and the game's executable would not know its name.
    app::Options o;
    o.headless = true;
    o.seed = 4;
    o.host = "sim:hostile";
    o.dataDir = (dir / "data").string();
    o.assetsDir = VANTREL_BINARY_DIR "/assets";
    o.autoplay = "test-planted-monkey";
    o.reportFile = (dir / "r.json").string();
    // Logged errors and report sections are kept for the whole process. What an earlier test left
    // behind could be taken for a second violation.
    Log::clearErrors();
    RunReport::clear();
    EXPECT_EQ(app::run(o), 1) << "a violation fails the run";
    Prefs::close();
    const auto report = readJson(dir / "r.json");
    ASSERT_TRUE(report.contains("monkey"));
    const auto& violations = report["monkey"]["violations"];
    ASSERT_EQ(violations.size(), 1u) << violations.dump(1);
    const auto& v = violations[0];
    EXPECT_EQ(v["check"], "error logged");
    EXPECT_EQ(v["detail"], "a planted fault");
    // 20 s at 60 frames a second is frame 1200; two frames either way are allowed for rounding in
    // the clock.
    EXPECT_NEAR(v["frame"].get<double>(), 20.0 * 60.0, 2.0);
    ASSERT_TRUE(v["last_actions"].is_array());
    EXPECT_GE(v["last_actions"].size(), 1u);
    EXPECT_LE(v["last_actions"].size(), 10u);
    const std::string recording = v["recording"].get<std::string>();
    ASSERT_TRUE(std::filesystem::exists(recording));
    // Played back, the recording comes to the same end.
    const auto replay = runVantrel({"--headless", "--replay", recording, "--data-dir", (dir / "replay").string(), "--report",
                                    (dir / "replay.json").string()},
                                   dir, 300);
    // The recorded run ended with 1, its replay must end with 0: the error came from the bot, not
    // from the game, and no bot is named for the replay. Equal frame counts and checksums then
    // show that the game itself went the same way.
    ASSERT_EQ(replay.exitCode, 0) << replay.err;
    const auto replayed = readJson(dir / "replay.json");
    EXPECT_EQ(replayed["frames"], report["frames"]);
    EXPECT_EQ(replayed["checksum"], report["checksum"]);
}

TEST(MonkeyRun, ThePlanTakesAWholeNumberOfSecondsAboveZero) {
    HallBots::registerAll();
    for (const char* plan : {"monkey", "monkey:", "monkey:0", "monkey:-5", "monkey:1.5", "monkey:ten"}) {
        SCOPED_TRACE(plan);
        EXPECT_FALSE(BotRegistry::check(plan).empty());
    }
    // An empty answer means the plan is accepted. The same bot name passes here with 600, so the
    // plans above were refused for their number and not for an unknown bot.
    EXPECT_TRUE(BotRegistry::check("monkey:600").empty());
}

}  // namespace
}  // namespace vt::testing
