// The helix screen on the real scene, pressed where its buttons are drawn: the round-end windows and
// what they store, the last level, the rate reward, the gift, the progress bar, the score pop, the
// turn-speed slider, the advert before a deep game over, and the hall's guard once every level is done.
#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/render/Animation.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIHierarchy.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISprite.h"
#include "game/native/AdvertRequests.h"
#include "game/foundation/GameUtility.h"
#include "game/hall/MainSceneUIController.h"
#include "game/helix/Helix_UIManager.h"
#include "tests/game/FocusKeys.h"
#include "tests/game/KeysHelpLayout.h"
#include "tests/game/ScreenShapes.h"
#include "tests/game/helix/HelixFixture.h"

namespace helix_test {
namespace {

// Template 3's gap is 300-360 unturned, so turned -150 it lies at 150-210, under the ball while
// the tower is straight. The ball falls through with no drag.
constexpr const char* kOpen = "0,3,0,-150,1,False,0,0;|";
// A flat 40-degree obstacle at 160-200, centred on the same 180 as the gap of kOpen, so a ball
// falling through open floors lands on it.
constexpr const char* kDeadly = "1,1,0,160,1,False,0,0;|";

// Widgets are looked up by window and name at each call, so no pointer outlives a change of scene.
// A typical test starts a level, sets the stored profile values, ends a round with finishRound,
// waits for a window with waitFor and shown, then goes on with press.
class HelixScreenTest : public HelixFixture {
protected:
    // Usable only after startHelix, since the instance comes with the scene.
    Helix_UIManager& screen() { return *Helix_UIManager::instance; }

    // Null when the window or the widget is not found; the helpers below take that as not shown,
    // not pressable or without text.
    vt::GameObject* widget(const char* window, const char* name) {
        vt::GameObject* w = vt::GameObject::find(window);
        return w ? GameUtility::FindDeepChild(w, name) : nullptr;
    }
    // Without a name it asks about the window itself. Being active in the hierarchy matters: a
    // button switched on inside a hidden window counts as hidden.
    bool shown(const char* window, const char* name = nullptr) {
        vt::GameObject* o = name ? widget(window, name) : vt::GameObject::find(window);
        return o && o->activeInHierarchy();
    }
    // A finger on the button where it is drawn; false when it cannot be pressed there.
    bool press(const char* window, const char* name) {
        vt::GameObject* b = widget(window, name);
        // Refuses before any touch is sent, so a false result has cost no frame and had no effect.
        if (!b || !b->activeInHierarchy() || !vt::UI::isPressable(*b)) return false;
        const vt::Vec2 at = vt::UI::screenPointOf(*b);
        driver.touchBegan(0, at);
        driver.step();
        // Down and up fall in separate frames at the same point, so the game sees a tap and not a
        // drag. A press therefore moves the game on by two frames.
        driver.touchEnded(0, at);
        driver.step();
        return true;
    }
    // Counts at 60 frames to the second, so 3 seconds is 180 steps of game time, however long they
    // take on the machine.
    bool waitFor(const std::function<bool()>& done, double seconds = 10.0) {
        return driver.stepUntil(done, static_cast<int>(seconds * 60));
    }
    // Plays the text to its end: the ball drops to the goal, or onto an obstacle.
    bool finishRound(const std::string& text) {
        playText(text);
        // Accepts either end, so a test that cares which one came has to check the state or the
        // window afterwards.
        return waitFor([] { return GameState::state == GameState::State::GameOver || GameState::state == GameState::State::PassLevel; });
    }
    std::string text(const char* window, const char* name) {
        vt::GameObject* o = widget(window, name);
        auto* l = o ? o->getComponent<vt::UILabel>() : nullptr;
        // The placeholder makes a missing label fail the comparison with a readable value instead
        // of crashing the test.
        return l ? l->text() : std::string("(none)");
    }
};

TEST_F(HelixScreenTest, PassingALevelStoresItsResultsOnceAndNextLevelPlaysTheNext) {
    startHelix(3);
    GameDate::saveRateApp(true);  // no rate dialog
    // Any count but 0 avoids the first-round case, in which a fresh profile is offered the rate
    // dialog. It also gives the later check its start: one round end takes it from 1 to 2.
    GameDate::saveadsCount(1);
    GameDate::saveWhetherRemoveAds(true);  // no advert step
    // Taken before the round, so the checks measure what was added and do not depend on what the
    // profile starts with.
    const int tickets = GameDate::totalTickets;
    ASSERT_TRUE(finishRound(std::string(kOpen) + kOpen));
    ASSERT_TRUE(waitFor([&] { return shown("GameWindow_PassLevel"); }, 3));
    // Floors broken in a row pay 3, then 6 tickets, and score 20, then 40: hence 9 and 60 below.
    EXPECT_EQ(round().RewardTickets(), 3 + 6);
    EXPECT_EQ(GameDate::totalTickets, tickets + 9) << "stored when the round ends";
    EXPECT_EQ(GameDate::helixModeCurrentLevel, 4);
    // Levels count from 1 and this list from 0, so level 3 is entry 2. Passing clears the entry.
    EXPECT_FALSE(GameDate::helixModeLevelFinishLock[2]);
    EXPECT_EQ(GameDate::PlayCount, 1);
    EXPECT_EQ(GameDate::adsCount, 2);
    EXPECT_EQ(text("GameWindow_PassLevel", "Score"), "60");
    EXPECT_EQ(text("GameWindow_PassLevel", "Tickets"), "9");
    // The count runs up to the new total, then the buttons show.
    ASSERT_TRUE(waitFor([&] { return shown("GameWindow_PassLevel", "NextLevelBtn"); }, 4));
    EXPECT_EQ(text("GameWindow_PassLevel", "ToTalTickets"), std::to_string(tickets + 9));
    EXPECT_TRUE(shown("GameWindow_PassLevel", "ExitBtn"));
    ASSERT_TRUE(press("GameWindow_PassLevel", "NextLevelBtn"));
    ASSERT_TRUE(waitFor([] { return GameState::state == GameState::State::InGame; }, 2));
    EXPECT_EQ(round()._currentLevelIndex, 4);
    EXPECT_FALSE(shown("GameWindow_PassLevel"));
    EXPECT_EQ(screen().InGame_CurrentLevel->text(), "4");
    EXPECT_EQ(screen().InGame_NextLevel->text(), "5");
    // Checked again after the next round has begun, to catch a second payment made on leaving the
    // window.
    EXPECT_EQ(GameDate::totalTickets, tickets + 9) << "nothing more is paid";
}

// The mirror of the passing test: the round end is counted in adsCount and PlayCount just the
// same, but neither the level nor its lock moves.
TEST_F(HelixScreenTest, AGameOverKeepsTheLevelAndRetryPlaysItAgain) {
    startHelix(5);
    GameDate::saveRateApp(true);
    GameDate::saveWhetherRemoveAds(true);
    GameDate::saveadsCount(1);
    ASSERT_TRUE(finishRound(std::string(kOpen) + kDeadly));
    ASSERT_TRUE(waitFor([&] { return shown("GameWindow_GameOver", "RetryBtn"); }, 6));
    EXPECT_EQ(GameDate::helixModeCurrentLevel, 5);
    // Entry 4 is level 5; it stays locked because the level was not passed.
    EXPECT_TRUE(GameDate::helixModeLevelFinishLock[4]);
    EXPECT_EQ(GameDate::adsCount, 2);
    EXPECT_EQ(GameDate::PlayCount, 1);
    EXPECT_EQ(screen().inGameWindowState, InGameWindowState::GameOver);
    ASSERT_TRUE(press("GameWindow_GameOver", "RetryBtn"));
    ASSERT_TRUE(waitFor([] { return GameState::state == GameState::State::InGame; }, 2));
    EXPECT_EQ(round()._currentLevelIndex, 5);
    // Retry must also clear the window state, not just hide the window.
    EXPECT_EQ(screen().inGameWindowState, InGameWindowState::Null);
}

// Retry starts the level again from a score of nothing: the last round's score is neither shown nor
// counted on.
TEST_F(HelixScreenTest, RetryStartsFromAScoreOfNothing) {
    startHelix(5);
    GameDate::saveRateApp(true);
    GameDate::saveWhetherRemoveAds(true);
    GameDate::saveadsCount(1);
    ASSERT_TRUE(finishRound(std::string(kOpen) + kOpen + kDeadly));
    ASSERT_EQ(round()._totalScore, 20 + 40);
    ASSERT_TRUE(waitFor([&] { return shown("GameWindow_GameOver", "RetryBtn"); }, 6));
    ASSERT_TRUE(press("GameWindow_GameOver", "RetryBtn"));
    ASSERT_TRUE(waitFor([] { return GameState::state == GameState::State::InGame; }, 2));
    EXPECT_EQ(round()._totalScore, 0);
    EXPECT_EQ(screen().InGame_TotalScore->text(), "0");
    // The first floor of the new round scores 20 on a shown count of 20.
    playText(std::string(kOpen) + kDeadly);
    ASSERT_TRUE(waitFor([&] { return round().floorsBroken == 1; }, 3));
    driver.step();
    EXPECT_EQ(round()._totalScore, 20);
    EXPECT_EQ(screen().InGame_TotalScore->text(), "20");
}

// The level's tickets are multiplied by the equipped ball's bonus, rounded down, and stored so.
TEST_F(HelixScreenTest, ThePassedLevelsTicketsCarryTheBallsBonus) {
    startHelix(3);
    GameDate::saveRateApp(true);
    GameDate::saveWhetherRemoveAds(true);
    GameDate::saveadsCount(1);
    const struct {
        int ball;
        int reward;
    } cases[] = {{0, 9}, {32, 13}};  // 3 + 6 tickets; at half again 13.5, paid 13
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ball);
        GameDate::ballTexture = c.ball;
        GameDate::helixModeCurrentLevel = 3;
        const int tickets = GameDate::totalTickets;
        ASSERT_TRUE(finishRound(std::string(kOpen) + kOpen));
        ASSERT_EQ(GameState::state, GameState::State::PassLevel);
        EXPECT_EQ(round().RewardTickets(), c.reward);
        ASSERT_TRUE(waitFor([&] { return shown("GameWindow_PassLevel", "NextLevelBtn"); }, 4));
        EXPECT_EQ(GameDate::totalTickets, tickets + c.reward);
        EXPECT_EQ(text("GameWindow_PassLevel", "Tickets"), std::to_string(c.reward));
        ASSERT_TRUE(press("GameWindow_PassLevel", "NextLevelBtn"));
        ASSERT_TRUE(waitFor([] { return GameState::state == GameState::State::InGame; }, 2));
    }
}

TEST_F(HelixScreenTest, AnEndMetTwiceInOneStepCountsOnce) {
    startHelix(2);
    GameDate::saveRateApp(true);
    GameDate::saveWhetherRemoveAds(true);
    GameDate::saveadsCount(1);
    const int tickets = GameDate::totalTickets;
    std::string text;
    // Twenty empty floors fill indexes 0 to 19, which puts the obstacle on index 20, where the
    // goal is.
    for (int i = 0; i < 20; ++i) text += "|";
    ASSERT_TRUE(finishRound(text + kDeadly));  // a red stretch lying on the goal
    // Four seconds leave time for a delayed second end sequence to run and spoil the counts.
    driver.step(60 * 4);
    EXPECT_EQ(GameDate::adsCount, 2);
    EXPECT_EQ(GameDate::PlayCount, 1);
    EXPECT_EQ(GameDate::totalTickets, tickets);  // nothing broken, nothing won
    EXPECT_EQ(vt::RunReport::document()["rounds"].size(), 1u);
    // Which of the two contacts comes first is left open. The level is checked only when the
    // obstacle won, since a pass may move it on.
    if (GameState::state == GameState::State::GameOver) {
        EXPECT_EQ(GameDate::helixModeCurrentLevel, 2);
    }
}

TEST_F(HelixScreenTest, TheLastLevelStaysAndOffersOnlyExitAndShop) {
    startHelix(100);
    GameDate::saveRateApp(true);
    GameDate::saveWhetherRemoveAds(true);
    GameDate::saveadsCount(1);
    EXPECT_EQ(screen().InGame_NextLevel->text(), "End");
    ASSERT_TRUE(finishRound(kOpen));
    ASSERT_TRUE(waitFor([&] { return shown("GameWindow_PassLevel", "ExitBtn"); }, 6));
    // Ten more frames, so that a Next button appearing slightly after Exit would still be caught.
    driver.step(10);
    EXPECT_TRUE(shown("GameWindow_PassLevel", "ShopBtn"));
    EXPECT_FALSE(shown("GameWindow_PassLevel", "NextLevelBtn"));
    // The level stays at 100 instead of going on to 101; the cleared lock at entry 99 is what
    // shows it was passed.
    EXPECT_EQ(GameDate::helixModeCurrentLevel, 100);
    EXPECT_FALSE(GameDate::helixModeLevelFinishLock[99]);
}

// Plays the last level through and leaves by the Exit button, so the hall judges the progress the
// game itself stored rather than values set by the test.
TEST_F(HelixScreenTest, TheHallRefusesHelixOnceEveryLevelIsDone) {
    startHelix(100);
    GameDate::saveRateApp(true);
    GameDate::saveWhetherRemoveAds(true);
    GameDate::saveadsCount(1);
    ASSERT_TRUE(finishRound(kOpen));
    ASSERT_TRUE(waitFor([&] { return shown("GameWindow_PassLevel", "ExitBtn"); }, 6));
    ASSERT_TRUE(press("GameWindow_PassLevel", "ExitBtn"));
    ASSERT_TRUE(waitFor([&] { return engine.activeSceneName() == "Scene_Hall"; }, 10));
    EXPECT_EQ(MainSceneUIController::currentScene, GameWindowState::Hall);
    GameDate::androidPlatform = true;  // so the host's message box is asked for
    // The press is tried again each frame until the hall's button can take it. The wait stops at
    // the first success, so only one tap lands and exactly one message box is expected.
    ASSERT_TRUE(waitFor([&] { return press("GameWindow_Hall", "HelixModeBtn"); }, 5));
    // Two seconds for a scene change to show itself, if the tap had started one.
    driver.step(120);
    EXPECT_EQ(engine.activeSceneName(), "Scene_Hall");
    const auto shownBoxes = host->callsNamed("internalShowDialoge");
    ASSERT_EQ(shownBoxes.size(), 1u);
    EXPECT_EQ(shownBoxes[0].text, "You have completed all levels!");
    // This flag is static and would otherwise carry over into later tests in the same process.
    GameDate::androidPlatform = false;
}

// The rate flag is left unset here, unlike in the other round-end tests, because the dialog is the
// subject.
TEST_F(HelixScreenTest, ConfirmingTheRateDialogStoresTheRewardAtOnce) {
    startHelix();
    GameDate::saveWhetherRemoveAds(true);
    const int tickets = GameDate::totalTickets;
    ASSERT_EQ(GameDate::adsCount, 0);  // a fresh profile's first round end offers the dialog
    // The ball dies on the first floor with nothing broken, so the round pays no tickets and the
    // whole difference below is the rate reward.
    ASSERT_TRUE(finishRound(kDeadly));
    ASSERT_TRUE(waitFor([&] { return shown("GameWindow_RateDialoge", "ConfirmBtn"); }, 3));
    ASSERT_TRUE(press("GameWindow_RateDialoge", "ConfirmBtn"));
    driver.step(30);
    EXPECT_TRUE(GameDate::WhetherHasRateApp);
    EXPECT_EQ(GameDate::totalTickets, tickets + InGameWindowPattern::kRateRewardTickets);
    EXPECT_FALSE(shown("GameWindow_RateDialoge"));
    // The dialog only comes in between: once it closes, the game over window has to be there.
    EXPECT_TRUE(shown("GameWindow_GameOver"));
}

TEST_F(HelixScreenTest, TheGiftPaysOnceEvenForTwoQuickTaps) {
    startHelix();
    GameDate::savePlayCount(10);
    // The play count was written behind the screen's back, so the gift has to be refreshed before
    // its button can be used.
    screen().RefreshGift();
    const int tickets = GameDate::totalTickets;
    ASSERT_TRUE(press("GameWindow_InGame", "GiftBtn"));
    driver.step(24);  // 0.4 s
    // The result is ignored on purpose: whether the second tap is refused or lands without effect,
    // the total below must be the same.
    press("GameWindow_InGame", "GiftBtn");
    screen().GiftBtnClick();  // and once more from code, as a stray call would
    driver.step(120);
    // One payment of 100. A second one from either the quick tap or the direct call would make it
    // 200.
    EXPECT_EQ(GameDate::totalTickets, tickets + 100);
    EXPECT_EQ(GameDate::PlayCount, 0);
    EXPECT_EQ(screen().InGame_PlayCount->text(), "0/10");
}

// The fill is the share of steps taken, not of floors: at 11 of 21 it is (11 - 1) / (21 - 1) =
// 0.5. That is why the first floor gives exactly 0 and the last exactly 1.
TEST_F(HelixScreenTest, TheProgressBarRunsFromTheFirstFloorToTheLast) {
    EXPECT_FLOAT_EQ(Helix_UIManager::ProgressFill(1, 21), 0.0f);
    EXPECT_FLOAT_EQ(Helix_UIManager::ProgressFill(11, 21), 0.5f);
    EXPECT_FLOAT_EQ(Helix_UIManager::ProgressFill(21, 21), 1.0f);
    startHelix();
    playText(std::string(kOpen) + kOpen);
    driver.step(2);
    EXPECT_FLOAT_EQ(screen().InGame_Progress->fillAmount(), 0.0f);
    ASSERT_TRUE(waitFor([] { return GameState::state == GameState::State::PassLevel; }));
    driver.step(2);
    EXPECT_FLOAT_EQ(screen().InGame_Progress->fillAmount(), 1.0f);
}

// The clip's time is the witness: it keeps growing while one pop runs on and falls back when a pop
// starts afresh.
TEST_F(HelixScreenTest, TheScorePopsWhenTheScoreChangesAndNotWhileItRuns) {
    startHelix();
    vt::Animation& pop = *screen().InGame_TotalScoreEffect;
    driver.step(30);
    EXPECT_FALSE(pop.isPlaying()) << "no change, no pop";
    playText(std::string(kOpen) + kOpen + kOpen);
    ASSERT_TRUE(waitFor([] { return Helix_GameController::instance->_totalScore > 0; }, 3));
    // One more frame, so the screen has had its turn to notice the new score.
    driver.step();
    EXPECT_TRUE(pop.isPlaying());
    EXPECT_EQ(screen().InGame_TotalScore->text(), std::to_string(round()._totalScore));
    driver.step(6);
    const float running = pop.clipTime();
    ASSERT_TRUE(pop.isPlaying());
    // A change while the pop still runs: the labels follow, the pop is not started again.
    round()._totalScore += 40;
    driver.step();
    EXPECT_EQ(screen().InGame_TotalScore->text(), std::to_string(round()._totalScore));
    // Had the second change restarted the pop, its time would have dropped below the value noted
    // before.
    EXPECT_GT(pop.clipTime(), running);
    // Once it has ended, the next change pops again.
    ASSERT_TRUE(waitFor([&] { return !pop.isPlaying(); }, 1));
    round()._totalScore += 20;
    driver.step();
    EXPECT_TRUE(pop.isPlaying());
    // One frame into a new pop is earlier than the noted time, which was taken more than six
    // frames in. So the clip began again from its start.
    EXPECT_LT(pop.clipTime(), running);
}

// On a tall phone and a tablet the screen keeps to the window's edges: the level row, score and
// pause stay as far below the top as on the reference screen with the score pop-ups under the score,
// the banner slot and the fog lie along the foot across the width, and the shades cover the window
// (the banner once floated over the tower well above the foot of a tall phone).
TEST_F(HelixScreenTest, OnATallPhoneAndATabletTheBarsKeepToTheEdgesAndTheShadesCoverTheWindow) {
    for (const ScreenShape s : kScreenShapes) {
        SCOPED_TRACE(::testing::Message() << s.width << " x " << s.height);
        engine.setScreenSize(s.width, s.height);
        startHelix(1);
        driver.step();
        vt::GameObject* pause = widget("GameWindow_InGame", "PauseBtn");
        ASSERT_NE(pause, nullptr);
        const vt::UIRoot* root = vt::ui_hierarchy::rootOf(*pause);
        ASSERT_NE(root, nullptr);
        const float ppu = root->pixelsPerUnit();
        const vt::Vec2 screenSize{static_cast<float>(s.width), static_cast<float>(s.height)};
        EXPECT_NEAR((screenSize.y - vt::UI::screenPointOf(*pause).y) / ppu, 400.0f - 262.0f, 1.0f);
        EXPECT_NEAR(vt::UI::screenPointOf(*pause).x / ppu, 240.0f - 196.0f, 1.0f) << "from the left side";
        vt::GameObject* gift = widget("GameWindow_InGame", "GiftBtn");
        ASSERT_NE(gift, nullptr);
        EXPECT_NEAR((screenSize.x - vt::UI::screenPointOf(*gift).x) / ppu, 240.0f - 196.0f, 1.0f) << "from the right side";
        EXPECT_TRUE(vt::UI::isPressable(*pause));
        const vt::GameObject* score = widget("GameWindow_InGame", "Score");
        const vt::GameObject* popups = vt::GameObject::find("Helix_ScoreGetItemPoolManager");
        ASSERT_NE(score, nullptr);
        ASSERT_NE(popups, nullptr);
        EXPECT_NEAR(score->transform().position().y - popups->transform().position().y, 254.0f - 196.0f, 0.5f);
        for (const char* name : {"GameWindow_AdUnit", "FogMove"}) {
            vt::GameObject* o = vt::GameObject::find(name);
            ASSERT_NE(o, nullptr) << name;
            const auto* w = o->getComponent<vt::UIWidget>();
            ASSERT_NE(w, nullptr) << name;
            EXPECT_LE(vt::UI::screenPointOf(*o).y - w->size().y * 0.5f * ppu, 0.5f) << name;
            EXPECT_GE(w->size().x * ppu, screenSize.x - 1.0f) << name;
        }
        for (const char* window : {"GameWindow_Pause", "GameWindow_GameOver", "GameWindow_PassLevel"}) {
            vt::GameObject* w0 = GameUtility::FindDeepChild(&const_cast<vt::UIRoot*>(root)->gameObject(), window);
            const vt::GameObject* shade = w0 ? GameUtility::FindDeepChild(w0, "Shade") : nullptr;
            ASSERT_NE(shade, nullptr) << window;
            const auto* w = shade->getComponent<vt::UISprite>();
            EXPECT_GE(w->size().x * ppu, screenSize.x - 1.0f) << window;
            EXPECT_GE(w->size().y * ppu, screenSize.y - 1.0f) << window;
        }
        TearDown();
        SetUp();
    }
}

// Put in the background during a fall, the helix pauses at once (no advert first) and waits for Resume.
TEST_F(HelixScreenTest, TheBackgroundPausesTheFallUntilResume) {
    startHelix();
    ASSERT_EQ(GameState::state, GameState::State::InGame);
    engine.setApplicationPaused(true);
    EXPECT_TRUE(shown("GameWindow_Pause"));
    EXPECT_EQ(GameState::state, GameState::State::Pause);
    EXPECT_EQ(vt::Time::timeScale(), 0.0f);
    engine.setApplicationPaused(false);
    driver.stepSeconds(0.5);
    EXPECT_TRUE(shown("GameWindow_Pause"));
    ASSERT_TRUE(press("GameWindow_Pause", "ResumeBtn"));
    ASSERT_TRUE(waitFor([] { return GameState::state == GameState::State::InGame; }, 2));
    EXPECT_EQ(vt::Time::timeScale(), 1.0f);
}

TEST_F(HelixScreenTest, TheTurnSpeedSliderStoresItsOwnValue) {
    startHelix();
    GameDate::saveWhetherRemoveAds(true);  // no advert before the pause window
    ASSERT_TRUE(press("GameWindow_InGame", "PauseBtn"));
    ASSERT_TRUE(waitFor([] { return GameState::state == GameState::State::Pause; }, 2));
    // The pause stops game time, yet the driver's frames go on, which is why the slider and the
    // Resume button still work.
    EXPECT_EQ(vt::Time::timeScale(), 0.0f);
    vt::UISlider& slider = *screen().Pause_Sensitivity;
    EXPECT_FLOAT_EQ(slider.value(), 0.5f) << "shows the stored turn speed";
    // Both ends of the range are included; 0 in particular must be stored as 0 and not be taken
    // for a missing value. No frame is stepped, so the value has to be stored within setValue.
    for (const float v : {0.0f, 0.8f, 1.0f}) {
        slider.setValue(v);
        EXPECT_FLOAT_EQ(GameDate::rotateSensitivity, v);
    }
    ASSERT_TRUE(press("GameWindow_Pause", "ResumeBtn"));
    ASSERT_TRUE(waitFor([] { return GameState::state == GameState::State::InGame; }, 2));
    EXPECT_EQ(vt::Time::timeScale(), 1.0f);
}

// Keys alone set the pause window's sliders: the arrows reach each, Left and Right step it, stored.
TEST_F(HelixScreenTest, ThePauseSlidersAreSetWithTheArrowKeys) {
    startHelix();
    GameDate::saveWhetherRemoveAds(true);
    vt::testing::tapKey(driver, vt::Key::Escape);
    ASSERT_TRUE(waitFor([] { return GameState::state == GameState::State::Pause; }, 2));
    driver.stepSeconds(0.5);
    vt::testing::expectArrowsStepSliders(driver, *vt::GameObject::find("GameWindow_Pause"),
                                         {{"SoundScorllBar", "Vantrel_soundValue"},
                                          {"MusicScorllBar", "Vantrel_musicValue"},
                                          {"ForceScorllBar", "Vantrel_rotateSensitivity"}});
    vt::testing::expectFocusStaysIn(driver, *vt::GameObject::find("GameWindow_Pause"));
}

// The pause window tells a player who opened it with keys or a pad their keys, inside its card and
// clear of its buttons; opened with a finger it keeps them hidden.
TEST_F(HelixScreenTest, ThePauseWindowShowsTheKeysToAPlayerOnKeys) {
    startHelix();
    GameDate::saveWhetherRemoveAds(true);
    for (const bool keys : {true, false, true}) {
        SCOPED_TRACE(keys ? "opened with Escape" : "opened with a finger");
        if (keys) {
            driver.key(vt::Key::Escape, true);
            driver.step();
            driver.key(vt::Key::Escape, false);
        } else {
            ASSERT_TRUE(press("GameWindow_InGame", "PauseBtn"));
        }
        ASSERT_TRUE(waitFor([] { return GameState::state == GameState::State::Pause; }, 2));
        driver.stepSeconds(0.5);
        EXPECT_EQ(shown("GameWindow_Pause", "KeysHelp"), keys);
        if (keys) vt::testing::expectKeysHelpFits(*widget("GameWindow_Pause", "Pause"));
        ASSERT_TRUE(press("GameWindow_Pause", "ResumeBtn"));
        ASSERT_TRUE(waitFor([] { return GameState::state == GameState::State::InGame; }, 2));
        driver.stepSeconds(0.3);
    }
}

// The pause window's Exit leaves for the hall, on its main window, with the time scale back at 1,
// whether the window was opened by the pause button or by the back key.
class HelixPauseExitTest : public HelixScreenTest, public ::testing::WithParamInterface<bool> {};

TEST_P(HelixPauseExitTest, ExitFromThePauseWindowOpensTheHall) {
    const bool backKey = GetParam();
    startHelix();
    GameDate::saveWhetherRemoveAds(true);
    if (backKey) {
        driver.key(vt::Key::Escape, true);
        driver.step();
        driver.key(vt::Key::Escape, false);
    } else {
        ASSERT_TRUE(press("GameWindow_InGame", "PauseBtn"));
    }
    ASSERT_TRUE(waitFor([] { return GameState::state == GameState::State::Pause; }, 2));
    driver.stepSeconds(0.5);
    ASSERT_TRUE(press("GameWindow_Pause", "ExitBtn"));
    ASSERT_TRUE(waitFor([&] { return engine.activeSceneName() == "Scene_Hall"; }, 10));
    EXPECT_EQ(MainSceneUIController::currentScene, GameWindowState::Hall);
    EXPECT_EQ(vt::Time::timeScale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(PauseButtonOrBackKey, HelixPauseExitTest, ::testing::Bool());

// Removal of adverts is left unset here, since this test needs the advert step that the others
// switch off.
TEST_F(HelixScreenTest, ADeepGameOverOnEveryThirdRoundEndShowsTheAdvertNotice) {
    startHelix();
    GameDate::saveRateApp(true);
    GameDate::saveadsCount(6);
    std::string text;
    // Twelve open floors take the ball past kEarlyFloor before it dies, which the check below
    // confirms.
    for (int i = 0; i < 12; ++i) text += kOpen;
    ASSERT_TRUE(finishRound(text + kDeadly));
    EXPECT_GE(round()._currentLoftIndex, Helix_UIManager::kEarlyFloor);
    ASSERT_TRUE(waitFor([&] { return shown("GameWindow_GameOver"); }, 4));
    bool notice = false;
    // The run report is searched instead of the screen because the notice may have closed again by
    // now. It is searched a second time a second later, in case the notice came after the game
    // over window.
    for (const auto& w : vt::RunReport::document()["windows"]) notice = notice || w == "GameWindow_Ad";
    driver.step(60);
    for (const auto& w : vt::RunReport::document()["windows"]) notice = notice || w == "GameWindow_Ad";
    EXPECT_TRUE(notice);
}

}  // namespace
}  // namespace helix_test

namespace helix_test {
namespace {

// Adds nothing to its base but a suite name of its own. The base's tests are not run again under
// it.
class HelixScreenExtrasTest : public HelixScreenTest {};

// Guards both sides: the buttons have to stay in the scene for the screen's bindings, and have to
// stay hidden from the player.
TEST_F(HelixScreenExtrasTest, TheDevelopmentButtonsExistButCannotBePressed) {
    startHelix();
    for (const char* name : {"SaveDataBtn", "PassLevelBtn"}) {
        SCOPED_TRACE(name);
        vt::GameObject* b = widget("GameWindow_InGame", name);
        // The bindings find them even hidden; a finger cannot reach them.
        vt::GameObject* bar = vt::GameObject::find("GameWindow_InGame");
        ASSERT_NE(bar, nullptr);
        EXPECT_NE(GameUtility::FindDeepChild(bar, name), nullptr);
        // A null would pass here, but the lookup just above has already required the button to
        // exist.
        EXPECT_TRUE(b == nullptr || !b->activeInHierarchy());
    }
    EXPECT_NE(screen().InGame_SaveDataBtn.get(), nullptr);
    EXPECT_NE(screen().InGame_PassLevelBtn.get(), nullptr);
    EXPECT_EQ(GameDate::helixModeCurrentLevel, 1);
}

TEST_F(HelixScreenExtrasTest, AWatchedVideoDoublesTheRewardOnce) {
    startHelix();
    GameDate::saveRateApp(true);
    GameDate::saveWhetherRemoveAds(true);
    GameDate::saveadsCount(1);
    GameDate::whetherAdsCacheReady = true;
    const int tickets = GameDate::totalTickets;
    ASSERT_TRUE(finishRound(std::string(kOpen) + kOpen + kDeadly));
    ASSERT_TRUE(waitFor([&] { return shown("GameWindow_GameOver", "DoubleBtn"); }, 3));
    const int win = round().RewardTickets();
    ASSERT_EQ(win, 9);
    EXPECT_EQ(GameDate::totalTickets, tickets + win);
    ASSERT_TRUE(press("GameWindow_GameOver", "DoubleBtn"));
    EXPECT_FALSE(shown("GameWindow_GameOver", "DoubleBtn"));
    // After the advert notice the video is asked for; the host says it was watched, twice (a host
    // may answer again).
    ASSERT_TRUE(waitFor([&] { return AdvertRequests::isOpen(AdvertKind::Double); }, 3));
    AdvertRequests::rewarded("20");
    AdvertRequests::rewarded("20");
    EXPECT_EQ(GameDate::totalTickets, tickets + 2 * win);
    ASSERT_TRUE(waitFor([&] { return shown("GameWindow_GameOver", "RetryBtn"); }, 5));
    EXPECT_EQ(screen().GameOver_.ToTalTickets->text(), std::to_string(tickets + 2 * win));
}

}  // namespace
}  // namespace helix_test
