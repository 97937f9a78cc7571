// The lane screen played as a player plays it: the real lane booted headless, buttons pressed where
// the UI kit draws them, windows judged by what shows.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/host/SimulatedHost.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Animation.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIHierarchy.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISlider.h"
#include "tests/game/FocusKeys.h"
#include "tests/game/KeysHelpLayout.h"
#include "engine/ui/UISprite.h"
#include "game/native/AdvertRequests.h"
#include "game/data/PrototypeManagerCenter.h"
#include "game/foundation/GameUtility.h"
#include "game/hall/MainSceneUIController.h"
#include "game/native/NativeHostSetup.h"
#include "game/scenes/LaneLayout.h"
#include "game/lane/GameSceneUIController.h"
#include "tests/game/ScreenShapes.h"
#include "tests/game/lane/LaneFixture.h"

#include "engine/audio/AudioSource.h"
#include "game/foundation/AudioController.h"

namespace lane_test {
namespace {

using State = InGameWindowState;

class LaneScreenTest : public LaneFixture {
protected:
    static constexpr int crazyStored = 41;
    void TearDown() override {
        vt::Time::setTimeScale(1.0f);
        LaneFixture::TearDown();
    }

    // Into the lane with the first-play tutorial already seen, a profile as `setUp` leaves it after
    // the boot read it, and the host an Android phone (so the screen's host calls are recorded).
    void start(bool crazy = false, int level = 0, const std::function<void()>& setUp = {}) {
        GameController::ClassicMode = !crazy;
        GameController::CrazyMode = crazy;
        startLane([&] {
            GameDate::showTutorial = false;
            GameDate::crazyModeLevel = level;
            GameDate::androidPlatform = true;
            if (setUp) setUp();
        });
        GameDate::androidPlatform = true;
        host->clear();
    }

    vt::GameObject* ui(const char* name) { return GameUtility::FindDeepChild(&screen().gameObject(), name); }
    vt::GameObject* ui(const char* window, const char* name) { return GameUtility::FindDeepChild(ui(window), name); }
    bool shows(const char* name) {
        const vt::GameObject* o = ui(name);
        return o && o->activeInHierarchy();
    }
    bool shows(const char* window, const char* name) {
        const vt::GameObject* o = ui(window, name);
        return o && o->activeInHierarchy();
    }
    // A finger on the button, where it is drawn; false when nothing pressable is drawn there.
    bool tap(const char* window, const char* button) {
        vt::GameObject* b = window ? ui(window, button) : ui(button);
        if (!b || !b->activeInHierarchy() || !vt::UI::isPressable(*b)) return false;
        const vt::Vec2 at = vt::UI::screenPointOf(*b);
        driver.touchBegan(0, at);
        driver.step();
        driver.touchEnded(0, at);
        driver.step();
        return true;
    }
    void seconds(double s) { driver.step(static_cast<int>(s * 60.0 + 0.5)); }

    // Ends the round with these figures: no ball left, every ball below the lane, the camera back.
    void endRound(int score = 420, int rawTickets = 12) {
        round().Score_Current = score;
        round().currentRoundWinTickets = rawTickets;
        round().VantrelCount = 0;
        for (const auto& b : round().AllVantrel) {
            if (b) b->transform().setPosition({0.0f, -3.0f, 0.0f});
        }
        ASSERT_TRUE(driver.stepUntil([&] { return round().showFinalUI; }, 60 * 10));
    }
    bool waitFor(State state, int frames = 60 * 5) {
        return driver.stepUntil([&] { return screen().inGameWindowState == state; }, frames);
    }
    // Steps until the window's Exit button is offered (the count is done).
    bool waitForButtons(const char* window, int frames = 60 * 15) {
        return driver.stepUntil([&] { return shows(window, "ExitBtn"); }, frames);
    }
    int storedInt(const char* key) { return vt::Prefs::GetInt(key, -12345); }
};

// ---------------------------------------------------------------- building

// Every name the screen looks up is made by the lane's builder, in both modes.
TEST_F(LaneScreenTest, TheBuilderMakesEveryWidgetTheScreenFinds) {
    for (const bool crazy : {false, true}) {
        SCOPED_TRACE(crazy ? "crazy" : "classic");
        const std::size_t before = vt::Log::errors().size();
        start(crazy);
        for (std::size_t i = before; i < vt::Log::errors().size(); ++i) {
            EXPECT_EQ(vt::Log::errors()[i].find("GameSceneUIController"), std::string::npos) << vt::Log::errors()[i];
        }
        EXPECT_NE(screen().GameOver_VazoreBall.get(), nullptr);
        EXPECT_NE(screen().PassLevel_NextLevelBtn.get(), nullptr);
        EXPECT_NE(screen().taskRows[2].animation.get(), nullptr);
        EXPECT_NE(screen().jindu.get(), nullptr);
        EXPECT_EQ(shows("CrazyModeContainer"), crazy);
        TearDown();
        SetUp();
    }
}

// Each button of a round-end window stands on its card, clear of the card's gold border, in both
// modes (the bottom row once ran across the card's lower edge).
TEST_F(LaneScreenTest, TheRoundEndWindowsButtonsStandInsideTheirCard) {
    start();
    // A sprite's drawn rectangle in the space of `space`.
    auto rectIn = [](const vt::GameObject& o, const vt::GameObject& space) {
        const vt::UISprite* s = o.getComponent<vt::UISprite>();
        const vt::Rect r = s ? s->localRect() : vt::Rect{};
        const vt::Vec3 a = space.transform().inverseTransformPoint(o.transform().transformPoint(vt::Vec3{r.x, r.y, 0.0f}));
        const vt::Vec3 b = space.transform().inverseTransformPoint(
            o.transform().transformPoint(vt::Vec3{r.x + r.width, r.y + r.height, 0.0f}));
        return vt::Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    };
    constexpr float border = 10.0f;
    struct Window {
        const char* name;
        std::vector<const char*> buttons;
    };
    for (const Window& w : {Window{"GameWindow_GameOver", {"DoubleBtn", "RemoveAdsBtn", "ExitBtn", "ShopBtn", "RetryBtn"}},
                            Window{"GameWindow_PassLevel", {"DoubleBtn", "RemoveAdsBtn", "ExitBtn", "ShopBtn", "NextLevelBtn"}}}) {
        vt::GameObject* window = ui(w.name);
        ASSERT_NE(window, nullptr) << w.name;
        vt::GameObject* frame = ui(w.name, "Frame");
        ASSERT_NE(frame, nullptr) << w.name;
        const vt::Rect card = rectIn(*frame, *window);
        for (const char* name : w.buttons) {
            vt::GameObject* b = ui(w.name, name);
            ASSERT_NE(b, nullptr) << w.name << " " << name;
            const vt::Rect r = rectIn(*b, *window);
            ASSERT_GT(r.width, 0.0f) << name;
            EXPECT_GE(r.x, card.x + border) << w.name << " " << name;
            EXPECT_LE(r.x + r.width, card.x + card.width - border) << w.name << " " << name;
            EXPECT_GE(r.y, card.y + border) << w.name << " " << name << ": bottom " << r.y << ", card bottom " << card.y;
            EXPECT_LE(r.y + r.height, card.y + card.height - border) << w.name << " " << name;
        }
    }
}

// On a taller phone or a tablet the screen keeps to the window's edges: the waiting ball stands
// clear above the banner slot, the pause button keeps its place below the top, and a round-end shade
// covers the whole window (on a tall phone the banner, held to the reference rectangle, once hid the
// ball, and shades and the loading screen left the lane bright above and below them).
TEST_F(LaneScreenTest, OnATallPhoneAndATabletTheBarsKeepToTheEdgesAndTheBallToTheLane) {
    for (const ScreenShape s : kScreenShapes) {
        SCOPED_TRACE(testing::Message() << s.width << " x " << s.height);
        engine.setScreenSize(s.width, s.height);
        start(false, 0, [] { GameDate::whetherRemoveAds = false; });
        driver.step();
        const auto* root = vt::ui_hierarchy::rootOf(*ui("GameWindow_AdUnit"));
        ASSERT_NE(root, nullptr);
        const float ppu = root->pixelsPerUnit();
        // The banner: along the foot of the window, across its width.
        vt::GameObject* slot = ui("GameWindow_AdUnit");
        const auto* band = slot->getComponent<vt::UISprite>();
        const vt::Vec2 bandCentre = vt::UI::screenPointOf(*slot);
        const float bandTop = bandCentre.y + band->size().y * 0.5f * ppu;
        EXPECT_NEAR(bandCentre.y - band->size().y * 0.5f * ppu, 0.0f, 1.0f);
        EXPECT_GE(band->size().x * ppu, static_cast<float>(s.width) - 1.0f);
        // The ball's lowest point on screen, above the banner.
        const BallMoveController* ball = waitingBall();
        ASSERT_NE(ball, nullptr);
        const vt::Vec3 foot = ball->transform().position() - vt::Vec3{0.0f, LaneLayout::kBallRadius, 0.0f};
        const vt::Vec3 seen = vt::Camera::main()->worldToScreenPoint(foot);
        EXPECT_GT(seen.y, bandTop) << "ball foot at " << seen.y << " px, banner top at " << bandTop << " px";
        // The pause button: as far below the window's top as on the reference screen.
        const vt::Vec2 pause = vt::UI::screenPointOf(*ui("PauseBtn"));
        EXPECT_NEAR((static_cast<float>(s.height) - pause.y) / ppu, 400.0f - 352.0f, 1.0f);
        // ... and as far from the window's left side, the help button from its right.
        EXPECT_NEAR(pause.x / ppu, 240.0f - 196.0f, 1.0f);
        EXPECT_NEAR((static_cast<float>(s.width) - vt::UI::screenPointOf(*ui("HelpBtn")).x) / ppu, 240.0f - 196.0f, 1.0f);
        // A round-end shade covers the window.
        const auto* shade = ui("GameWindow_GameOver", "Shade")->getComponent<vt::UISprite>();
        EXPECT_GE(shade->size().x * ppu, static_cast<float>(s.width) - 1.0f);
        EXPECT_GE(shade->size().y * ppu, static_cast<float>(s.height) - 1.0f);
        TearDown();
        SetUp();
    }
}

// ---------------------------------------------------------------- window states

TEST_F(LaneScreenTest, ResumeRestoresTheWindowThatWasShowingBeforeThePause) {
    start(false, 0, [] { GameDate::whetherRemoveAds = true; });
    ASSERT_TRUE(tap("GameWindow_InGame", "HelpBtn"));
    seconds(0.4);
    ASSERT_EQ(screen().inGameWindowState, State::Tutorial);
    EXPECT_TRUE(shows("GameWindow_Tutorial"));
    ASSERT_TRUE(tap(nullptr, "PauseBtn"));
    ASSERT_TRUE(waitFor(State::Pause, 60));
    EXPECT_EQ(GameState::state, GameState::State::Pause);
    EXPECT_FLOAT_EQ(vt::Time::timeScale(), 0.0f);
    seconds(0.5);
    ASSERT_TRUE(tap("GameWindow_Pause", "ResumeBtn"));
    seconds(0.4);
    EXPECT_EQ(screen().inGameWindowState, State::Tutorial);
    EXPECT_EQ(GameState::state, GameState::State::InGame);
    EXPECT_FALSE(shows("GameWindow_Pause"));
}

// Put in the background (the phone locked, the browser's tab hidden), a running round pauses at once as
// the bar's Pause pauses it, with no advert first even where adverts show; back in front it still
// waits, and Resume plays on. Already paused, the background changes nothing.
TEST_F(LaneScreenTest, TheBackgroundPausesARunningRoundUntilResume) {
    start();
    seconds(0.5);
    ASSERT_EQ(GameState::state, GameState::State::InGame);
    engine.setApplicationPaused(true);
    EXPECT_TRUE(shows("GameWindow_Pause"));
    EXPECT_FALSE(shows("GameWindow_Ad"));
    EXPECT_EQ(GameState::state, GameState::State::Pause);
    EXPECT_FLOAT_EQ(vt::Time::timeScale(), 0.0f);
    seconds(0.5);
    engine.setApplicationPaused(false);
    seconds(0.5);
    EXPECT_TRUE(shows("GameWindow_Pause"));
    EXPECT_EQ(GameState::state, GameState::State::Pause);
    engine.setApplicationPaused(true);  // paused already: the same window, nothing stacked on it
    engine.setApplicationPaused(false);
    EXPECT_EQ(screen().preInGameWindowState, State::Null);
    ASSERT_TRUE(tap("GameWindow_Pause", "ResumeBtn"));
    seconds(0.4);
    EXPECT_EQ(GameState::state, GameState::State::InGame);
    EXPECT_FALSE(shows("GameWindow_Pause"));
    EXPECT_FLOAT_EQ(vt::Time::timeScale(), 1.0f);
}

// A press while the game stands still must not freeze the screen: the toggles act at once, the mask
// lets go in real time, and the bar's Pause is not taken while paused.
TEST_F(LaneScreenTest, APressWhilePausedNeverLeavesTheMaskUp) {
    start(false, 0, [] { GameDate::whetherRemoveAds = true; });
    ASSERT_TRUE(tap(nullptr, "PauseBtn"));
    ASSERT_TRUE(waitFor(State::Pause, 60));
    seconds(0.5);
    const bool gravityBefore = GameDate::isGravityOn;
    ASSERT_TRUE(tap("GameWindow_Pause", "GravityBtn"));
    EXPECT_EQ(GameDate::isGravityOn, !gravityBefore) << "a toggle acts at once";
    // The pause button under the mask, then again once the mask is gone: refused while paused.
    tap(nullptr, "PauseBtn");
    seconds(0.5);
    EXPECT_FALSE(shows("GameWindow_Mask"));
    tap(nullptr, "PauseBtn");
    seconds(0.5);
    EXPECT_FALSE(shows("GameWindow_Mask"));
    EXPECT_EQ(storedInt("Vantrel_gravity"), gravityBefore ? 0 : 1);
    const char* sprite = GameDate::isGravityOn ? "Pause_OnBtn" : "Pause_OffBtn";
    EXPECT_EQ(ui("GravityBtn", "Sprite")->getComponent<vt::UISprite>()->spriteName(), sprite);
    ASSERT_TRUE(tap("GameWindow_Pause", "ResumeBtn"));
    seconds(0.5);
    EXPECT_EQ(GameState::state, GameState::State::InGame);
    EXPECT_FLOAT_EQ(vt::Time::timeScale(), 1.0f);
}

// The pause window tells a player who opened it with keys or a pad their keys, inside its card and
// clear of its buttons; opened with a finger it keeps them hidden.
TEST_F(LaneScreenTest, ThePauseWindowShowsTheKeysToAPlayerOnKeys) {
    start(false, 0, [] { GameDate::whetherRemoveAds = true; });
    for (const bool keys : {true, false, true}) {
        SCOPED_TRACE(keys ? "opened with Escape" : "opened with a finger");
        if (keys) {
            vt::testing::tapKey(driver, vt::Key::Escape);
        } else {
            ASSERT_TRUE(tap(nullptr, "PauseBtn"));
        }
        ASSERT_TRUE(waitFor(State::Pause, 60));
        seconds(0.5);
        EXPECT_EQ(shows("GameWindow_Pause", "KeysHelp"), keys);
        if (keys) vt::testing::expectKeysHelpFits(*ui("GameWindow_Pause", "Pause"));
        ASSERT_TRUE(tap("GameWindow_Pause", "ResumeBtn"));
        ASSERT_TRUE(waitFor(State::Null, 60));
        seconds(0.3);
    }
}

// Keys alone set the pause window's sliders: the arrows reach each, Left and Right step it, stored.
TEST_F(LaneScreenTest, ThePauseSlidersAreSetWithTheArrowKeys) {
    start(false, 0, [] { GameDate::whetherRemoveAds = true; });
    vt::testing::tapKey(driver, vt::Key::Escape);
    ASSERT_TRUE(waitFor(State::Pause, 60));
    seconds(0.5);
    vt::testing::expectArrowsStepSliders(
        driver, *ui("GameWindow_Pause"),
        {{"SoundScorllBar", "Vantrel_soundValue"},
         {"MusicScorllBar", "Vantrel_musicValue"},
         {"ForceScorllBar", "Vantrel_sensitivity", GameSceneUIController::kSensitivityRange, GameSceneUIController::kSensitivityMin}});
    vt::testing::expectFocusStaysIn(driver, *ui("GameWindow_Pause"));
}

TEST_F(LaneScreenTest, ThePauseWindowShowsTheProfileAndWritesOnlyWhatThePlayerChanges) {
    start(false, 0, [] {
        GameDate::whetherRemoveAds = true;
        GameDate::soundValue = 0.33f;
        GameDate::sensitivity = 1.0f;
    });
    ASSERT_TRUE(tap(nullptr, "PauseBtn"));
    ASSERT_TRUE(waitFor(State::Pause, 60));
    // Filling the sliders wrote nothing.
    EXPECT_FALSE(vt::Prefs::HasKey("Vantrel_soundValue"));
    EXPECT_NEAR(screen().Pause_SoundSlider->value(), 0.33f, 1e-5f);
    EXPECT_NEAR(screen().Pause_Sensitivity->value(), 0.5f, 1e-4f);
    // The sensitivity slider's two ends store 0.95 and 1.05.
    for (const auto& [value, stored] : {std::pair{0.0f, 0.95f}, std::pair{1.0f, 1.05f}}) {
        screen().Pause_Sensitivity->setValue(value);
        EXPECT_NEAR(vt::Prefs::GetFloat("Vantrel_sensitivity"), stored, 1e-5f);
    }
    // Expert, then novice: marks and buttons mirror each other.
    seconds(0.5);
    ASSERT_TRUE(tap("GameWindow_Pause", "ExpertModeBtn"));
    EXPECT_TRUE(GameDate::isWakeOn);
    EXPECT_TRUE(shows("ExpertModeOn"));
    EXPECT_TRUE(shows("NoviceModeBtn"));
    EXPECT_FALSE(shows("ExpertModeBtn"));
    EXPECT_FALSE(shows("NoviceModeOn"));
    seconds(0.5);
    ASSERT_TRUE(tap("GameWindow_Pause", "NoviceModeBtn"));
    EXPECT_FALSE(GameDate::isWakeOn);
    EXPECT_EQ(storedInt("Vantrel_wake"), 0);
}

TEST_F(LaneScreenTest, NothingBeneathAnOpenWindowCanBePressed) {
    start(false, 0, [] { GameDate::whetherRemoveAds = true; GameDate::PlayCount = 10; });
    EXPECT_TRUE(vt::UI::isPressable(*ui("GiftBtn")));
    ASSERT_TRUE(tap(nullptr, "PauseBtn"));
    ASSERT_TRUE(waitFor(State::Pause, 60));
    seconds(0.5);
    for (const char* beneath : {"GiftBtn", "HelpBtn", "PauseBtn"}) EXPECT_FALSE(vt::UI::isPressable(*ui(beneath))) << beneath;
    EXPECT_TRUE(vt::UI::isPressable(*ui("GameWindow_Pause", "ResumeBtn")));
    ASSERT_TRUE(tap("GameWindow_Pause", "ResumeBtn"));
    seconds(0.5);
    endRound();
    ASSERT_TRUE(waitFor(State::RateDialoge));
    EXPECT_FALSE(vt::UI::isPressable(*ui("GiftBtn")));
    seconds(0.5);
    ASSERT_TRUE(tap("GameWindow_RateDialoge", "CancelBtn"));
    ASSERT_TRUE(waitForButtons("GameWindow_GameOver"));
    EXPECT_FALSE(vt::UI::isPressable(*ui("GiftBtn")));
    EXPECT_TRUE(vt::UI::isPressable(*ui("GameWindow_GameOver", "RetryBtn")));
}

TEST_F(LaneScreenTest, OnIOSTheVibrationRowNeverShows) {
    start(false, 0, [] { GameDate::whetherRemoveAds = true; });
    GameDate::iosPlatform = true;
    ASSERT_TRUE(tap(nullptr, "PauseBtn"));
    ASSERT_TRUE(waitFor(State::Pause, 60));
    EXPECT_FALSE(shows("vibrate"));
    EXPECT_FALSE(shows("VibrateBtn"));
    EXPECT_TRUE(shows("GravityBtn"));
    GameDate::iosPlatform = false;
}

TEST_F(LaneScreenTest, AResetDuringTheLastBallsSlowMotionRestoresTheTimeScale) {
    start();
    vt::Time::setTimeScale(BallMoveController::SLOW_TIME_SCALE);
    restartRound();
    EXPECT_FLOAT_EQ(vt::Time::timeScale(), 1.0f);
    EXPECT_EQ(screen().inGameWindowState, State::Null);
}

// ---------------------------------------------------------------- round end

TEST_F(LaneScreenTest, AFreshProfilesFirstRoundEndOffersTheRateDialogThenTheWindowWithoutAnAdvert) {
    start();
    endRound();
    EXPECT_EQ(screen().inGameWindowState, State::RateDialoge);
    EXPECT_TRUE(shows("GameWindow_RateDialoge"));
    EXPECT_TRUE(shows("GameWindow_Black"));
    seconds(0.5);
    ASSERT_TRUE(tap("GameWindow_RateDialoge", "CancelBtn"));
    seconds(0.4);
    EXPECT_EQ(screen().inGameWindowState, State::GameOver);
    EXPECT_FALSE(shows("GameWindow_Ad"));
    EXPECT_TRUE(host->callsNamed("internalShowAdmobIntertitial").empty());
    EXPECT_EQ(GameDate::totalTickets, 12) << "nothing paid for a dialog cancelled";
}

TEST_F(LaneScreenTest, ConfirmThenCancelInOneDelayRatesOncePaysOnceShowsTheWindowOnce) {
    start();
    endRound();
    seconds(0.5);
    ASSERT_TRUE(tap("GameWindow_RateDialoge", "ConfirmBtn"));
    driver.step(4);
    EXPECT_FALSE(tap("GameWindow_RateDialoge", "CancelBtn")) << "the mask covers the dialog";
    seconds(0.5);
    EXPECT_EQ(GameDate::totalTickets, 12 + 2000);
    EXPECT_EQ(storedInt("Vantrel_totalTickets"), 12 + 2000) << "stored at once, no timer to cut short";
    EXPECT_EQ(GameDate::readRateApp(), true);
    EXPECT_EQ(host->callsNamed("internalShowApp").size(), 1u);
    EXPECT_EQ(screen().inGameWindowState, State::GameOver);
    ASSERT_TRUE(waitForButtons("GameWindow_GameOver"));
    EXPECT_EQ(GameDate::totalTickets, 12 + 2000);
}

// With an interstitial due the window waits for the advert; the round's results are kept before it.
TEST_F(LaneScreenTest, TheRoundsResultsAreStoredWhenTheRoundEndsAndOnlyOnce) {
    start(false, 0, [] {
        GameDate::adsCount = 3;
        GameDate::totalTickets = 500;
        GameDate::bestScore = 100;
        GameDate::PlayCount = 4;
    });
    endRound(420, 12);
    EXPECT_TRUE(shows("GameWindow_Ad")) << "the interstitial notice comes first";
    EXPECT_EQ(screen().inGameWindowState, State::Null);
    EXPECT_EQ(storedInt("Vantrel_bestScore"), 420);
    EXPECT_EQ(storedInt("Vantrel_playCount"), 5);
    EXPECT_EQ(storedInt("Vantrel_adsCount"), 4);
    EXPECT_EQ(storedInt("Vantrel_totalTickets"), 512);
    seconds(1.05);
    EXPECT_EQ(host->callsNamed("internalShowAdmobIntertitial").size(), 1u);
    seconds(0.2);
    ASSERT_EQ(screen().inGameWindowState, State::GameOver);
    // The window shows the total before the reward and counts up to the stored one.
    EXPECT_EQ(screen().GameOver_ToTalTickets->text(), "500");
    EXPECT_EQ(screen().GameOver_Tickets->text(), "12");
    EXPECT_TRUE(shows("GameWindow_GameOver", "NewRecord_E"));
    ASSERT_TRUE(waitForButtons("GameWindow_GameOver"));
    EXPECT_EQ(screen().GameOver_ToTalTickets->text(), "512");
    EXPECT_EQ(storedInt("Vantrel_totalTickets"), 512) << "the count only shows the reward";
    EXPECT_EQ(storedInt("Vantrel_playCount"), 5);
}

TEST_F(LaneScreenTest, AScoreEqualToTheBestIsNoRecord) {
    struct Case {
        int best, score;
        bool record;
    };
    for (const Case c : {Case{300, 300, false}, Case{300, 301, true}, Case{300, 299, false}}) {
        SCOPED_TRACE(c.score);
        if (!GameController::instance) start(false, 0, [] { GameDate::WhetherHasRateApp = true; GameDate::whetherRemoveAds = true; });
        restartRound();
        GameDate::bestScore = c.best;
        ASSERT_TRUE(driver.stepUntil([&] { return GameState::state == GameState::State::InGame; }, 200));
        endRound(c.score, 5);
        ASSERT_TRUE(waitFor(State::GameOver));
        EXPECT_EQ(shows("GameWindow_GameOver", "NewRecord_E"), c.record);
        EXPECT_EQ(GameDate::bestScore, c.record ? c.score : c.best);
        EXPECT_EQ(screen().GameOver_HighScore->text(), std::to_string(c.record ? c.score : c.best));
    }
}

TEST_F(LaneScreenTest, TheRewardIsTheRawTicketsTimesOnePlusTheBallsBuffRoundedDown) {
    struct Case {
        int raw;
        float buff;
        int win;
    };
    for (const Case c : {Case{7, 0.5f, 10}, Case{100, 0.05f, 105}, Case{90, 0.3f, 117}, Case{0, 0.5f, 0}, Case{25, 0.0f, 25},
                         Case{13, 0.4f, 18}, Case{10, 0.7f, 17}}) {
        EXPECT_EQ(GameSceneUIController::RewardWithBuff(c.raw, c.buff), c.win) << c.raw << " at " << c.buff;
    }
    // On the window: ball 32 pays half again.
    start(false, 0, [] {
        GameDate::ballTexture = 32;
        GameDate::WhetherHasRateApp = true;
        GameDate::whetherRemoveAds = true;
        GameDate::totalTickets = 40;
    });
    endRound(200, 7);
    ASSERT_TRUE(waitFor(State::GameOver));
    EXPECT_EQ(screen().GameOver_Tickets->text(), "10");
    EXPECT_EQ(GameDate::totalTickets, 50);
}

TEST_F(LaneScreenTest, TheCountMovesTheRoundsStepEachFrame) {
    struct Case {
        int win, step;
    };
    for (const Case c : {Case{250, 2}, Case{1000, 10}, Case{99, 2}, Case{20, 2}, Case{19, 1}, Case{150, 1}}) {
        EXPECT_EQ(GameSceneUIController::CountStep(c.win), c.step) << c.win;
    }
    for (const Case c : {Case{250, 2}, Case{1000, 10}}) {
        SCOPED_TRACE(c.win);
        if (!GameController::instance) start(false, 0, [] { GameDate::WhetherHasRateApp = true; GameDate::whetherRemoveAds = true; });
        restartRound();
        ASSERT_TRUE(driver.stepUntil([&] { return GameState::state == GameState::State::InGame; }, 200));
        const int before = GameDate::totalTickets;
        endRound(100, c.win);
        ASSERT_TRUE(waitFor(State::GameOver));
        ASSERT_TRUE(driver.stepUntil([&] { return screen().beginNumChangeHandle; }, 200));
        int frames = 0;
        int shown = screen().currentRoundShowTicketsInfo;
        while (screen().beginNumChangeHandle && frames < 2000) {
            driver.step();
            const int now = screen().currentRoundShowTicketsInfo;
            if (screen().beginNumChangeHandle || now != shown) {
                EXPECT_EQ(now - shown, c.step) << "frame " << frames;
            }
            shown = now;
            ++frames;
        }
        EXPECT_EQ(shown, before + c.win);
        EXPECT_EQ(frames, c.win / c.step + 1) << "one frame more to see nothing is left";
    }
}

// A tap on the window while its tickets count (before the count starts, and halfway through) ends
// the count at the final total and shows the buttons at once; what is stored does not move.
TEST_F(LaneScreenTest, ATapOnARoundEndWindowFinishesTheCountAndShowsTheButtons) {
    struct Case {
        bool crazy;
        int countedFrames;  // frames of counting let run before the tap
    };
    for (const Case c : {Case{false, 0}, Case{false, 40}, Case{true, 0}}) {
        SCOPED_TRACE(::testing::Message() << (c.crazy ? "crazy" : "classic") << ", tap after " << c.countedFrames << " frames");
        start(c.crazy, 3, [] {
            GameDate::WhetherHasRateApp = true;
            GameDate::whetherRemoveAds = true;
        });
        const int before = GameDate::totalTickets;
        endRound(300, 400);
        const bool passed = screen().flag_ShowPassLevel;
        const char* window = passed ? "GameWindow_PassLevel" : "GameWindow_GameOver";
        ASSERT_TRUE(waitFor(passed ? State::PassLevel : State::GameOver));
        if (c.countedFrames > 0) {
            ASSERT_TRUE(driver.stepUntil([&] { return screen().beginNumChangeHandle; }, 200));
            driver.step(c.countedFrames);
        }
        ASSERT_FALSE(shows(window, "ExitBtn")) << "the count is still running";
        const int stored = GameDate::totalTickets;
        EXPECT_EQ(stored, before + 400);
        ASSERT_TRUE(tap(window, "Shade"));
        EXPECT_TRUE(shows(window, "ExitBtn"));
        EXPECT_TRUE(shows(window, "ShopBtn"));
        EXPECT_EQ(screen().currentRoundShowTicketsInfo, stored);
        EXPECT_EQ(ui(window, "ToTalTickets")->getComponent<vt::UILabel>()->text(), std::to_string(stored));
        EXPECT_EQ(GameDate::totalTickets, stored);
        EXPECT_EQ(storedInt("Vantrel_totalTickets"), stored);
        // Nothing counts on afterwards, and the buttons work as ever.
        driver.step(60);
        EXPECT_EQ(screen().currentRoundShowTicketsInfo, stored);
        EXPECT_TRUE(tap(window, "ExitBtn"));
        TearDown();
        SetUp();
    }
}

TEST_F(LaneScreenTest, PassingTheLastCrazyLevelOffersOnlyExitAndShop) {
    for (const int level : {GameDate::crazyModeLevelCount - 1, 7}) {
        SCOPED_TRACE(level);
        start(true, level, [] { GameDate::WhetherHasRateApp = true; GameDate::whetherRemoveAds = true; });
        ASSERT_EQ(screen().taskLevel, level);
        const Task& t = screen().currentTaskData;
        round().Scorebouns = std::max(1, t.TargetBonus);
        round().comboCount = std::max(0, t.TargetCombo);
        round().ticketsCount = std::max(0, t.TargetTickets);
        round().extraBallCount = std::max(0, t.TargetExtraBall);
        endRound(std::max(0, t.TargetScore), 5);
        ASSERT_TRUE(waitFor(State::PassLevel));
        ASSERT_TRUE(waitForButtons("GameWindow_PassLevel"));
        EXPECT_TRUE(shows("GameWindow_PassLevel", "ShopBtn"));
        EXPECT_EQ(shows("GameWindow_PassLevel", "NextLevelBtn"), level != GameDate::crazyModeLevelCount - 1);
        EXPECT_FALSE(GameDate::crazyModeLevelFinishLock[static_cast<std::size_t>(level)]) << "marked finished";
        TearDown();
        SetUp();
    }
}

TEST_F(LaneScreenTest, TwoNextLevelTapsInOneDelayGoOnOneLevel) {
    start(true, 3, [] { GameDate::WhetherHasRateApp = true; GameDate::whetherRemoveAds = true; });
    const Task& t = screen().currentTaskData;
    round().Scorebouns = std::max(1, t.TargetBonus);
    round().comboCount = std::max(0, t.TargetCombo);
    round().ticketsCount = std::max(0, t.TargetTickets);
    round().extraBallCount = std::max(0, t.TargetExtraBall);
    endRound(std::max(0, t.TargetScore), 5);
    ASSERT_TRUE(waitFor(State::PassLevel));
    ASSERT_TRUE(waitForButtons("GameWindow_PassLevel"));
    ASSERT_TRUE(tap("GameWindow_PassLevel", "NextLevelBtn"));
    driver.step(15);  // 0.29 s after the first
    tap("GameWindow_PassLevel", "NextLevelBtn");
    seconds(1.0);
    EXPECT_EQ(storedInt("Vantrel_crazyModeLevel"), 4);
    EXPECT_EQ(screen().taskLevel, 4);
}

// A record is kept as the best of the mode it was played in: a crazy level's record is no classic
// best, and a classic record leaves the crazy best alone.
TEST_F(LaneScreenTest, ARecordIsKeptAsTheBestOfItsOwnMode) {
    for (const bool crazy : {false, true}) {
        SCOPED_TRACE(crazy ? "crazy" : "classic");
        start(crazy, 0, [] {
            GameDate::WhetherHasRateApp = true;
            GameDate::whetherRemoveAds = true;
            GameDate::bestScore = 500;
            GameDate::bestScoreChallenge = 400;
        });
        endRound(900, 0);
        ASSERT_TRUE(waitFor(State::GameOver));
        EXPECT_EQ(GameDate::bestScore, crazy ? 500 : 900);
        EXPECT_EQ(GameDate::bestScoreChallenge, crazy ? 900 : 400);
        EXPECT_EQ(storedInt("Vantrel_bestScore"), crazy ? -12345 : 900);
        EXPECT_EQ(storedInt("Vantrel_bestScoreChallenge"), crazy ? 900 : -12345);
        EXPECT_EQ(screen().GameOver_HighScore->text(), "900");
        TearDown();
        SetUp();
    }
}

// ---------------------------------------------------------------- doubling

// A round that won no tickets offers no doubling video (the window once offered to double 0).
TEST_F(LaneScreenTest, ARoundWithoutTicketsOffersNoDoubling) {
    struct Case {
        int rawTickets;
        bool offered;
    };
    for (const Case c : {Case{0, false}, Case{30, true}}) {
        SCOPED_TRACE(c.rawTickets);
        start(false, 0, [] {
            GameDate::WhetherHasRateApp = true;
            GameDate::whetherRemoveAds = true;
        });
        GameDate::whetherAdsCacheReady = true;
        endRound(300, c.rawTickets);
        ASSERT_TRUE(waitFor(State::GameOver));
        EXPECT_EQ(shows("GameWindow_GameOver", "DoubleBtn"), c.offered);
        ASSERT_TRUE(waitForButtons("GameWindow_GameOver"));
        EXPECT_EQ(shows("GameWindow_GameOver", "DoubleBtn"), c.offered);
        TearDown();
        SetUp();
    }
}

TEST_F(LaneScreenTest, ADoublingVideoPaysTheRewardOnceMoreAndOnlyOnce) {
    start(false, 0, [] {
        GameDate::WhetherHasRateApp = true;
        GameDate::whetherRemoveAds = true;
        GameDate::totalTickets = 100;
    });
    GameDate::whetherAdsCacheReady = true;
    endRound(300, 30);
    ASSERT_TRUE(waitFor(State::GameOver));
    ASSERT_TRUE(shows("GameWindow_GameOver", "DoubleBtn"));
    seconds(0.2);
    ASSERT_TRUE(tap("GameWindow_GameOver", "DoubleBtn"));
    EXPECT_FALSE(shows("GameWindow_GameOver", "DoubleBtn"));
    seconds(1.1);
    ASSERT_EQ(host->callsNamed("internalShowVedioAds").size(), 1u);
    ASSERT_EQ(host->callsNamed("internalShowVedioAds")[0].text, "1") << "the request's id goes with it";
    EXPECT_TRUE(AdvertRequests::isOpen(AdvertKind::Double));
    // The host reports the video watched, twice (a hostile host).
    host->answer("receiveVedioAdsSuccess", "20");
    host->answer("receiveVedioAdsSuccess", "20");
    driver.step(2);
    EXPECT_EQ(GameDate::totalTickets, 100 + 30 + 30);
    // The shown total never runs ahead of the stored one.
    bool ahead = false;
    driver.stepUntil([&] {
        ahead = ahead || screen().currentRoundShowTicketsInfo > GameDate::totalTickets;
        return shows("GameWindow_GameOver", "ExitBtn") && !screen().beginNumChangeHandleDouble;
    }, 60 * 10);
    EXPECT_FALSE(ahead);
    EXPECT_EQ(screen().GameOver_ToTalTickets->text(), "160");
    host->answer("receiveVedioAdsSuccess", "20+1");
    driver.step(2);
    EXPECT_EQ(GameDate::totalTickets, 160);
}

// A doubling video whose answer comes only after Retry pays the round it was watched for, and the
// next round's own doubling is still offered and pays that round's reward.
TEST_F(LaneScreenTest, ALateDoublingPaysItsOwnRoundAndLeavesTheNextRoundsDoubling) {
    start(false, 0, [] {
        GameDate::WhetherHasRateApp = true;
        GameDate::whetherRemoveAds = true;
        GameDate::totalTickets = 100;
    });
    GameDate::whetherAdsCacheReady = true;
    endRound(300, 30);
    ASSERT_TRUE(waitForButtons("GameWindow_GameOver"));
    seconds(0.2);
    ASSERT_TRUE(tap("GameWindow_GameOver", "DoubleBtn"));
    seconds(1.1);
    ASSERT_EQ(host->callsNamed("internalShowVedioAds").size(), 1u);
    const std::string first = host->callsNamed("internalShowVedioAds")[0].text;
    host->answer("didVedioAdsClosed", first);  // the video closed; its reward is late
    seconds(0.4);
    ASSERT_TRUE(tap("GameWindow_GameOver", "RetryBtn"));
    seconds(0.5);
    EXPECT_EQ(screen().currentRoundWinTicketsCache, 0) << "the next round starts with nothing to double";
    host->answer("receiveVedioAdsSuccess", "20+" + first);
    driver.step(2);
    EXPECT_EQ(GameDate::totalTickets, 100 + 30 + 30) << "the first round doubled, wherever the player is";
    // The next round: its own Double, its own video, its own reward.
    ASSERT_TRUE(driver.stepUntil([&] { return GameState::state == GameState::State::InGame; }, 200));
    GameDate::whetherAdsCacheReady = true;
    endRound(200, 20);
    ASSERT_TRUE(waitForButtons("GameWindow_GameOver"));
    EXPECT_EQ(GameDate::totalTickets, 160 + 20);
    ASSERT_TRUE(shows("GameWindow_GameOver", "DoubleBtn"));
    seconds(0.2);
    ASSERT_TRUE(tap("GameWindow_GameOver", "DoubleBtn"));
    seconds(1.1);
    ASSERT_EQ(host->callsNamed("internalShowVedioAds").size(), 2u);
    host->answer("receiveVedioAdsSuccess", "20+" + host->callsNamed("internalShowVedioAds")[1].text);
    driver.step(2);
    EXPECT_EQ(GameDate::totalTickets, 180 + 20);
    ASSERT_TRUE(driver.stepUntil([&] { return !screen().beginNumChangeHandleDouble; }, 60 * 10));
    EXPECT_EQ(screen().GameOver_ToTalTickets->text(), "200");
}

// A round doubled in time, then Retry: the next round's doubling counts up on its window as the
// first one did (what a round doubled is not carried into the next).
TEST_F(LaneScreenTest, AfterADoubledRoundAndRetryTheNextDoublingCountsUpToo) {
    start(false, 0, [] {
        GameDate::WhetherHasRateApp = true;
        GameDate::whetherRemoveAds = true;
        GameDate::totalTickets = 100;
    });
    const struct {
        int raw;
        int total;  // stored and shown once the doubling has counted up
    } rounds[] = {{30, 160}, {20, 200}};
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        GameDate::whetherAdsCacheReady = true;
        endRound(300, rounds[i].raw);
        ASSERT_TRUE(waitForButtons("GameWindow_GameOver"));
        seconds(0.2);
        ASSERT_TRUE(tap("GameWindow_GameOver", "DoubleBtn"));
        seconds(1.1);
        ASSERT_EQ(host->callsNamed("internalShowVedioAds").size(), i + 1);
        host->answer("receiveVedioAdsSuccess", "20+" + host->callsNamed("internalShowVedioAds")[i].text);
        driver.step(2);
        EXPECT_EQ(GameDate::totalTickets, rounds[i].total);
        ASSERT_TRUE(driver.stepUntil([&] { return shows("GameWindow_GameOver", "ExitBtn") && !screen().beginNumChangeHandleDouble; },
                                     60 * 10));
        EXPECT_EQ(screen().GameOver_ToTalTickets->text(), std::to_string(rounds[i].total));
        if (i == 0) {
            seconds(0.4);
            ASSERT_TRUE(tap("GameWindow_GameOver", "RetryBtn"));
            ASSERT_TRUE(driver.stepUntil([&] { return GameState::state == GameState::State::InGame && waitingBall(); }, 300));
        }
    }
}

TEST_F(LaneScreenTest, ADoublingThatArrivesWithNoWindowShowingRevealsNothing) {
    start(false, 0, [] { GameDate::WhetherHasRateApp = true; GameDate::whetherRemoveAds = true; });
    screen().currentRoundWinTicketsCache = 8;
    screen().DoubleBtnClickCallBack(1);
    driver.step(20);
    EXPECT_FALSE(shows("GameWindow_GameOver", "ExitBtn"));
    EXPECT_FALSE(shows("GameWindow_PassLevel", "ExitBtn"));
    EXPECT_FALSE(shows("GameWindow_GameOver"));
}

// ---------------------------------------------------------------- gift

TEST_F(LaneScreenTest, TheGiftOpensAtTenRoundsAndPaysOnceForTwoTaps) {
    start(false, 0, [] {
        GameDate::PlayCount = 9;
        GameDate::WhetherHasRateApp = true;
        GameDate::whetherRemoveAds = true;
        GameDate::totalTickets = 0;
    });
    EXPECT_FALSE(vt::UI::isPressable(*ui("GiftBtn"))) << "not at 9";
    EXPECT_EQ(screen().InGame_PlayCount->text(), "9/10");
    endRound(100, 0);
    ASSERT_TRUE(waitForButtons("GameWindow_GameOver"));
    seconds(0.2);
    ASSERT_TRUE(tap("GameWindow_GameOver", "RetryBtn"));
    seconds(0.5);
    ASSERT_TRUE(driver.stepUntil([&] { return GameState::state == GameState::State::InGame; }, 200));
    EXPECT_EQ(screen().InGame_PlayCount->text(), "10/10");
    EXPECT_NEAR(screen().InGame_BarFore->fillAmount(), 1.0f, 1e-5f);
    ASSERT_TRUE(tap("GameWindow_InGame", "GiftBtn"));
    driver.step(22);  // 0.4 s after the first tap
    tap("GameWindow_InGame", "GiftBtn");
    seconds(1.5);
    EXPECT_EQ(GameDate::totalTickets, 100);
    EXPECT_EQ(GameDate::PlayCount, 0);
    EXPECT_EQ(storedInt("Vantrel_playCount"), 0);
    EXPECT_EQ(screen().InGame_PlayCount->text(), "0/10");
    EXPECT_FALSE(vt::UI::isPressable(*ui("GiftBtn")));
}

// ---------------------------------------------------------------- adverts removed

TEST_F(LaneScreenTest, WithAdsRemovedThereIsNoNoticeNoBannerSlotAndNoRemoveAds) {
    start(false, 0, [] {
        GameDate::whetherRemoveAds = true;
        GameDate::adsCount = 3;  // an interstitial would be due
    });
    EXPECT_FALSE(shows("GameWindow_AdUnit"));
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(tap(nullptr, "PauseBtn"));
        seconds(0.1);
        EXPECT_FALSE(shows("GameWindow_Ad"));
        ASSERT_TRUE(waitFor(State::Pause, 30));
        seconds(0.4);
        ASSERT_TRUE(tap("GameWindow_Pause", "ResumeBtn"));
        seconds(0.5);
    }
    endRound();
    EXPECT_FALSE(shows("GameWindow_Ad"));
    EXPECT_EQ(screen().inGameWindowState, State::GameOver) << "at once";
    EXPECT_FALSE(shows("GameWindow_GameOver", "RemoveAdsBtn"));
    EXPECT_TRUE(host->callsNamed("internalShowAdmobIntertitial").empty());
    EXPECT_TRUE(host->callsNamed("internalShowAdmobNative").empty());
}

// ---------------------------------------------------------------- the store's price

// The Remove Ads button tells the store's price once the store has given it and "Loading" until then;
// where there is no store to sell the removal (a plain desktop) it is not offered at all.
TEST_F(LaneScreenTest, RemoveAdsShowsTheStorePriceOrLoadingAndIsNotOfferedWithoutAStore) {
    struct Case {
        bool store;
        const char* price;
        bool offered;
        const char* caption;
    };
    for (const Case c : {Case{true, "$1.99", true, "$1.99"}, Case{true, "", true, "Loading"}, Case{false, "", false, ""}}) {
        SCOPED_TRACE(std::string(c.store ? "store, price \"" : "no store, price \"") + c.price + "\"");
        if (!GameController::instance) start(false, 0, [] { GameDate::WhetherHasRateApp = true; });
        restartRound();
        GameDate::androidPlatform = c.store;
        GameDate::removeAdsPrice = c.price;
        ASSERT_TRUE(driver.stepUntil([&] { return GameState::state == GameState::State::InGame; }, 200));
        endRound();
        ASSERT_TRUE(waitFor(State::GameOver));
        EXPECT_EQ(shows("GameWindow_GameOver", "RemoveAdsBtn"), c.offered);
        if (!c.offered) continue;
        const auto* label = GameUtility::FindDeepChild<vt::UILabel>(ui("GameWindow_GameOver", "RemoveAdsBtn"), "Price");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), c.caption);
    }
}

// Started straight in the lane, with no hall before it to ask the store for its prices, the game
// still asks, so the round's end shows the removal's real price and not "Loading".
TEST_F(LaneScreenTest, StartedStraightInTheLaneTheRoundEndShowsTheStoresPrice) {
    const auto dir = std::filesystem::temp_directory_path() / ("vantrel-lane-price-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    const vt::SimulatedHostConfig config = NativeHostSetup::simulatedConfig(dir);
    std::string price;
    for (const auto& p : config.products) {
        if (p.id == "zelkor_tobbinax_removeads") price = p.price;
    }
    ASSERT_FALSE(price.empty());
    vt::NativeHost::install(engine, std::make_unique<vt::SimulatedHost>(config));
    host = nullptr;
    startLane([] {
        GameDate::showTutorial = false;
        GameDate::WhetherHasRateApp = true;
    });
    EXPECT_EQ(GameDate::removeAdsPrice, price);
    endRound();
    ASSERT_TRUE(waitFor(State::GameOver, 60 * 8));
    ASSERT_TRUE(shows("GameWindow_GameOver", "RemoveAdsBtn"));
    const auto* label = GameUtility::FindDeepChild<vt::UILabel>(ui("GameWindow_GameOver", "RemoveAdsBtn"), "Price");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), price);
    std::filesystem::remove_all(dir);
}

// ---------------------------------------------------------------- help and tutorial

TEST_F(LaneScreenTest, HelpPressedAsTheLastBallGoesIsHiddenByTheRoundEndAndExitStillWorks) {
    start(false, 0, [] { GameDate::WhetherHasRateApp = true; GameDate::whetherRemoveAds = true; });
    round().VantrelCount = 1;
    ASSERT_TRUE(waitForBall());
    swipeAtSpeed(0, 300);
    ASSERT_TRUE(tap("GameWindow_InGame", "HelpBtn"));
    seconds(0.4);
    EXPECT_TRUE(shows("GameWindow_Tutorial"));
    ASSERT_TRUE(driver.stepUntil([&] { return round().showFinalUI; }, 60 * 12));
    EXPECT_FALSE(shows("GameWindow_Tutorial"));
    EXPECT_FALSE(round().TutorialPlane->activeSelf());
    ASSERT_TRUE(waitFor(State::GameOver));
    ASSERT_TRUE(waitForButtons("GameWindow_GameOver"));
    ASSERT_TRUE(tap("GameWindow_GameOver", "ExitBtn"));
    EXPECT_TRUE(driver.stepUntil([&] { return engine.activeSceneName() == "Scene_Hall"; }, 60 * 6));
    EXPECT_EQ(MainSceneUIController::currentScene, GameWindowState::Hall);
}

TEST_F(LaneScreenTest, LeavingAClassicRoundStoresCrazyLevelZeroAndACrazyOneStoresTheLevelPlayed) {
    for (const bool crazy : {false, true}) {
        SCOPED_TRACE(crazy ? "crazy" : "classic");
        start(crazy, 6, [crazy] {
            GameDate::WhetherHasRateApp = true;
            GameDate::whetherRemoveAds = true;
            // A level stored before a classic round (a crazy round plays level 6 itself).
            if (!crazy) GameDate::saveCrazyModeLevel(crazyStored);
        });
        ASSERT_TRUE(tap(nullptr, "PauseBtn"));
        ASSERT_TRUE(waitFor(State::Pause, 60));
        seconds(0.5);
        ASSERT_TRUE(tap("GameWindow_Pause", "ExitBtn"));
        EXPECT_TRUE(driver.stepUntil([&] { return engine.activeSceneName() == "Scene_Hall"; }, 60 * 6));
        EXPECT_EQ(storedInt("Vantrel_crazyModeLevel"), crazy ? 6 : 0);
        TearDown();
        SetUp();
    }
}

TEST_F(LaneScreenTest, TheFirstLaunchEverEndsTheTutorialForGood) {
    GameController::ClassicMode = true;
    GameController::CrazyMode = false;
    startLane([] { GameDate::showTutorial = true; });
    GameDate::showTutorial = true;
    restartRound();
    EXPECT_EQ(screen().inGameWindowState, State::Tutorial);
    ASSERT_TRUE(driver.stepUntil([&] { return shows("GameWindow_Tutorial"); }, 120)) << "shown a second into the round";
    ASSERT_TRUE(driver.stepUntil([&] { return GameState::state == GameState::State::InGame && waitingBall(); }, 120));
    swipeAtSpeed(0, 400);
    EXPECT_FALSE(shows("GameWindow_Tutorial"));
    EXPECT_EQ(screen().inGameWindowState, State::Null);
    EXPECT_FALSE(GameDate::showTutorial);
    EXPECT_EQ(GameDate::readTutorial(), false);
}

// ---------------------------------------------------------------- leaving

TEST_F(LaneScreenTest, ShopOpensTheHallOnTheStoredShopTabAndTheBarClimbsOnePercentAFrameAfterNinety) {
    start(false, 0, [] {
        GameDate::WhetherHasRateApp = true;
        GameDate::whetherRemoveAds = true;
        GameDate::ShopPart = 1;
    });
    endRound();
    ASSERT_TRUE(waitForButtons("GameWindow_GameOver"));
    ASSERT_TRUE(tap("GameWindow_GameOver", "ShopBtn"));
    ASSERT_TRUE(driver.stepUntil([&] { return screen().windows().sceneToload; }, 60));
    EXPECT_EQ(MainSceneUIController::currentScene, GameWindowState::ShopBuyScene);
    EXPECT_TRUE(shows("GameWindow_Loading"));
    EXPECT_FALSE(screen().windows().ShowLoading("Scene_Hall")) << "a second request is ignored";
    std::vector<float> shown;
    while (GameSceneUIController::instance && shown.size() < 400) {
        shown.push_back(screen().windows().progress.flag_displayjindu);
        EXPECT_NEAR(screen().jindu->fillAmount(), screen().windows().progress.fillAmount(), 0.011f);
        driver.step();
    }
    EXPECT_EQ(engine.activeSceneName(), "Scene_Hall");
    ASSERT_FALSE(shown.empty());
    EXPECT_FLOAT_EQ(shown.back(), 100.0f);
    for (std::size_t i = 1; i < shown.size(); ++i) {
        if (shown[i - 1] >= 90.0f && shown[i - 1] < 100.0f) {
            EXPECT_FLOAT_EQ(shown[i] - shown[i - 1], 1.0f) << "frame " << i;
        }
        EXPECT_LE(shown[i] - shown[i - 1], 1.0f);
    }
}

// ---------------------------------------------------------------- task panel

TEST_F(LaneScreenTest, TheTaskPanelShowsTheLevelsTargetsInKindOrderAndNeverPastThem) {
    start(true, 0, [] { GameDate::WhetherHasRateApp = true; GameDate::whetherRemoveAds = true; });
    EXPECT_TRUE(shows("CrazyModeContainer"));
    // Level 0 sets score 160, combo 2 and one ticket hole.
    EXPECT_EQ(screen().currentTask, (std::vector<int>{1, 3, 4}));
    round().Score_Current = 12;
    screen().TaskChange();
    EXPECT_EQ(screen().taskRows[0].num->text(), "12 / 160");
    EXPECT_EQ(screen().taskRows[0].info_E->text(), "Score:");
    round().Score_Current = 175;
    screen().TaskChange();
    EXPECT_EQ(screen().taskRows[0].num->text(), "160 / 160");
    EXPECT_TRUE(screen().whetherTask1Finished);
    EXPECT_FALSE(screen().whetherTask2Finished);

    // A row met at set-up (a target of 0) shows done at once; a level of two targets shows two rows.
    screen().currentTaskData = Task{0, -1, -1, 2, -1};
    screen().whetherTask1Finished = screen().whetherTask2Finished = screen().whetherTask3Finished = false;
    round().Score_Current = 0;
    round().ticketsCount = 0;
    screen().RefreshTaskInfo();
    screen().InitTask(screen().currentTaskData);
    EXPECT_EQ(screen().currentTask, (std::vector<int>{1, 4}));
    EXPECT_TRUE(screen().whetherTask1Finished);
    EXPECT_EQ(screen().taskRows[0].num->text(), "0 / 0");
    EXPECT_FALSE(screen().taskRows[2].part->activeSelf());
    round().ticketsCount = 2;
    endRound(0, 3);
    EXPECT_TRUE(screen().flag_ShowPassLevel) << "both targets there are met";
}

// The task panel names the level being played, numbered as the level chooser numbers it, across from
// the "Task:" caption and clear of it.
TEST_F(LaneScreenTest, TheTaskPanelNamesTheLevelBeingPlayed) {
    for (const auto& [level, shown] : {std::pair{0, "LEVEL 1"}, std::pair{6, "LEVEL 7"}}) {
        SCOPED_TRACE(level);
        start(true, level, [] { GameDate::WhetherHasRateApp = true; GameDate::whetherRemoveAds = true; });
        vt::UILabel* caption = screen().crazyMode_E.get();
        vt::UILabel* name = screen().crazyMode_Level.get();
        ASSERT_NE(caption, nullptr);
        ASSERT_NE(name, nullptr);
        EXPECT_TRUE(name->gameObject().activeInHierarchy());
        EXPECT_EQ(name->text(), shown);
        // The caption grows right from its left edge, the level left from its right edge.
        const float captionEnds = caption->transform().localPosition().x + caption->printedSize().x;
        const float nameBegins = name->transform().localPosition().x - name->printedSize().x;
        EXPECT_LT(captionEnds + 4.0f, nameBegins);
    }
}

// Every level's targets, each met to the full, fit their rows: the figure never runs into its caption.
TEST_F(LaneScreenTest, EachTaskRowsCaptionAndFigureStayApartForEveryLevel) {
    start(true, 0, [] { GameDate::WhetherHasRateApp = true; GameDate::whetherRemoveAds = true; });
    const auto& levels = *PrototypeManagerCenter::instance->_pCrazyModeManager;
    int checked = 0;
    for (int level = 0; level < GameDate::crazyModeLevelCount; ++level) {
        const auto* row = levels.GetItemByKey(level);
        ASSERT_NE(row, nullptr) << level;
        screen().currentTaskData = Task{row->GetTargetScore(), row->GetTargetBonus(), row->GetTargeCombo(),
                                        row->GetTargetTickets(), row->GetTargetExtraBall()};
        round().Score_Current = row->GetTargetScore();
        round().Scorebouns = row->GetTargetBonus();
        round().comboCount = row->GetTargeCombo();
        round().ticketsCount = row->GetTargetTickets();
        round().extraBallCount = row->GetTargetExtraBall();
        screen().InitTask(screen().currentTaskData);
        screen().RefreshTaskInfo();
        for (const auto& r : screen().taskRows) {
            if (!r.part->activeSelf()) continue;
            const float captionEnd = r.info_E->transform().localPosition().x + r.info_E->printedSize().x;
            const float figureStart = r.num->transform().localPosition().x - r.num->printedSize().x;
            EXPECT_GE(figureStart - captionEnd, 4.0f) << "level " << level << ": \"" << r.info_E->text() << "\" and \""
                                                      << r.num->text() << "\"";
            ++checked;
        }
    }
    EXPECT_GT(checked, 2 * GameDate::crazyModeLevelCount);
}

// After Retry on a crazy level every task row starts grey again, and a target met in the new round
// turns its row done once more, with the chime.
TEST_F(LaneScreenTest, AfterACrazyRetryAMetTargetTurnsItsRowDoneAgain) {
    start(true, 0, [] { GameDate::WhetherHasRateApp = true; GameDate::whetherRemoveAds = true; });
    vt::AudioSource* chime = AudioController::instance->source(AudioName::taskFinish);
    ASSERT_NE(chime, nullptr);
    const vt::UILabel& figure = *screen().taskRows[0].num;
    const vt::Color grey = figure.gradientBottom();
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        EXPECT_EQ(figure.gradientBottom(), grey) << "not met yet";
        chime->Stop();
        round().Score_Current = 175;  // level 0's score target is 160
        screen().TaskChange();
        EXPECT_EQ(figure.text(), "160 / 160");
        EXPECT_NE(figure.gradientBottom(), grey) << "drawn done";
        EXPECT_TRUE(chime->isPlaying());
        if (attempt == 0) {
            endRound(175, 0);  // the other targets unmet: the level is lost
            ASSERT_TRUE(waitForButtons("GameWindow_GameOver"));
            seconds(0.4);
            ASSERT_TRUE(tap("GameWindow_GameOver", "RetryBtn"));
            ASSERT_TRUE(driver.stepUntil([&] { return GameState::state == GameState::State::InGame && waitingBall(); }, 300));
            EXPECT_EQ(figure.text(), "0 / 160");
        }
    }
}

TEST_F(LaneScreenTest, AReachedComboStaysDoneThroughAMiss) {
    start(true, 0, [] { GameDate::WhetherHasRateApp = true; GameDate::whetherRemoveAds = true; });
    flash({}, {});
    round().JudgeBallEnter(3);
    round().JudgeBallEnter(3);
    EXPECT_TRUE(screen().whetherComboIsAchieve);
    round().JudgeBallEnter(8);
    EXPECT_EQ(round().comboCount, 2);
    EXPECT_EQ(screen().taskRows[1].num->text(), "2 / 2");
}

// ---------------------------------------------------------------- two fingers, one game

// After Exit (or Shop) in the pause window the loading display is up over the pause window: its
// Resume, still drawn beneath, must take no press (it once set the round running until the hall).
TEST_F(LaneScreenTest, NothingUnderTheLoadingDisplayTakesAPress) {
    start(false, 0, [] { GameDate::whetherRemoveAds = true; });
    ASSERT_TRUE(tap(nullptr, "PauseBtn"));
    ASSERT_TRUE(waitFor(State::Pause, 60));
    seconds(0.5);
    const vt::Vec2 resume = vt::UI::screenPointOf(*ui("GameWindow_Pause", "ResumeBtn"));
    ASSERT_TRUE(tap("GameWindow_Pause", "ExitBtn"));
    ASSERT_TRUE(driver.stepUntil([&] { return shows("GameWindow_Loading"); }, 60));
    seconds(0.3);  // the Exit press is over
    ASSERT_TRUE(GameSceneUIController::instance);
    driver.tap(resume);
    driver.step(3);
    ASSERT_TRUE(GameSceneUIController::instance);
    EXPECT_TRUE(shows("GameWindow_Mask")) << "the mask stays up under the loading display";
    seconds(0.4);
    ASSERT_TRUE(GameSceneUIController::instance);
    EXPECT_NE(GameState::state, GameState::State::InGame) << "the round must not run again";
    EXPECT_TRUE(shows("GameWindow_Pause"));
    ASSERT_TRUE(driver.stepUntil([&] { return engine.activeSceneName() == "Scene_Hall"; }, 60 * 10));
}

// Pause pressed during the round end's advert notice: no pause, no second interstitial, and the
// window's buttons are not held behind the mask.
TEST_F(LaneScreenTest, PauseDuringTheRoundEndsAdvertNoticeIsRefused) {
    start(false, 0, [] {
        GameDate::WhetherHasRateApp = true;
        GameDate::adsCount = 3;  // every third game over shows the interstitial for sure
    });
    endRound();
    ASSERT_TRUE(driver.stepUntil([&] { return shows("GameWindow_Ad"); }, 30));
    vt::GameObject* pause = ui("PauseBtn");
    ASSERT_TRUE(pause && pause->activeInHierarchy());
    driver.tap(vt::UI::screenPointOf(*pause));
    driver.step(2);
    EXPECT_FALSE(shows("GameWindow_Mask")) << "the press was taken";
    ASSERT_TRUE(waitFor(State::GameOver, 60 * 3));
    seconds(3.0);
    EXPECT_EQ(host->callsNamed("internalShowAdmobIntertitial").size(), 1u);
    EXPECT_FALSE(shows("GameWindow_Pause"));
    EXPECT_FALSE(shows("GameWindow_Mask"));
}

// After Confirm on the rate dialog the window's count ends on the stored total, rating reward and all.
TEST_F(LaneScreenTest, TheWindowsTotalAfterARatingEndsOnTheStoredTotal) {
    start();
    endRound(420, 12);
    seconds(0.5);
    ASSERT_TRUE(tap("GameWindow_RateDialoge", "ConfirmBtn"));
    ASSERT_TRUE(waitForButtons("GameWindow_GameOver"));
    EXPECT_EQ(storedInt("Vantrel_totalTickets"), 2012);
    EXPECT_EQ(screen().GameOver_ToTalTickets->text(), "2012");
}

// A gift pressed while the camera returns at the round's end pays; the round that ended meanwhile
// still counts toward the next gift.
TEST_F(LaneScreenTest, AGiftPressedAsTheRoundEndsLeavesThatRoundCounted) {
    start(false, 0, [] {
        GameDate::PlayCount = 10;
        GameDate::WhetherHasRateApp = true;
        GameDate::whetherRemoveAds = true;
        GameDate::totalTickets = 0;
    });
    round().currentRoundWinTickets = 0;
    round().VantrelCount = 0;
    for (const auto& b : round().AllVantrel) {
        if (b) b->transform().setPosition({0.0f, -3.0f, 0.0f});
    }
    ASSERT_TRUE(driver.stepUntil([&] { return GameState::state == GameState::State::GameOver; }, 60 * 10));
    // The camera goes back (a second); the gift is pressed late in it, so the round ends (and its
    // count is stored, at most 10) before the gift pays.
    driver.step(36);
    ASSERT_FALSE(round().showFinalUI);
    ASSERT_TRUE(tap("GameWindow_InGame", "GiftBtn"));
    ASSERT_TRUE(driver.stepUntil([&] { return round().showFinalUI; }, 60));
    ASSERT_EQ(GameDate::totalTickets, 0) << "not paid yet";
    seconds(1.0);
    EXPECT_EQ(GameDate::totalTickets, 100);
    EXPECT_EQ(storedInt("Vantrel_playCount"), 1) << "the round that just ended is not lost";
}

// Escape is the phone's back key: on a window with a way back it takes it, during play it pauses.
TEST_F(LaneScreenTest, TheBackKeyTakesTheWayBackOfTheWindowOnTop) {
    start(false, 0, [] { GameDate::whetherRemoveAds = true; });
    auto back = [&] {
        driver.key(vt::Key::Escape, true);
        driver.step();
        driver.key(vt::Key::Escape, false);
        driver.step();
    };
    back();
    ASSERT_TRUE(waitFor(State::Pause, 60)) << "in play the key pauses";
    seconds(0.5);
    back();
    seconds(0.5);
    EXPECT_EQ(screen().inGameWindowState, State::Null) << "a second press resumes";
    EXPECT_EQ(GameState::state, GameState::State::InGame);
    EXPECT_FALSE(shows("GameWindow_Pause"));
    EXPECT_FLOAT_EQ(vt::Time::timeScale(), 1.0f);
    // The rate dialog's way back is Cancel: nothing paid.
    GameDate::WhetherHasRateApp = false;
    GameDate::adsCount = 0;
    endRound(420, 12);
    ASSERT_EQ(screen().inGameWindowState, State::RateDialoge);
    seconds(0.5);
    back();
    ASSERT_TRUE(waitFor(State::GameOver, 60));
    EXPECT_FALSE(GameDate::WhetherHasRateApp);
    // The game-over window's is Exit, once its buttons show.
    ASSERT_TRUE(waitForButtons("GameWindow_GameOver"));
    back();
    EXPECT_TRUE(driver.stepUntil([&] { return shows("GameWindow_Loading"); }, 60));
}

}  // namespace
}  // namespace lane_test
