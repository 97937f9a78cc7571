/*
 * Drives an engine in frames of 1/60 s and checks how fixed updates and waiting sequences follow
 * the clock. Small behaviours do the waiting and leave what they saw in public fields, which the
 * tests read between calls to frame(). The last tests destroy the owner of a waiting sequence and
 * check that the sequence goes with it, along with whatever its condition captured.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace vt {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class FixedCounter : public Behaviour {
public:
    void FixedUpdate() override {
        ++steps;
        // Inside a fixed update deltaTime() reads as the fixed step of 0.02 s, not as the frame's
        // 1/60 s.
        stepDelta = Time::deltaTime();
    }
    int steps = 0;
    float stepDelta = 0.0f;
};

class Waiter : public Behaviour {
public:
    Coroutine WaitScaled(float seconds) {
        co_await WaitForSeconds{seconds};
        // Noted in unscaled time, so a scaled wait can be measured on the real clock. The starting
        // value of -1 means the wait has not ended.
        doneAtReal = Time::unscaledTime();
    }
    Coroutine WaitReal(float seconds) {
        co_await WaitForSecondsRealtime{seconds};
        doneAtReal = Time::unscaledTime();
    }
    Coroutine Nested() {
        co_await WaitScaled(0.1f);
        afterChild = true;
    }
    Coroutine UntilFlag() {
        // The predicate reads flag through this, so a test can end the wait by setting the field
        // between frames.
        co_await WaitUntil{[this] { return flag; }};
        afterChild = true;
    }
    Coroutine AtEndOfFrame() {
        co_await EndOfFrame{};
        endOfFrameSeen = Time::frameCount();
    }
    float doneAtReal = -1.0f;
    bool afterChild = false;
    bool flag = false;
    std::uint64_t endOfFrameSeen = 0;
};

struct ScaleCase {
    float scale;
    int frames;
    int expectedSteps;
};

// The step count is scaled time divided by 0.02 s: at scale 0.3, one real second is 0.3 s of game
// time, so 15 steps.
TEST(Time, FixedStepsFollowTheTimeScale) {
    // 60 frames of 1/60 s: one second of real time.
    const ScaleCase cases[] = {{1.0f, 60, 50}, {0.3f, 60, 15}, {0.0f, 60, 0}, {2.0f, 60, 100}};
    for (const ScaleCase& c : cases) {
        Engine engine;
        auto* counter = GameObject::create("c")->addComponent<FixedCounter>();
        engine.setTimeScale(c.scale);
        for (int i = 0; i < c.frames; ++i) engine.frame(kFrame);
        EXPECT_EQ(counter->steps, c.expectedSteps) << "scale " << c.scale;
        if (c.expectedSteps > 0) {
            EXPECT_FLOAT_EQ(counter->stepDelta, 0.02f);
        }
    }
}

TEST(Time, ScaledWaitsStretchWithTheTimeScale) {
    struct Case {
        float scale;
        float expectedReal;  // negative: never ends
    };
    const Case cases[] = {{1.0f, 0.8f}, {0.3f, 0.8f / 0.3f}, {0.0f, -1.0f}};
    for (const Case& c : cases) {
        Engine engine;
        auto* w = GameObject::create("w")->addComponent<Waiter>();
        engine.setTimeScale(c.scale);
        engine.frame(kFrame);
        const float startReal = Time::unscaledTime();
        w->StartCoroutine(w->WaitScaled(0.8f));
        // Five seconds outlast the slowest wait that ends, 0.8 / 0.3 = 2.67 s, so at scale 0 a
        // doneAtReal still at -1 counts as never.
        for (int i = 0; i < 60 * 5; ++i) engine.frame(kFrame);
        if (c.expectedReal < 0) {
            EXPECT_LT(w->doneAtReal, 0.0f) << "scale " << c.scale;
        } else {
            // A sequence resumes on a frame, not at an exact time, hence the slack of one and a
            // half frames.
            EXPECT_NEAR(w->doneAtReal - startReal, c.expectedReal, 1.5 * kFrame) << "scale " << c.scale;
        }
    }
}

TEST(Time, RealtimeWaitIgnoresTheTimeScale) {
    Engine engine;
    auto* w = GameObject::create("w")->addComponent<Waiter>();
    engine.setTimeScale(0.0f);
    engine.frame(kFrame);
    const float startReal = Time::unscaledTime();
    w->StartCoroutine(w->WaitReal(0.5f));
    for (int i = 0; i < 60; ++i) engine.frame(kFrame);
    EXPECT_NEAR(w->doneAtReal - startReal, 0.5f, 1.5 * kFrame);
}

TEST(Time, SequencesNestWaitForConditionsAndReachTheEndOfFrame) {
    Engine engine;
    auto* w = GameObject::create("w")->addComponent<Waiter>();
    engine.frame(kFrame);
    w->StartCoroutine(w->Nested());
    // The child waits 0.1 s, which is 6 frames. After 3 frames the parent must still be held;
    // after 13 it must have gone on.
    for (int i = 0; i < 3; ++i) engine.frame(kFrame);
    EXPECT_FALSE(w->afterChild);
    for (int i = 0; i < 10; ++i) engine.frame(kFrame);
    EXPECT_TRUE(w->afterChild);

    // Both sequences report through this field, so it is cleared before the second one starts.
    w->afterChild = false;
    w->StartCoroutine(w->UntilFlag());
    engine.frame(kFrame);
    EXPECT_FALSE(w->afterChild);
    w->flag = true;
    engine.frame(kFrame);
    EXPECT_TRUE(w->afterChild);

    w->StartCoroutine(w->AtEndOfFrame());
    const std::uint64_t frameBefore = Time::frameCount();
    engine.frame(kFrame);
    EXPECT_EQ(w->endOfFrameSeen, frameBefore + 1);
}

TEST(Time, DestroyingTheOwnerStopsItsSequences) {
    Engine engine;
    GameObject* o = GameObject::create("w");
    auto* w = o->addComponent<Waiter>();
    engine.frame(kFrame);
    // Ten seconds cannot pass in the two frames that follow, so if the sequence has stopped, the
    // destroy did it. The id is kept because w goes with its object and the engine has to be asked
    // instead.
    const CoroutineId id = w->StartCoroutine(w->WaitScaled(10.0f));
    EXPECT_TRUE(w->isCoroutineRunning(id));
    GameObject::destroy(o);
    engine.frame(kFrame);
    engine.frame(kFrame);
    EXPECT_FALSE(engine.isCoroutineRunning(id));
}

}  // namespace
}  // namespace vt

namespace vt {
namespace {

// Counts live copies, to see a capture destroyed more often than it was made.
struct Tracked {
    static int live;
    Tracked() { ++live; }
    // Declaring the copy constructor suppresses the implicit move, so moving a lambda that holds a
    // token is counted here too.
    Tracked(const Tracked&) { ++live; }
    ~Tracked() { --live; }
};
int Tracked::live = 0;

class Holder : public Behaviour {
public:
    Coroutine WaitOnCapture() {
        Tracked token;
        // Captured by value and never true: the sequence stays suspended, holding its copies,
        // until its owner is destroyed.
        auto ready = [token] { return false; };
        co_await WaitUntil{ready};
    }
};

TEST(Time, ASequenceDroppedAtAConditionWaitReleasesItsCapturesOnce) {
    Tracked::live = 0;
    {
        Engine engine;
        GameObject* o = GameObject::create("h");
        auto* h = o->addComponent<Holder>();
        engine.frame(kFrame);
        h->StartCoroutine(h->WaitOnCapture());
        engine.frame(kFrame);
        EXPECT_GT(Tracked::live, 0);
        GameObject::destroy(o);
        engine.frame(kFrame);
        engine.frame(kFrame);
    }
    // Above 0 means a copy leaked, below 0 that one was destroyed twice. The check comes after the
    // inner scope so that the engine's own teardown is included.
    EXPECT_EQ(Tracked::live, 0);
}

}  // namespace
}  // namespace vt
