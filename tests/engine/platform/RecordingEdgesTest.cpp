// Recordings at their edges: a host message comes back on the very frame it first arrived, a file
// that is not a recording is refused whatever else it holds, and what a frame recorded is in the file
// by the time that frame is over, so a killed run keeps all but the frame it was killed in.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/HeadlessDriver.h"
#include "engine/platform/SessionRecorder.h"

namespace vt {
namespace {

// Notes the frame on which each host message reached it.
class Receiver : public Behaviour {
public:
    bool OnMessage(std::string_view method, std::string_view text) override {
        heard.emplace_back(Time::frameCount(), std::string(method) + ":" + std::string(text));
        return true;
    }
    std::vector<std::pair<std::uint64_t, std::string>> heard;
};

void registerReceiverScene(Engine& engine) {
    engine.registerScene("Receiving", [](SceneBuild& build) {
        build.step([] { GameObject::create("AndroidManager")->addComponent<Receiver>(); });
    });
}

std::filesystem::path tempFile(const std::string& name) {
    return std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()));
}

std::vector<nlohmann::json> linesOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<nlohmann::json> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty()) lines.push_back(nlohmann::json::parse(line, nullptr, false));
    }
    return lines;
}

TEST(RecordingEdges, AHostMessageReplaysOnTheFrameItWasDelivered) {
    const auto file = tempFile("vantrel-rec-messages");
    std::vector<std::pair<std::uint64_t, std::string>> live;
    std::uint64_t frames = 0;
    {
        Engine engine;
        registerReceiverScene(engine);
        ASSERT_TRUE(engine.loadSceneNow("Receiving"));
        SessionRecorder recorder(engine, file, {{"seed", 1}});
        HeadlessDriver driver(engine);
        driver.step(2);
        driver.hostMessage("AndroidManager", "onAdsSuccess", "");
        driver.step(3);
        driver.tap({100, 100});
        driver.hostMessage("AndroidManager", "onPrice", "a");
        driver.hostMessage("AndroidManager", "onPrice", "b");
        driver.step(1);
        driver.hostMessage("AndroidManager", "onQuit", "");
        driver.step(4);
        live = GameObject::find("AndroidManager")->getComponent<Receiver>()->heard;
        frames = engine.frameCount();
    }
    ASSERT_EQ(live.size(), 4u);
    auto replay = SessionReplay::open(file);
    ASSERT_TRUE(replay);
    Engine engine;
    registerReceiverScene(engine);
    ASSERT_TRUE(engine.loadSceneNow("Receiving"));
    HeadlessDriver driver(engine);
    while (engine.frameCount() < frames) {
        replay->beforeFrame(engine.frameCount() + 1);
        driver.step();
    }
    EXPECT_EQ(GameObject::find("AndroidManager")->getComponent<Receiver>()->heard, live);
    std::filesystem::remove(file);
}

TEST(RecordingEdges, AFileWithoutTheRecordingMarkIsRefused) {
    const auto file = tempFile("vantrel-rec-unmarked");
    const std::string unmarked[] = {
        // A run report, a recording's header with its mark renamed, and a body with no header.
        "{\"frames\": 600, \"seed\": 1}\n{\"f\": 3, \"msg\": [[\"AndroidManager\", \"onQuit\", \"\"]]}\n{\"end\": 600}\n",
        "{\"vantrel_record\": 1, \"seed\": 5, \"fps\": 60}\n{\"end\": 10}\n",
        "{\"f\": 1, \"in\": [[0, 0, 10.0, 10.0, 0.0]]}\n{\"end\": 4}\n",
    };
    for (const std::string& text : unmarked) {
        SCOPED_TRACE(text);
        std::ofstream(file, std::ios::trunc) << text;
        Log::clearErrors();
        EXPECT_FALSE(SessionReplay::open(file));
        EXPECT_EQ(Log::errors().size(), 1u);
    }
    // The same lines under the mark are a recording.
    std::ofstream(file, std::ios::trunc) << "{\"vantrel_recording\": 1, \"seed\": 5}\n{\"end\": 10}\n";
    EXPECT_TRUE(SessionReplay::open(file));
    std::filesystem::remove(file);
}

TEST(RecordingEdges, EachFrameIsInTheFileOnceTheFrameHasEnded) {
    const auto file = tempFile("vantrel-rec-live");
    Engine engine;
    registerReceiverScene(engine);
    ASSERT_TRUE(engine.loadSceneNow("Receiving"));
    SessionRecorder recorder(engine, file, {{"seed", 1}});
    HeadlessDriver driver(engine);
    // What each frame got, as the run saw it.
    std::map<std::uint64_t, std::string> fed;
    driver.step(2);
    driver.hostMessage("AndroidManager", "onAdsSuccess", "");  // reaches frame 3
    fed[engine.frameCount() + 1] = "msg";
    driver.step(1);
    driver.touchBegan(0, {50, 60});  // frame 4
    fed[engine.frameCount() + 1] = "in";
    driver.step(1);
    driver.hostMessage("AndroidManager", "onPrice", "x");  // frame 5, and no input for a long while
    fed[engine.frameCount() + 1] = "msg";
    for (int i = 0; i < 40; ++i) {
        driver.step(1);
        // The file as a kill now would leave it: every frame that has ended is in it.
        std::map<std::uint64_t, std::string> inFile;
        for (const nlohmann::json& line : linesOf(file)) {
            if (!line.contains("f")) continue;
            inFile[line["f"].get<std::uint64_t>()] = line.contains("msg") ? "msg" : "in";
        }
        std::map<std::uint64_t, std::string> ended;
        for (const auto& [frame, what] : fed) {
            if (frame <= engine.frameCount()) ended[frame] = what;
        }
        ASSERT_EQ(inFile, ended) << "after frame " << engine.frameCount();
    }
}

}  // namespace
}  // namespace vt
