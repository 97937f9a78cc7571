/*
 * Presses buttons through the window pattern on a bare scene, steps a headless engine frame by
 * frame, and reads back the mask, the effect object, an action counter and the calls the recording
 * host received. The fixture builds the scene and hands over the mask and notice before a test
 * makes its first press. A test then calls Click, ClickRoutine or StartAdWarning and moves time on
 * with seconds(), so that a delay can be checked shortly before and shortly after it ends.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/host/NativeHost.h"
#include "engine/host/RecordingHost.h"
#include "engine/platform/HeadlessDriver.h"
#include "engine/prefs/Prefs.h"
#include "game/foundation/GameDate.h"
#include "game/native/AdvertRequests.h"
#include "game/screens/InGameWindowPattern.h"
#include "tests/game/ProfileFixture.h"

namespace vt::testing {
namespace {

// A screen with nothing but the pattern, a mask, an advert notice and one effect object.
class PatternScreen final : public Behaviour {
public:
    InGameWindowPattern windows{*this, InGameWindowPattern::kLane};
    int actions = 0;
    // The counter goes up on both sides of the wait: 1 means started and still waiting, 2 means
    // run to its end.
    Coroutine TwoStepCor() {
        ++actions;
        co_await WaitForSeconds{1.0f};
        ++actions;
    }
};

class PatternFixture : public ProfileFixture {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        // The engine's host slot takes ownership; the pointer kept here is only borrowed, to read
        // the recorded calls.
        host = static_cast<RecordingHost*>(&NativeHost::install(engine, std::make_unique<RecordingHost>()));
        Application::setPlatform(RuntimePlatform::Android);
        GameDate::isAndroidPlatform();
        engine.registerScene("s", [](SceneBuild& b) { b.step([] { GameObject::create("Screen"); }); });
        // A failed load ends SetUp here, and GoogleTest then skips the test body, so no test uses
        // the pointers that are still null.
        ASSERT_TRUE(engine.loadSceneNow("s"));
        GameObject* root = GameObject::find("Screen");
        screen = root->addComponent<PatternScreen>();
        mask = GameObject::create("GameWindow_Mask", root);
        notice = GameObject::create("GameWindow_Ad", root);
        effect = GameObject::create("effect", root);
        screen->windows.setMask(mask);
        screen->windows.setAdNotice(notice);
        driver.step();
    }
    void TearDown() override {
        // The scale is static and some tests set it to 0, so it is put back before the next test
        // relies on timed waits.
        Time::setTimeScale(1.0f);
        ProfileFixture::TearDown();
    }
    // Turns seconds into frames at 60 a second. The added half makes the cast round to the nearest
    // frame: 0.1 gives 6 and 0.9 gives 54.
    void seconds(double s) { driver.step(static_cast<int>(s * 60.0 + 0.5)); }

    Engine engine;
    HeadlessDriver driver{engine};
    RecordingHost* host = nullptr;
    PatternScreen* screen = nullptr;
    GameObject* mask = nullptr;
    GameObject* notice = nullptr;
    GameObject* effect = nullptr;
};

TEST_F(PatternFixture, TheActionComesAfterTheClickDelayAndTheMaskStaysUntilItRan) {
    ASSERT_TRUE(screen->windows.Click(effect, [&] { ++screen->actions; }));
    EXPECT_TRUE(mask->activeSelf());
    EXPECT_TRUE(effect->activeSelf());
    driver.step(17);  // 0.283 s: past the 0.28 s effect delay, before the 0.3 s click delay
    EXPECT_EQ(screen->actions, 0);
    EXPECT_TRUE(mask->activeSelf()) << "past the effect delay but before the action: still masked";
    // Six more frames make 23 in all, about 0.383 s, which is past the click delay.
    seconds(0.1);
    EXPECT_EQ(screen->actions, 1);
    EXPECT_FALSE(mask->activeSelf());
    EXPECT_FALSE(effect->activeSelf());
}

TEST_F(PatternFixture, ASecondPressWhileOneIsHandledIsRefused) {
    ASSERT_TRUE(screen->windows.Click(effect, [&] { ++screen->actions; }));
    // Twelve frames end before the 0.3 s click delay, so the first press is still being handled.
    seconds(0.2);
    EXPECT_FALSE(screen->windows.Click(effect, [&] { ++screen->actions; }));
    seconds(1.0);
    // The refused press is dropped, not queued: its action has not run a full second later.
    EXPECT_EQ(screen->actions, 1);
    EXPECT_TRUE(screen->windows.Click(effect, [&] { ++screen->actions; })) << "free again once the action ran";
    seconds(0.5);
    EXPECT_EQ(screen->actions, 2);
}

TEST_F(PatternFixture, AnActionThatWaitsKeepsTheMaskUpToItsEnd) {
    ASSERT_TRUE(screen->windows.ClickRoutine(effect, [&] { return screen->TwoStepCor(); }));
    // The action starts at about 0.3 s and waits one second more, so 0.5 s falls inside its wait
    // and 1.5 s after its end.
    seconds(0.5);
    EXPECT_EQ(screen->actions, 1);
    EXPECT_TRUE(mask->activeSelf());
    seconds(1.0);
    EXPECT_EQ(screen->actions, 2);
    EXPECT_FALSE(mask->activeSelf());
}

TEST_F(PatternFixture, AtTimeScaleZeroAnImmediateActionRunsAndTheMaskGoesInRealTime) {
    Time::setTimeScale(0.0f);
    ASSERT_TRUE(screen->windows.Click(effect, [&] { ++screen->actions; }, {.when = InGameWindowPattern::When::Now}));
    // No frame has been stepped yet, so the action must have run inside Click itself.
    EXPECT_EQ(screen->actions, 1);
    seconds(0.5);
    EXPECT_FALSE(mask->activeSelf());
    EXPECT_FALSE(screen->windows.busy());
}

TEST_F(PatternFixture, APauseWindowButtonRestoresTheTimeScaleSoItsWaitRuns) {
    Time::setTimeScale(0.0f);
    ASSERT_TRUE(screen->windows.Click(effect, [&] { ++screen->actions; }, {.restoreTimeScale = true}));
    // Read before any step: the scale is back by the time Click returns, or the click delay would
    // never run out.
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    seconds(0.4);
    EXPECT_EQ(screen->actions, 1);
}

TEST_F(PatternFixture, ARefusedPressShowsNothing) {
    EXPECT_FALSE(screen->windows.Click(effect, [&] { ++screen->actions; }, {.accept = [] { return false; }}));
    EXPECT_FALSE(mask->activeSelf());
    seconds(0.5);
    EXPECT_EQ(screen->actions, 0);
}

TEST_F(PatternFixture, TheAdvertWarningShowsItsNoticeForASecondThenAsksTheHost) {
    struct Case {
        int adType;
        const char* call;
        bool asks;  // the video's request is made (with its id) when the notice ends
    };
    for (const Case c : {Case{0, "internalShowAdmobIntertitial", false}, Case{1, "internalShowVedioAds", true}}) {
        // Both cases share one host and one set of requests, so each starts by emptying them;
        // otherwise the first case's calls could count in the second.
        host->clear();
        AdvertRequests::reset();
        bool asked = false;
        screen->windows.StartAdWarning(c.adType, [&asked] {
            asked = true;
            AdvertRequests::ask({.kind = AdvertKind::Double, .round = 1, .tickets = 5});
        });
        EXPECT_TRUE(notice->activeSelf());
        // 54 frames fall short of the one-second notice; the 12 after them bring the total to 66,
        // or 1.1 s, just past it.
        seconds(0.9);
        EXPECT_TRUE(host->callsNamed(c.call).empty());
        seconds(0.2);
        EXPECT_FALSE(notice->activeSelf());
        EXPECT_EQ(host->callsNamed(c.call).size(), 1u) << c.call;
        EXPECT_EQ(asked, c.asks) << c.call;
        EXPECT_EQ(AdvertRequests::isOpen(AdvertKind::Double), c.asks) << c.call;
    }
}

TEST_F(PatternFixture, TheRateRewardIsStoredAtOnceAndOnlyOnce) {
    GameDate::saveToTalTickets(50);
    EXPECT_TRUE(InGameWindowPattern::GrantRateReward());
    EXPECT_FALSE(InGameWindowPattern::GrantRateReward());
    // The reward adds 2000 to the 50 saved above, once. No frame is stepped, so the stored value
    // and the one in memory must both be written during the call.
    EXPECT_EQ(Prefs::GetInt("Vantrel_totalTickets"), 2050);
    EXPECT_EQ(GameDate::readRateApp(), true);
    EXPECT_EQ(GameDate::totalTickets, 2050);
}

}  // namespace
}  // namespace vt::testing
