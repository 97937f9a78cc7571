// Waits at their edges: a wait that is over at once still gives up the rest of the frame, and a frame
// that took far too long (a stall, a debugger) moves the game on by the longest step only.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace vt {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Starts one sequence from its Update on the frame it is told to, and notes the frame it resumed on.
class Starter : public Behaviour {
public:
    std::function<Coroutine(Starter&)> sequence;
    std::uint64_t startOn = 0;
    std::uint64_t startedOn = 0;
    std::uint64_t resumedOn = 0;
    void Update() override {
        if (Time::frameCount() != startOn) return;
        startedOn = Time::frameCount();
        StartCoroutine(sequence(*this));
    }
};

Coroutine zeroSeconds(Starter& s) {
    co_await WaitForSeconds{0.0f};
    s.resumedOn = Time::frameCount();
}
Coroutine zeroRealSeconds(Starter& s) {
    co_await WaitForSecondsRealtime{0.0f};
    s.resumedOn = Time::frameCount();
}
Coroutine alreadyTrue(Starter& s) {
    co_await WaitUntil{[] { return true; }};
    s.resumedOn = Time::frameCount();
}
Coroutine alreadyFalse(Starter& s) {
    co_await WaitWhile{[] { return false; }};
    s.resumedOn = Time::frameCount();
}
Coroutine nextFrame(Starter& s) {
    co_await NextFrame{};
    s.resumedOn = Time::frameCount();
}

TEST(WaitEdges, AWaitThatIsOverAtOnceResumesOnTheNextFrameNotTheSameOne) {
    struct Case {
        const char* what;
        Coroutine (*sequence)(Starter&);
    };
    const Case cases[] = {
        {"a zero-second wait", zeroSeconds},
        {"a zero-second real-time wait", zeroRealSeconds},
        {"a wait until something already true", alreadyTrue},
        {"a wait while something already false", alreadyFalse},
        {"a wait for the next frame", nextFrame},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine engine;
        auto* starter = GameObject::create("s")->addComponent<Starter>();
        starter->sequence = c.sequence;
        starter->startOn = 3;
        for (int i = 0; i < 6; ++i) engine.frame(kFrame);
        ASSERT_EQ(starter->startedOn, 3u);
        EXPECT_EQ(starter->resumedOn, 4u);
    }
}

TEST(WaitEdges, AFrameOfTwoSecondsAdvancesGameTimeByTheLongestStepOnly) {
    struct Case {
        float timeScale;
        double realSeconds;
        double gameSeconds;
        std::uint64_t fixedSteps;
    };
    const double longest = 1.0 / 3.0;
    const Case cases[] = {
        {1.0f, 2.0, longest, 16},           // a third of a second: 16 whole steps of 0.02 s
        {1.0f, 0.25, 0.25, 12},             // a long frame within the limit counts in full
        {0.5f, 2.0, longest * 0.5, 8},      // the cut comes before the time scale
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.realSeconds);
        Engine engine;
        engine.setTimeScale(c.timeScale);
        engine.frame(c.realSeconds);
        EXPECT_NEAR(engine.time(), c.gameSeconds, 1e-6);
        EXPECT_NEAR(engine.unscaledTime(), std::min(c.realSeconds, longest), 1e-6);
        EXPECT_NEAR(engine.deltaTime(), c.gameSeconds, 1e-6);
        EXPECT_EQ(engine.fixedStepCount(), c.fixedSteps);
    }
}

}  // namespace
}  // namespace vt
