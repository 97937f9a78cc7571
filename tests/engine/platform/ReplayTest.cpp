/*
 * Plays a small scene whose end state depends on touches, random numbers and a host message,
 * records the run to a temporary file, then drives a second engine from that file and compares
 * state checksums. The recording half has its own scope, so engine and recorder are gone before
 * the file is opened. The replay half takes seed and length from the file and must load the same
 * scene first. Other tests check that damaged or absent files do not open, and that the headless
 * driver turns seconds into frames.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/platform/HeadlessDriver.h"
#include "engine/platform/SessionRecorder.h"

namespace vt {
namespace {

// Follows the finger, jitters by the shared random source and jumps on a host message, so the
// final state depends on every kind of recorded input.
class Follower : public Behaviour {
public:
    void Update() override {
        for (const Touch& t : Input::touches()) {
            // The phase goes into z, so a touch with the right point but the wrong phase gives
            // another position.
            transform().setPosition({t.position.x, t.position.y, static_cast<float>(t.phase)});
        }
        Vec3 p = transform().position();
        // Drawn on every update, touched or not, so a different seed or one frame more or less
        // changes the end position.
        p.z += Random::range(-0.01f, 0.01f);
        transform().setPosition(p);
    }
    bool OnMessage(std::string_view method, std::string_view text) override {
        if (method != "Jump") return false;
        // The scale is the text's length: "abc" gives 3, which the replay is checked for.
        transform().setLocalScale(Vec3{static_cast<float>(text.size())});
        return true;
    }
};

void registerPlayground(Engine& engine) {
    engine.registerScene("Playground", [](SceneBuild& build) {
        build.step([] { GameObject::create("Follower")->addComponent<Follower>(); });
    });
}

std::filesystem::path tempFile(const char* name) {
    // The process id keeps two runs at the same time from writing the same file.
    return std::filesystem::temp_directory_path() / (std::string(name) + std::to_string(getpid()));
}

TEST(Replay, ARecordedRunReplaysToTheSameChecksum) {
    const auto file = tempFile("vantrel-replay-");
    std::uint64_t recorded = 0;
    std::uint64_t frames = 0;
    {
        Engine engine(EngineConfig{.seed = 77});
        registerPlayground(engine);
        ASSERT_TRUE(engine.loadSceneNow("Playground"));
        // The header's seed must equal the engine's, because the replay builds its own engine from
        // it.
        SessionRecorder recorder(engine, file, {{"seed", 77}});
        HeadlessDriver driver(engine);
        driver.step(3);
        driver.swipe({100, 100}, {140, 400}, 5);
        driver.hostMessage("Follower", "Jump", "abc");
        driver.step(2);
        driver.tap({300, 300});
        driver.step(4);
        recorded = engine.stateChecksum();
        frames = engine.frameCount();
    }
    auto replay = SessionReplay::open(file);
    ASSERT_TRUE(replay);
    EXPECT_EQ(replay->frameCount(), frames);
    Engine engine(EngineConfig{.seed = replay->header().value("seed", 0u)});
    registerPlayground(engine);
    ASSERT_TRUE(engine.loadSceneNow("Playground"));
    HeadlessDriver driver(engine);
    while (engine.frameCount() < replay->frameCount()) {
        // The replay is told the frame about to run, hence the + 1: with no frame run yet it is
        // asked for frame 1.
        replay->beforeFrame(engine.frameCount() + 1);
        driver.step();
    }
    EXPECT_EQ(engine.stateChecksum(), recorded);
    EXPECT_FLOAT_EQ(GameObject::find("Follower")->transform().localScale().x, 3.0f);
    std::filesystem::remove(file);
}

TEST(Replay, ADamagedRecordingIsRefused) {
    const auto file = tempFile("vantrel-bad-replay-");
    {
        std::ofstream out(file);
        // Both lines parse as JSON and the header has its mark, so the refusal must come from what
        // the lines hold.
        out << "{\"vantrel_recording\":1}\n{\"f\":3,\"in\":[[99,0,0,0,0]]}\n";
    }
    EXPECT_FALSE(SessionReplay::open(file));
    {
        // Opening the stream again empties the file, and the scope's end flushes it before it is
        // read.
        std::ofstream out(file);
        out << "not json at all\n";
    }
    EXPECT_FALSE(SessionReplay::open(file));
    EXPECT_FALSE(SessionReplay::open(file.string() + "-missing"));
    std::filesystem::remove(file);
}

TEST(HeadlessDriver, StepsSimulatedTimeAtItsFrameRate) {
    Engine engine;
    HeadlessDriver driver(engine, 30);
    driver.stepSeconds(2.0);
    EXPECT_EQ(engine.frameCount(), 60u);
    EXPECT_NEAR(engine.unscaledTime(), 2.0, 1e-9);
    EXPECT_EQ(driver.frameCpuMicros().size(), 60u);
    int seen = 0;
    // The predicate first holds on its fifth call, well inside the limit of 100; the next one
    // never holds, so that call gives up after 3 and returns false.
    EXPECT_TRUE(driver.stepUntil([&] { return ++seen == 5; }, 100));
    EXPECT_FALSE(driver.stepUntil([] { return false; }, 3));
}

}  // namespace
}  // namespace vt
