// How tweens run and end: loops, pausing, killing, completion, time scales, and targets that die.
#include <gtest/gtest.h>

#include <vector>

#include "TweenTestSupport.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

namespace vt {
namespace {

using testing::TweenWorld;

class TweenLifetime : public TweenWorld {
protected:
    // The tests here move the box along x, so this one number shows how far a tween has come.
    float x() { return box().localPosition().x; }
};

// A leg lasts one second, so the box is at 4 after odd seconds and at 0 after even ones. An
// endless tween has no end to report, so its completion callback must stay silent.
TEST_F(TweenLifetime, EndlessPingPongGoesThereAndBackForever) {
    int completions = 0;
    const Tween slide = Tweens::localMoveX(box(), 4, 1)
                            .setEase(Ease::Linear)
                            .setLoops(-1, LoopType::Yoyo)
                            .onComplete([&completions] { ++completions; });
    const std::vector<std::pair<double, float>> samples = {
        {0.5, 2}, {1.0, 4}, {1.5, 2}, {2.0, 0}, {2.25, 1}, {3.0, 4}, {4.0, 0},
    };
    double at = 0.0;
    for (const auto& [time, expected] : samples) {
        // The samples hold times since the start, while run takes a duration, so only the
        // difference from the previous sample is run.
        run(time - at);
        at = time;
        EXPECT_NEAR(x(), expected, 1e-4f) << "at " << time << " s";
    }
    run(100.0);
    EXPECT_TRUE(slide.isActive());
    // The samples end at 4 s and 100 s follow, which makes 104 legs of one second. The number is
    // even, so the box is back at 0.
    EXPECT_EQ(slide.completedLoops(), 104);
    EXPECT_NEAR(x(), 0.0f, 1e-3f);
    EXPECT_EQ(completions, 0);
}

// The expected x half-way through the second loop, and after the last one, for a move from 0 to 1
// that takes one second a loop.
struct LoopCase {
    LoopType type;
    int loops;
    float atOneAndAHalf;
    float atTheEnd;
};

// At 1.5 s Restart is half-way up again and Yoyo half-way down, both at 0.5, while Incremental has
// kept the first loop's gain and stands at 1 + 0.5. At the end an even number of Yoyo loops is
// back at 0, an odd number stands at 1, and three Incremental loops have added up to 3.
TEST_F(TweenLifetime, FiniteLoopsEndWhereTheirLastLoopEnds) {
    const std::vector<LoopCase> cases = {
        {LoopType::Restart, 3, 0.5f, 1.0f},
        {LoopType::Yoyo, 3, 0.5f, 1.0f},
        {LoopType::Yoyo, 2, 0.5f, 0.0f},
        {LoopType::Incremental, 3, 1.5f, 3.0f},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << static_cast<int>(c.type) << " loops " << c.loops);
        box().setLocalPosition({0, 0, 0});
        int completions = 0;
        const Tween tween = Tweens::localMoveX(box(), 1, 1)
                                .setEase(Ease::Linear)
                                .setLoops(c.loops, c.type)
                                .onComplete([&completions] { ++completions; });
        run(1.5);
        EXPECT_NEAR(x(), c.atOneAndAHalf, 1e-4f);
        run(c.loops - 1.5);
        EXPECT_FALSE(tween.isActive());
        EXPECT_EQ(x(), c.atTheEnd);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenLifetime, CompletionCallbackRunsOnceAtTheEnd) {
    int completions = 0;
    int updates = 0;
    const Tween tween = Tweens::localMoveY(box(), -0.5f, 0.5f)
                            .onUpdate([&updates] { ++updates; })
                            .onComplete([&completions] { ++completions; });
    run(0.25);
    EXPECT_EQ(completions, 0);
    run(1.0);
    EXPECT_EQ(completions, 1);
    // Half a second is 32 frames, and the frame that completes the tween counts as an update too.
    // The 48 frames run after the end add none.
    EXPECT_EQ(updates, 32);
    tween.kill(true);  // already over: nothing happens again
    EXPECT_EQ(completions, 1);
}

// After 0.5 s of a linear move to 4 the box is at 2. A plain kill neither moves it on to the
// target nor puts it back.
TEST_F(TweenLifetime, KillWithoutCompletingStopsWhereItStandsAndStaysSilent) {
    int completions = 0;
    const Tween tween = Tweens::localMoveX(box(), 4, 1).setEase(Ease::Linear).onComplete([&completions] {
        ++completions;
    });
    run(0.5);
    tween.kill();
    run(1.0);
    EXPECT_FALSE(tween.isActive());
    EXPECT_EQ(x(), 2.0f);
    EXPECT_EQ(completions, 0);
}

// Completion works even during the delay, before the tween has taken a start value: the box jumps
// straight to 4. The second kill meets a handle that has ended, so the count stays at 1.
TEST_F(TweenLifetime, KillWithCompletionJumpsToTheEndAndCallsBackOnce) {
    int completions = 0;
    const Tween delayed = Tweens::localMoveX(box(), 4, 1).setDelay(5).onComplete([&completions] { ++completions; });
    run(0.5);
    delayed.kill(true);
    EXPECT_EQ(x(), 4.0f);
    EXPECT_EQ(completions, 1);
    delayed.kill(true);
    run(1.0);
    EXPECT_EQ(completions, 1);

    // An endless ping-pong killed with completion ends at the end of the leg under way.
    box().setLocalPosition({0, 0, 0});
    const Tween slide = Tweens::localMoveX(box(), 4, 1).setEase(Ease::Linear).setLoops(-1, LoopType::Yoyo);
    // 1.25 s lies in the second leg, which runs from 4 back to 0, so the end of that leg is 0 and
    // not the target 4.
    run(1.25);
    slide.kill(true);
    EXPECT_EQ(x(), 0.0f);
}

// A handle must refer to its own tween and not merely to the record that held it, because the
// record passes to the next tween. If the old handle still reached it, the calls below would stop
// or pause the second tween.
TEST_F(TweenLifetime, EndedHandlesAreInertEvenWhenTheirRecordIsReused) {
    const Tween first = Tweens::localMoveX(box(), 1, 0.25f);
    run(0.5);
    ASSERT_FALSE(first.isActive());
    TweenSystem& system = TweenSystem::current();
    const std::size_t capacity = system.capacity();

    const Tween second = Tweens::localMoveX(box(), 5, 1).setEase(Ease::Linear);
    EXPECT_EQ(system.capacity(), capacity);  // the finished tween's record was taken again
    first.kill();
    first.pause();
    first.setLoops(-1);
    EXPECT_TRUE(second.isActive());
    EXPECT_TRUE(second.isPlaying());
    run(1.0);
    EXPECT_EQ(x(), 5.0f);
    // A handle that was never given a tween behaves like one whose tween has ended.
    EXPECT_FALSE(Tween{}.isActive());
}

// The 2 s spent paused do not count towards the duration: 0.5 s before and two quarters after make
// up the one second.
TEST_F(TweenLifetime, PauseFreezesAndPlayCarriesOn) {
    const Tween slide = Tweens::localMoveX(box(), 4, 1).setEase(Ease::Linear);
    run(0.5);
    slide.pause();
    EXPECT_TRUE(slide.isActive());
    EXPECT_FALSE(slide.isPlaying());
    run(2.0);
    EXPECT_EQ(x(), 2.0f);
    slide.play();
    run(0.25);
    EXPECT_FLOAT_EQ(x(), 3.0f);
    run(0.25);
    EXPECT_EQ(x(), 4.0f);
    EXPECT_FALSE(slide.isActive());
}

// The target may be named by its transform or by its game object. Killing by transform finds the
// two transform tweens and the value tween tied to the object, hence 3; killing by object then
// finds none left.
TEST_F(TweenLifetime, KillingATargetEndsOnlyItsOwnTweens) {
    GameObject* other = GameObject::create("Other");
    int completions = 0;
    auto count = [&completions] { ++completions; };
    Tweens::localMoveX(box(), 4, 1).onComplete(count);
    Tweens::scale(box(), {2, 2, 2}, 1).onComplete(count);
    float alpha = 1.0f;
    // A value tween moves no object of its own, so setTarget is what lets a kill by target find
    // it. The kill with completion also feeds the setter its end value, 0.
    Tweens::value(1, 0, 1, [&alpha](float a) { alpha = a; }).setTarget(*object).onComplete(count);
    const Tween kept = Tweens::localMoveX(other->transform(), 4, 1);

    EXPECT_EQ(Tweens::kill(box(), true), 3);
    EXPECT_EQ(completions, 3);
    EXPECT_EQ(x(), 4.0f);
    EXPECT_EQ(alpha, 0.0f);
    EXPECT_TRUE(kept.isActive());
    EXPECT_EQ(Tweens::kill(*object), 0);
    EXPECT_EQ(Tweens::activeCount(), 1);
}

// The callback makes a tween while the frame that ended the first is still running. The new one
// must survive that frame and then last its full 8 frames.
TEST_F(TweenLifetime, CompletionMayChainTheNextTween) {
    // A box shakes: down to -0.5 in 0.125 s, then back up to 0 in 0.125 s.
    bool shaken = false;
    Transform& t = box();
    Tweens::localMoveY(t, -0.5f, 0.125f).onComplete([&t, &shaken] {
        Tweens::localMoveY(t, 0.0f, 0.125f).onComplete([&shaken] { shaken = true; });
    });
    run(0.125);
    EXPECT_EQ(t.localPosition().y, -0.5f);
    EXPECT_EQ(Tweens::activeCount(), 1);
    run(0.125);
    EXPECT_TRUE(shaken);
    EXPECT_EQ(t.localPosition().y, 0.0f);
}

// The callback ends its own tween while that tween is being updated, along with another one. The
// update count stays at 1, so no further call follows within that frame or after it.
TEST_F(TweenLifetime, CallbacksMayKillTweensIncludingTheirOwn) {
    GameObject* other = GameObject::create("Other");
    Tween self;
    const Tween victim = Tweens::localMoveX(other->transform(), 9, 1);
    int updates = 0;
    self = Tweens::localMoveX(box(), 4, 1).onUpdate([&] {
        ++updates;
        victim.kill();
        Tweens::killAll();
    });
    run(0.5);
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(self.isActive());
    EXPECT_FALSE(victim.isActive());
    EXPECT_EQ(Tweens::activeCount(), 0);
}

// The expected x is 4 times the elapsed share of the one second, with real seconds multiplied by
// the time scale unless the tween is unscaled. Half speed for 2 s gives one full second, hence 4.
struct ClockCase {
    float timeScale;
    bool unscaled;
    double realSeconds;
    float expectedX;
};

TEST_F(TweenLifetime, TweensFollowTheTimeScaleUnlessToldToRunInRealTime) {
    const std::vector<ClockCase> cases = {
        {1.0f, false, 0.5, 2.0f}, {0.5f, false, 0.5, 1.0f}, {0.5f, false, 2.0, 4.0f},
        {0.0f, false, 5.0, 0.0f}, {0.0f, true, 0.5, 2.0f},  {0.3f, true, 1.0, 4.0f},
    };
    for (const ClockCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "time scale " << c.timeScale << (c.unscaled ? " unscaled" : " scaled"));
        // With a time scale of 0 a scaled tween never ends, so the previous case's tween is
        // removed before it can move the box in this one.
        Tweens::killAll();
        box().setLocalPosition({0, 0, 0});
        Time::setTimeScale(c.timeScale);
        Tweens::localMoveX(box(), 4, 1).setEase(Ease::Linear).setUnscaledTime(c.unscaled);
        run(c.realSeconds);
        EXPECT_NEAR(x(), c.expectedX, 1e-4f);
    }
    // The last case leaves the scale at 0.3, and it is set through a static call rather than on
    // this test's objects, so it is put back.
    Time::setTimeScale(1.0f);
}

// At half speed the delay of 0.5 s takes one real second. The next real second gives half a second
// of movement, which is half of the way to 4.
TEST_F(TweenLifetime, DelayWaitsInTheTweensOwnTime) {
    Time::setTimeScale(0.5f);
    Tweens::localMoveX(box(), 4, 1).setEase(Ease::Linear).setDelay(0.5f);
    run(1.0);  // half a second of game time: the delay only
    EXPECT_EQ(x(), 0.0f);
    run(1.0);
    EXPECT_FLOAT_EQ(x(), 2.0f);
    Time::setTimeScale(1.0f);
}

TEST_F(TweenLifetime, TweenDiesSilentlyWithItsTarget) {
    int completions = 0;
    int updates = 0;
    const Tween tween = Tweens::localMoveX(box(), 4, 1)
                            .onUpdate([&updates] { ++updates; })
                            .onComplete([&completions] { ++completions; });
    GameObject* fader = GameObject::create("Fader");
    const Tween fade = Tweens::value(1, 0, 1, [](float) {}).setTarget(*fader).onComplete([&completions] {
        ++completions;
    });
    run(0.25);
    const int updatesBefore = updates;
    // The object is gone after the next frame, so neither box() nor x() may be used from here on;
    // only the handles and counters are read.
    GameObject::destroy(object);
    GameObject::destroy(fader);
    run(2.0);
    EXPECT_FALSE(tween.isActive());
    EXPECT_FALSE(fade.isActive());
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(updates, updatesBefore + 1);  // the frame of the destroy still ran; the object died at its end
    EXPECT_EQ(Tweens::activeCount(), 0);
    tween.kill(true);  // nothing to complete: no callback
    EXPECT_EQ(completions, 0);
}

// This uses no fixture, because the engine has to end before the checks while the handle lives on.
// The tween is only 0.1 s into its second when the engine goes, so it is ended by the engine and
// not by its own duration.
TEST(TweenOutsideAnEngine, HandlesOutliveTheirEngine) {
    Tween kept;
    {
        Engine engine;
        GameObject* o = GameObject::create("o");
        kept = Tweens::localMoveX(o->transform(), 1, 1);
        engine.frame(0.1);
    }
    EXPECT_FALSE(kept.isActive());
    kept.kill(true);
    kept.pause();
    // The count can be asked for without an engine and is then 0.
    EXPECT_EQ(Tweens::activeCount(), 0);
}

}  // namespace
}  // namespace vt
