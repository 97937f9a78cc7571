// The game played without a pointer, as a script runs it: keys:classic with key events only and
// pad:classic through a virtual game pad, from the hall's focus on Classic through a round to the game
// over's Exit and back to the hall. The recording of each run shows what input the game got.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"
#include "tests/app/RunProcess.h"

namespace vt::testing {
namespace {

// Every input event type a recording holds.
std::set<int> recordedTypes(const std::filesystem::path& file) {
    std::set<int> types;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_object() || !j.contains("in")) continue;
        for (const auto& e : j["in"]) types.insert(e[0].get<int>());
    }
    return types;
}

TEST(KeyPadRun, AClassicRoundIsPlayedFromTheHallAndBackWithoutAPointer) {
    using T = InputEvent::Type;
    struct Case {
        const char* plan;
        std::set<int> allowed;
    };
    const Case cases[] = {
        {"keys:classic", {static_cast<int>(T::KeyDown), static_cast<int>(T::KeyUp)}},
        {"pad:classic",
         {static_cast<int>(T::PadAdded), static_cast<int>(T::PadButtonDown), static_cast<int>(T::PadButtonUp),
          static_cast<int>(T::PadAxis), static_cast<int>(T::PadRemoved)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plan);
        std::string name = std::string("keypad-") + c.plan;
        for (char& ch : name) ch = ch == ':' ? '-' : ch;
        const auto dir = freshDir(name);
        const auto r = runVantrel({"--headless", "--host", "sim", "--data-dir", (dir / "data").string(), "--autoplay", c.plan,
                                   "--seconds", "600", "--report", (dir / "r.json").string(), "--record",
                                   (dir / "run.rec").string()},
                                  dir);
        if (r.exitCode != 0 && r.err.find("virtual game pad") != std::string::npos) GTEST_SKIP() << r.err;
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const nlohmann::json report = readJson(dir / "r.json");
        EXPECT_TRUE(report["errors"].empty()) << report["errors"].dump();
        EXPECT_EQ(report["scenes"], (nlohmann::json{"Scene_Boot", "Scene_Hall", "Scene_Game", "Scene_Hall"}));
        ASSERT_EQ(report["rounds"].size(), 1u);
        EXPECT_EQ(report["rounds"][0]["mode"], "classic");
        EXPECT_GE(report["rounds"][0]["balls_launched"].get<int>(), 9) << "every ball of the round was rolled";
        const std::vector<std::string> windows = report["windows"].get<std::vector<std::string>>();
        EXPECT_NE(std::find(windows.begin(), windows.end(), "GameWindow_GameOver"), windows.end());
        EXPECT_EQ(windows.back(), "GameWindow_Hall");
        // Every launch was a swipe's, through the lane's one set of launch rules.
        for (const auto& launch : report["launches"]) EXPECT_EQ(launch["scheme"], "novice");

        const std::set<int> types = recordedTypes(dir / "run.rec");
        ASSERT_FALSE(types.empty());
        for (const int t : types) EXPECT_TRUE(c.allowed.count(t)) << "event type " << t << " is no " << c.plan << " input";
    }
}

TEST(KeyPadRun, AnUnknownKeysOrPadPlanIsABadArgument) {
    for (const char* plan : {"keys:bridge", "pad:", "keys"}) {
        SCOPED_TRACE(plan);
        const auto dir = freshDir("keypad-bad");
        const auto r = runVantrel({"--headless", "--data-dir", (dir / "data").string(), "--autoplay", plan}, dir);
        EXPECT_NE(r.exitCode, 0);
        EXPECT_NE(r.err.find("--autoplay"), std::string::npos) << r.err;
    }
}

}  // namespace
}  // namespace vt::testing
