// The bridge screen as a player meets it: the tutorial of the first game, the combo badge, the
// counts, and above all the revive dialog: one decision per fall, whoever comes first, and a dialog
// that opens even when the host never answers.
#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "game/foundation/AudioController.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIHierarchy.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/host/SimulatedHost.h"
#include "game/foundation/GameUtility.h"
#include "game/foundation/HostRequests.h"
#include "game/hall/MainSceneUIController.h"
#include "game/bridge/UIRollerModeManager.h"
#include "tests/game/ScreenShapes.h"
#include "tests/game/bridge/BridgeFixture.h"

namespace bridge_test {
namespace {

class BridgeScreenTest : public BridgeFixture {
protected:
    // The phone the host stands for, so the screen's questions reach it.
    void SetUp() override {
        BridgeFixture::SetUp();
        vt::Application::setPlatform(vt::RuntimePlatform::Android);
    }
    UIRollerModeManager& screen() { return *UIRollerModeManager::instance; }
    std::string text(const vt::Ref<vt::UILabel>& label) { return label ? label->text() : std::string("(none)"); }
    // Falls and waits for the dialog (which a silent host opens 1.5 s after the ask).
    bool fallAndWaitForTheDialog() {
        fall();
        return driver.stepUntil([&] { return screen().dialogOpen(); }, 60 * 4);
    }
    bool waitForGameOver() { return driver.stepUntil([&] { return shown("GameWindow_GameOver"); }, 60 * 5); }
    int reviveAsks() { return static_cast<int>(host->callsNamed("internalCheckWhetherAdsCacheReady").size()); }
};

TEST_F(BridgeScreenTest, TheTutorialShowsOnTheFirstGameOnly) {
    start();
    ASSERT_NE(UIRollerModeManager::instance, nullptr);
    EXPECT_TRUE(shown("TutorialPart"));
    EXPECT_EQ(screen().InGame_TutorialPart_Info->spriteName(), "RollerMode_Tutorial_Press_E");
    driver.touchBegan(0, field());
    driver.stepSeconds(0.5);
    EXPECT_EQ(screen().InGame_TutorialPart_Info->spriteName(), "RollerMode_Tutorial_HoldOn_E");
    const float circle = screen().InGame_TutorialPart_CircleOut->transform().localScale().x;
    EXPECT_NEAR(circle, 1.0f - 30.0f / 172.0f, 0.02f) << "the circle shrinks while the bridge grows";
    driver.stepSeconds(4.0);
    EXPECT_EQ(screen().InGame_TutorialPart_Info->spriteName(), "RollerMode_Tutorial_Release_E");
    driver.touchEnded(0, field());
    driver.step();
    EXPECT_FALSE(shown("TutorialPart"));
    EXPECT_FALSE(GameDate::readFirstStartGameVantrel()) << "cleared for good";
    // The next game starts without it.
    rules().Reset();
    driver.step();
    EXPECT_FALSE(shown("TutorialPart"));
    EXPECT_FALSE(rules()._flagShowTeach);
}

TEST_F(BridgeScreenTest, TheComboBadgeCountsInWholeHundredths) {
    startPlayed();
    auto great = [&] {
        const Gap g = gapToNext();
        landAt((g.approach * 0.5f + g.mark * 0.5f) * 0.5f * 0.8f + g.mark * 0.1f);
        ASSERT_EQ(rules()._scoreGetLevelInfo, ScoreGetLevelInfo::Great);
    };
    great();
    EXPECT_FALSE(screen().InGame_ComboPart->activeSelf()) << "no badge for a combo of one";
    great();
    ASSERT_TRUE(screen().InGame_ComboPart->activeSelf());
    EXPECT_EQ(text(screen().InGame_ComboCount), "2");
    EXPECT_EQ(text(screen().InGame_ScorePercent), "X 108%");
    // The pop-up shows the grade's picture and goes a second later.
    EXPECT_EQ(screen().InGame_ScoreGetLevelInfo->spriteName().rfind("RollerMode_Great_E", 0), 0u);
    // The score label counts up to the score; the best follows during play.
    driver.stepSeconds(0.5);
    EXPECT_EQ(text(screen().InGame_ScoreInfo), std::to_string(rules().GetScore()));
    EXPECT_EQ(GameDate::readBestScoreRollerMode(), rules().GetScore());
}

TEST_F(BridgeScreenTest, ASilentHostStillGetsTheDialogOpenedWithCostAlone) {
    startPlayed();
    GameDate::saveToTalTickets(500);
    fall();
    ASSERT_TRUE(rules().HasFallen());
    // 1 s after the fall the screen asks about the video; nobody answers.
    ASSERT_TRUE(driver.stepUntil([&] { return screen().dialogPending(); }, 90));
    EXPECT_TRUE(rules()._isPause);
    EXPECT_EQ(reviveAsks(), 1);
    driver.stepSeconds(1.4);
    EXPECT_FALSE(screen().dialogOpen());
    driver.stepSeconds(0.2);
    ASSERT_TRUE(screen().dialogOpen());
    EXPECT_FALSE(screen().Dialoge_FreeBtn->gameObject().activeSelf());
    EXPECT_TRUE(screen().Dialoge_CostBtn->gameObject().activeSelf());
    EXPECT_EQ(screen().Dialoge_CostBtn->transform().localPosition(), (vt::Vec3{0.0f, -53.0f, 0.0f}));
    // A late answer now opens nothing more.
    host->answer("didAdsCacheReadyState", "1");
    driver.step();
    EXPECT_FALSE(screen().Dialoge_FreeBtn->gameObject().activeSelf());
    // Cost: 200 tickets, the ball back on its box.
    ASSERT_TRUE(pressButton("GameWindow_Dialoge", "CostBtn"));
    EXPECT_EQ(GameDate::readToTalTickets(), 300);
    EXPECT_EQ(text(screen().InGame_TicketInfo), "300") << "the shown total follows at once";
    EXPECT_FALSE(rules().HasFallen());
    EXPECT_EQ(rules().revives, 1);
    driver.stepSeconds(0.6);
    EXPECT_FALSE(shown("GameWindow_Dialoge"));
    EXPECT_FALSE(rules()._isPause) << "the game goes on once the dialog has gone";
}

TEST_F(BridgeScreenTest, EachFallIsDecidedOnce) {
    struct Case {
        const char* what;
        std::vector<const char*> presses;  // dialog buttons, 0.3 s apart (past the press mask, inside the advert notice)
        bool videoSucceedsAfter = false;
        int tickets;      // left of 500, before any round reward
        int revives;
        bool gameOver;
        int videos;       // asked of the host
    };
    const Case cases[] = {
        {"Cost, Cost", {"CostBtn", "CostBtn"}, false, 300, 1, false, 0},
        {"Back, Back", {"BackBtn", "BackBtn"}, false, 500, 0, true, 0},
        // Back during the advert notice decides the fall before the video is asked for.
        {"Free, Back, then the video's success", {"FreeBtn", "BackBtn"}, true, 500, 0, true, 0},
        {"Free, then the video's success, then Cost", {"FreeBtn"}, true, 500, 1, false, 1},
        {"Free, Free, then the video's success", {"FreeBtn", "FreeBtn"}, true, 500, 1, false, 1},
        {"Free, then Cost during the notice", {"FreeBtn", "CostBtn"}, false, 300, 1, false, 0},
    };
    startPlayed();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rules().Reset();
        driver.step();
        GameDate::saveToTalTickets(500);
        GameDate::saveadsCountRoller(0);
        GameDate::whetherAdsCacheReady = true;
        vt::RunReport::clear();
        const std::size_t videosBefore = host->callsNamed("internalShowVedioAds").size();
        fall();
        ASSERT_TRUE(driver.stepUntil([&] { return screen().dialogPending(); }, 90));
        host->answer("didAdsCacheReadyState", "1");
        ASSERT_TRUE(driver.stepUntil([&] { return screen().dialogOpen(); }, 10));
        ASSERT_TRUE(screen().Dialoge_FreeBtn->gameObject().activeSelf());
        driver.stepSeconds(1.0);  // the card slides in
        for (const char* button : c.presses) {
            vt::GameObject* b = GameUtility::FindDeepChild(screen().GameWindow_Dialoge.get(), button);
            ASSERT_NE(b, nullptr);
            driver.tap(vt::UI::screenPointOf(*b));
            driver.stepSeconds(0.3);
        }
        if (c.videoSucceedsAfter) {
            driver.stepSeconds(0.8);  // the rest of the advert notice, then the video asked for
            host->answer("receiveVedioAdsSuccess", "20");
            driver.step();
            if (c.presses.size() == 1) {
                // The video decided it: a Cost pressed now takes nothing.
                screen().Dialoge_CostBtnClick();
            }
        }
        driver.stepSeconds(3.0);
        EXPECT_EQ(rules().revives, c.revives);
        EXPECT_EQ(shown("GameWindow_GameOver"), c.gameOver);
        const int reward = c.gameOver ? screen().lastReward() : 0;
        EXPECT_EQ(GameDate::readToTalTickets(), c.tickets + reward);
        EXPECT_EQ(GameDate::readadsCountRoller(), c.gameOver ? 1 : 0);
        EXPECT_EQ(vt::RunReport::document().value("rounds", nlohmann::json::array()).size(), c.gameOver ? 1u : 0u);
        EXPECT_EQ(host->callsNamed("internalShowVedioAds").size() - videosBefore, static_cast<std::size_t>(c.videos));
        // Whatever was asked has been answered (or was never asked) before the next case.
        HostRequests::clear();
    }
}

// One finger can press Hint (with no hints left) or Pause while the ball rolls off a bridge laid too
// short. The fall's revive dialog must still follow, alone on screen, and either answer must leave a
// game that goes on or ends: never one paused for good, or running under a pause window.
// Found by the monkey: the back key pressed while the buy-hint offer slides away opened the pause
// window, and the offer, once gone, set the game running again under it.
TEST_F(BridgeScreenTest, TheBackKeyAsTheHintOfferSlidesAwayLeavesNoGameRunningUnderAPause) {
    startPlayed();
    GameDate::saveWhetherRemoveAds(true);
    GameDate::saveHintCount(0);
    ASSERT_TRUE(pressButton("GameWindow_InGame", "HintBtn"));
    host->answer("didAdsCacheReadyState", "0");
    ASSERT_TRUE(driver.stepUntil([&] { return screen().dialogOpen(); }, 30));
    driver.stepSeconds(1.0);
    ASSERT_TRUE(pressButton("GameWindow_Dialoge", "BackBtn"));
    driver.stepSeconds(0.35);  // the card is sliding away
    ASSERT_TRUE(shown("GameWindow_Dialoge"));
    driver.key(vt::Key::Escape, true);
    driver.step();
    driver.key(vt::Key::Escape, false);
    driver.stepSeconds(2.0);
    EXPECT_FALSE(shown("GameWindow_Dialoge"));
    if (shown("GameWindow_Pause")) {
        EXPECT_TRUE(rules()._isPause) << "a pause window over a running game";
    } else {
        EXPECT_FALSE(rules()._isPause) << "a game paused with nothing on screen";
    }
}

TEST_F(BridgeScreenTest, TheReviveWinsOverWhatWasPressedWhileTheBallRolledOff) {
    struct Case {
        const char* button;  // pressed as the ball starts to roll off
        const char* answer;  // to the revive dialog
        bool revived;
    };
    const Case cases[] = {
        {"HintBtn", "BackBtn", false},
        {"HintBtn", "CostBtn", true},
        {"PauseBtn", "BackBtn", false},
        {"PauseBtn", "CostBtn", true},
    };
    startPlayed();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " then " + c.answer);
        rules().Reset();
        driver.step();
        GameDate::saveWhetherRemoveAds(true);
        GameDate::saveHintCount(0);
        GameDate::saveToTalTickets(500);
        GameDate::saveadsCountRoller(0);
        const int revivesBefore = rules().revives;
        // Half the gap: the ball rolls a while before it drops.
        layBridge(gapToNext().gap * 0.5f);
        ASSERT_TRUE(rules().FallBegun());
        ASSERT_FALSE(rules().HasFallen()) << "the press must land while the ball still rolls";
        ASSERT_TRUE(pressButton("GameWindow_InGame", c.button));
        // A host that answers at once: a buy-hint offer, if asked for, would open before the fall.
        host->answer("didAdsCacheReadyState", "0");
        ASSERT_TRUE(driver.stepUntil([&] { return rules().HasFallen() && screen().dialogOpen(); }, 60 * 4));
        EXPECT_EQ(screen().dialogeType, DialogeTypeRollerMode::ReAlive);
        EXPECT_TRUE(screen().Dialoge_ContinueGameTitle->activeSelf());
        EXPECT_FALSE(shown("GameWindow_Pause"));
        driver.stepSeconds(1.0);  // the card slides in
        ASSERT_TRUE(pressButton("GameWindow_Dialoge", c.answer));
        driver.stepSeconds(3.0);
        EXPECT_FALSE(shown("GameWindow_Pause"));
        EXPECT_FALSE(shown("GameWindow_Dialoge"));
        EXPECT_EQ(rules().revives - revivesBefore, c.revived ? 1 : 0);
        EXPECT_EQ(shown("GameWindow_GameOver"), !c.revived);
        if (c.revived) {
            EXPECT_FALSE(rules()._isPause) << "the revived game runs";
            EXPECT_TRUE(rules()._whetherCanChangeBridgeLength);
        }
    }
}

TEST_F(BridgeScreenTest, OnTheDesktopTheSimulatedHostPlaysTheFreeRevive) {
    vt::SimulatedHostConfig config;
    config.videoSeconds = 1.0f;
    vt::NativeHost::install(engine, std::make_unique<vt::SimulatedHost>(config));
    startPlayed();
    GameDate::saveToTalTickets(0);
    ASSERT_TRUE(fallAndWaitForTheDialog());
    ASSERT_TRUE(screen().Dialoge_FreeBtn->gameObject().activeSelf()) << "the host said a video is ready";
    ASSERT_TRUE(pressButton("GameWindow_Dialoge", "FreeBtn"));
    // The advert notice, the video, its reward.
    ASSERT_TRUE(driver.stepUntil([&] { return rules().revives == 1; }, 60 * 4));
    EXPECT_FALSE(rules().HasFallen());
    EXPECT_EQ(GameDate::readToTalTickets(), 0) << "a revive's video pays no tickets";
    driver.stepSeconds(0.6);
    EXPECT_FALSE(shown("GameWindow_Dialoge"));
    EXPECT_FALSE(rules()._isPause);
}

TEST_F(BridgeScreenTest, TheDialogOpensOnlyForWhatThisScreenAsked) {
    startPlayed();
    // An answer nobody here asked for opens nothing.
    host->answer("didAdsCacheReadyState", "1");
    driver.stepSeconds(2.0);
    EXPECT_FALSE(screen().dialogOpen());
    // A video this screen did not start pays no revive.
    screen().Dialoge_FreeBtnClickCallBack(1);
    EXPECT_EQ(rules().revives, 0);
    // No hints: the hint button offers to buy one.
    GameDate::saveHintCount(0);
    ASSERT_TRUE(pressButton("GameWindow_InGame", "HintBtn"));
    EXPECT_FALSE(rules()._flagTouchScreen) << "a press on a control is no bridge";
    EXPECT_TRUE(screen().dialogPending());
    EXPECT_EQ(screen().dialogeType, DialogeTypeRollerMode::BuyDaoJu);
    host->answer("didAdsCacheReadyState", "0");
    driver.step();
    ASSERT_TRUE(screen().dialogOpen());
    EXPECT_TRUE(screen().Dialoge_BuyHintTitle->activeSelf());
    EXPECT_FALSE(screen().Dialoge_ContinueGameTitle->activeSelf());
    // A second answer changes nothing.
    host->answer("didAdsCacheReadyState", "1");
    driver.step();
    EXPECT_FALSE(screen().Dialoge_FreeBtn->gameObject().activeSelf());
    // Buying the hint with exactly 200 tickets leaves none.
    GameDate::saveToTalTickets(200);
    driver.stepSeconds(1.0);
    ASSERT_TRUE(pressButton("GameWindow_Dialoge", "CostBtn"));
    EXPECT_EQ(GameDate::readToTalTickets(), 0);
    EXPECT_EQ(GameDate::readHintCount(), 1);
    EXPECT_EQ(text(screen().InGame_HintCount), "X 1");
    driver.stepSeconds(1.0);

    // With a revive pending, the hint button cannot replace it.
    GameDate::saveHintCount(0);
    fall();
    ASSERT_TRUE(driver.stepUntil([&] { return screen().dialogPending(); }, 90));
    screen().InGame_HintBtnClick();
    EXPECT_EQ(screen().dialogeType, DialogeTypeRollerMode::ReAlive);
    ASSERT_TRUE(driver.stepUntil([&] { return screen().dialogOpen(); }, 120));
    EXPECT_TRUE(screen().Dialoge_ContinueGameTitle->activeSelf());
    // Too few tickets for Cost: the ticket shop opens over the dialog and nothing is spent.
    driver.stepSeconds(1.0);
    ASSERT_TRUE(pressButton("GameWindow_Dialoge", "CostBtn"));
    EXPECT_TRUE(shown("GameWindow_Consume"));
    EXPECT_TRUE(screen().dialogOpen());
    EXPECT_FALSE(screen().dialogDecided());
    EXPECT_EQ(GameDate::readToTalTickets(), 0);
}

TEST_F(BridgeScreenTest, GameOverPaysTheRewardAndTheFifthDeclineAsksForARating) {
    startPlayed();
    GameDate::saveadsCountRoller(4);
    GameDate::saveToTalTickets(1000);
    // Score 240 with a last box of 22: 240 / 50 + 22 x 0.5 = 15.8, so 15 tickets.
    rules()._scoreGet = 240;
    rules()._scoreGetCurrentStep = 22;
    ASSERT_TRUE(fallAndWaitForTheDialog());
    rules()._scoreGet = 240;
    rules()._scoreGetCurrentStep = 22;
    ASSERT_TRUE(pressButton("GameWindow_Dialoge", "BackBtn"));
    ASSERT_TRUE(driver.stepUntil([&] { return shown("GameWindow_RateDialoge"); }, 90));
    EXPECT_EQ(GameDate::readadsCountRoller(), 5);
    driver.stepSeconds(1.0);  // the card slides up
    ASSERT_TRUE(pressButton("GameWindow_RateDialoge", "ConfirmBtn"));
    driver.stepSeconds(0.35);
    // Paid at Confirm, with the flag, no timer.
    EXPECT_EQ(GameDate::readToTalTickets(), 3000);
    EXPECT_TRUE(GameDate::readRateApp());
    ASSERT_TRUE(waitForGameOver());
    EXPECT_EQ(screen().lastReward(), 15);
    EXPECT_EQ(GameDate::readToTalTickets(), 3015);
    EXPECT_EQ(text(screen().GameOver_TicketsGet), "15");
    const auto& round = vt::RunReport::document()["rounds"].back();
    EXPECT_EQ(round["mode"], "bridge");
    EXPECT_EQ(round["tickets"], 15);
    EXPECT_EQ(round["score"], 240);
    // Retry: a new game at full speed, whatever speed the game was left at.
    vt::Time::setTimeScale(0.3f);
    ASSERT_TRUE(pressButton("GameWindow_GameOver", "RetryBtn"));
    driver.stepSeconds(1.2);
    EXPECT_FALSE(shown("GameWindow_GameOver"));
    EXPECT_FLOAT_EQ(vt::Time::timeScale(), 1.0f);
    EXPECT_EQ(rules().GetScore(), 0);
    EXPECT_FALSE(rules()._isPause);
}

// The bridge's reward is multiplied by the equipped ball's bonus, rounded down: ball 32 pays half again.
TEST_F(BridgeScreenTest, TheRewardCarriesTheBallsBonus) {
    startPlayed();
    GameDate::WhetherHasRateApp = true;
    GameDate::whetherRemoveAds = true;
    GameDate::ballTexture = 32;
    GameDate::saveToTalTickets(0);
    ASSERT_TRUE(fallAndWaitForTheDialog());
    // 240 / 50 + 22 x 0.5 = 15.8: 15, then 15 x 1.5 = 22.5: 22.
    rules()._scoreGet = 240;
    rules()._scoreGetCurrentStep = 22;
    driver.stepSeconds(1.0);
    ASSERT_TRUE(pressButton("GameWindow_Dialoge", "BackBtn"));
    ASSERT_TRUE(waitForGameOver());
    EXPECT_EQ(screen().lastReward(), 22);
    EXPECT_EQ(GameDate::readToTalTickets(), 22);
}

// After eight boxes or more, every third declined revive shows the interstitial for sure, before the
// game-over window.
TEST_F(BridgeScreenTest, EveryThirdDeclineAfterEightBoxesShowsTheInterstitial) {
    startPlayed();
    GameDate::WhetherHasRateApp = true;
    GameDate::saveadsCountRoller(2);  // this decline makes it 3
    ASSERT_TRUE(fallAndWaitForTheDialog());
    rules()._stepHasPassed = 8;
    driver.stepSeconds(1.0);
    const std::size_t before = host->callsNamed("internalShowAdmobIntertitial").size();
    ASSERT_TRUE(pressButton("GameWindow_Dialoge", "BackBtn"));
    ASSERT_TRUE(driver.stepUntil([&] { return shown("GameWindow_Ad"); }, 90)) << "the advert notice";
    EXPECT_FALSE(shown("GameWindow_GameOver"));
    ASSERT_TRUE(waitForGameOver());
    EXPECT_EQ(host->callsNamed("internalShowAdmobIntertitial").size(), before + 1);
    EXPECT_EQ(GameDate::readadsCountRoller(), 3);
}

// A declined revive ends the game with the lose sound as the game-over window comes, with or
// without an advert before it.
TEST_F(BridgeScreenTest, ADeclinedReviveEndsWithTheLoseSound) {
    startPlayed();
    GameDate::WhetherHasRateApp = true;
    const struct {
        const char* what;
        bool removeAds;
        int boxes;
    } cases[] = {{"no adverts", true, 0}, {"the third decline after eight boxes", false, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        rules().Reset();
        driver.step();
        GameDate::whetherRemoveAds = c.removeAds;
        GameDate::saveadsCountRoller(2);  // this decline makes it 3
        ASSERT_TRUE(fallAndWaitForTheDialog());
        rules()._stepHasPassed = c.boxes;
        driver.stepSeconds(1.0);
        vt::AudioSource* lose = AudioController::instance->source(AudioName::RollerLose);
        ASSERT_NE(lose, nullptr);
        lose->Stop();
        ASSERT_TRUE(pressButton("GameWindow_Dialoge", "BackBtn"));
        ASSERT_TRUE(waitForGameOver());
        EXPECT_TRUE(lose->isPlaying());
        HostRequests::clear();
    }
}

// The game-over card reaches just below its lowest button: Remove Ads when adverts are on, Exit and
// Shop once they are removed (the card once kept Remove Ads' room as an empty band at its foot), and
// every button stands inside it.
TEST_F(BridgeScreenTest, TheGameOverCardEndsJustBelowItsLowestButton) {
    for (const bool removed : {false, true}) {
        SCOPED_TRACE(removed ? "adverts removed" : "adverts on");
        startPlayed();
        GameDate::saveWhetherRemoveAds(removed);
        GameDate::saveRateApp(true);
        ASSERT_TRUE(fallAndWaitForTheDialog());
        ASSERT_TRUE(pressButton("GameWindow_Dialoge", "BackBtn"));
        ASSERT_TRUE(waitForGameOver());
        driver.stepSeconds(0.5);
        vt::GameObject* window = vt::GameObject::find("GameWindow_GameOver");
        ASSERT_NE(window, nullptr);
        // A sprite's rectangle in the window's space.
        auto rectOf = [window](const vt::GameObject& o) {
            const auto* sprite = o.getComponent<vt::UISprite>();
            const vt::Rect r = sprite ? sprite->localRect() : vt::Rect{};
            const vt::Vec3 a = window->transform().inverseTransformPoint(o.transform().transformPoint(vt::Vec3{r.x, r.y, 0.0f}));
            const vt::Vec3 b = window->transform().inverseTransformPoint(
                o.transform().transformPoint(vt::Vec3{r.x + r.width, r.y + r.height, 0.0f}));
            return vt::Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
        };
        const vt::Rect card = rectOf(*window->findChild("Frame"));
        float lowest = 1e9f;
        for (const char* name : {"RetryBtn", "ExitBtn", "ShopBtn", "RemoveAdsBtn"}) {
            vt::GameObject* b = window->findChild(name);
            ASSERT_NE(b, nullptr) << name;
            if (!b->activeSelf()) continue;
            const vt::Rect r = rectOf(*b);
            EXPECT_GE(r.y, card.y + 10.0f) << name;
            EXPECT_LE(r.x + r.width, card.x + card.width - 10.0f) << name;
            EXPECT_GE(r.x, card.x + 10.0f) << name;
            lowest = std::min(lowest, r.y);
        }
        EXPECT_EQ(window->findChild("RemoveAdsBtn")->activeSelf(), !removed);
        EXPECT_LE(lowest - card.y, 40.0f) << "an empty band below the lowest button";
        TearDown();
        SetUp();
    }
}

// The stars over the game-over figures tell the game against the best: none for no score (three
// full stars once crowned every game, a score of 0 among them), three for a game that reached it.
TEST_F(BridgeScreenTest, TheGameOverStarsTellTheGameAgainstTheBest) {
    struct Case {
        int score, best;
        const char* stars;
    };
    for (const Case& c : {Case{0, 0, "RollerMode_NoStar"}, Case{0, 500, "RollerMode_NoStar"},
                          Case{240, 1000, "RollerMode_Good_C"}, Case{500, 1000, "RollerMode_Great_C"},
                          Case{900, 1000, "RollerMode_Great_C"}, Case{240, 240, "RollerMode_Excellent_C"}}) {
        SCOPED_TRACE(::testing::Message() << c.score << " against a best of " << c.best);
        startPlayed();
        GameDate::saveWhetherRemoveAds(true);
        GameDate::saveRateApp(true);
        GameDate::saveBestScoreRollerMode(c.best);
        ASSERT_TRUE(fallAndWaitForTheDialog());
        rules()._scoreGet = c.score;
        ASSERT_TRUE(pressButton("GameWindow_Dialoge", "BackBtn"));
        ASSERT_TRUE(waitForGameOver());
        ASSERT_NE(screen().GameOver_Stars.get(), nullptr);
        EXPECT_EQ(screen().GameOver_Stars->spriteName(), c.stars);
        TearDown();
        SetUp();
    }
}

// The dialog's line beneath its title says what the dialog is for, and fits on its card: keeping
// the score and combo for a revive, a hint's use when buying one (the hint dialog once promised to
// keep the score and combo too); its two offers stand clear of the card's border (they touched it).
TEST_F(BridgeScreenTest, TheDialogsLineSuitsWhatItIsForAndItsOffersStandOnItsCard) {
    startPlayed();
    GameDate::saveWhetherRemoveAds(true);
    // The one line showing under the dialog's title, and the card's width.
    auto line = [&]() -> vt::UILabel* {
        vt::UILabel* shown = nullptr;
        for (vt::GameObject* title : {&*screen().Dialoge_ContinueGameTitle, &*screen().Dialoge_BuyHintTitle}) {
            vt::GameObject* info = title->findChild("Info");
            if (info && info->activeInHierarchy()) {
                EXPECT_EQ(shown, nullptr) << "two lines at once";
                shown = info->getComponent<vt::UILabel>();
            }
        }
        return shown;
    };
    auto fits = [&](vt::UILabel* l) {
        const float card = GameUtility::FindDeepChild(&*screen().Dialoge_Container, "Frame")->getComponent<vt::UISprite>()->size().x;
        EXPECT_LE(l->printedSize().x, card - 40.0f) << l->text();
    };
    GameDate::saveHintCount(0);
    ASSERT_TRUE(pressButton("GameWindow_InGame", "HintBtn"));
    host->answer("didAdsCacheReadyState", "0");
    driver.step();
    ASSERT_TRUE(screen().dialogOpen());
    vt::UILabel* hint = line();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->text().find("score"), std::string::npos) << hint->text();
    EXPECT_NE(hint->text().find("bridge"), std::string::npos) << hint->text();
    fits(hint);
    // Its two offers stand clear of the card's border.
    {
        const auto* frame = GameUtility::FindDeepChild(&*screen().Dialoge_Container, "Frame")->getComponent<vt::UISprite>();
        const float cardHalf = frame->size().x * 0.5f;
        for (vt::UIButton* b : {&*screen().Dialoge_FreeBtn, &*screen().Dialoge_CostBtn}) {
            const float x = b->transform().localPosition().x;
            const float half = b->gameObject().getComponent<vt::UISprite>()->size().x * 0.5f;
            EXPECT_LE(std::abs(x) + half, cardHalf - 20.0f) << b->gameObject().name();
        }
    }
    ASSERT_TRUE(pressButton("GameWindow_Dialoge", "BackBtn"));
    driver.stepSeconds(1.0);
    ASSERT_TRUE(fallAndWaitForTheDialog());
    vt::UILabel* revive = line();
    ASSERT_NE(revive, nullptr);
    EXPECT_EQ(revive->text(), "Keep your score and combo");
    fits(revive);
}

TEST_F(BridgeScreenTest, TheTicketLabelCountsTowardTheTotalEitherWay) {
    startPlayed();
    struct Case {
        int from, to, frames;
    };
    for (const Case& c : {Case{100, 108, 40}, Case{100, 600, 50}, Case{600, 100, 50}, Case{100, 95, 25}}) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        GameDate::saveToTalTickets(c.from);
        driver.stepSeconds(3.0);
        ASSERT_EQ(text(screen().InGame_TicketInfo), std::to_string(c.from));
        GameDate::saveToTalTickets(c.to);
        driver.step(c.frames - 1);
        EXPECT_TRUE(screen().flagCalculateStepOnce) << "still counting";
        EXPECT_EQ(screen().flagTicketCountToDown, c.to < c.from);
        driver.step(2);
        EXPECT_FALSE(screen().flagCalculateStepOnce);
        EXPECT_EQ(text(screen().InGame_TicketInfo), std::to_string(c.to));
    }
}

// Put in the background while the bridge is crossed, the pause window opens at once (no advert first,
// nor its advert strip) and stays when the game comes back, until Resume.
TEST_F(BridgeScreenTest, TheBackgroundPausesTheBridgeUntilResume) {
    startPlayed();
    ASSERT_FALSE(rules()._isPause);
    engine.setApplicationPaused(true);
    EXPECT_TRUE(shown("GameWindow_Pause"));
    EXPECT_TRUE(rules()._isPause);
    engine.setApplicationPaused(false);
    driver.stepSeconds(0.5);
    EXPECT_TRUE(shown("GameWindow_Pause"));
    EXPECT_TRUE(rules()._isPause);
    ASSERT_TRUE(pressButton("GameWindow_Pause", "ResumeBtn"));
    driver.stepSeconds(0.4);
    EXPECT_FALSE(shown("GameWindow_Pause"));
    EXPECT_FALSE(rules()._isPause);
}

TEST_F(BridgeScreenTest, ThePauseWindowStopsTheBridge) {
    startPlayed();
    GameDate::saveWhetherRemoveAds(true);  // no advert before the window
    ASSERT_TRUE(pressButton("GameWindow_InGame", "PauseBtn"));
    ASSERT_TRUE(driver.stepUntil([&] { return shown("GameWindow_Pause"); }, 60));
    EXPECT_TRUE(rules()._isPause);
    EXPECT_FALSE(shown("GameWindow_AdUnit"));
    // A press on the window's backdrop is no bridge press.
    const vt::Vec2 corner{60.0f, 650.0f};
    driver.touchBegan(0, corner);
    driver.stepSeconds(0.5);
    EXPECT_FALSE(rules()._flagTouchScreen);
    driver.touchEnded(0, corner);
    driver.step();
    ASSERT_TRUE(pressButton("GameWindow_Pause", "ResumeBtn"));
    driver.stepSeconds(0.4);
    EXPECT_FALSE(shown("GameWindow_Pause"));
    EXPECT_FALSE(rules()._isPause);
    EXPECT_TRUE(rules()._whetherCanChangeBridgeLength);
}

// On a tall phone and a tablet the screen keeps to the window's edges: the tickets, score, help and
// pause stay as far below the top as on the reference screen and the hint button as far above the
// foot, both still pressable, the mist covers the whole window and the banner lies along its foot
// (on a tall phone a band of bare background once showed above the mist and the bar).
TEST_F(BridgeScreenTest, OnATallPhoneAndATabletTheBarsKeepToTheEdgesAndTheMistCoversTheWindow) {
    for (const ScreenShape s : kScreenShapes) {
        SCOPED_TRACE(::testing::Message() << s.width << " x " << s.height);
        engine.setScreenSize(s.width, s.height);
        startPlayed();
        driver.step();
        vt::GameObject* bar = vt::GameObject::find("GameWindow_InGame");
        ASSERT_NE(bar, nullptr);
        const vt::UIRoot* root = vt::ui_hierarchy::rootOf(*bar);
        ASSERT_NE(root, nullptr);
        const float ppu = root->pixelsPerUnit();
        const vt::Vec2 size{static_cast<float>(s.width), static_cast<float>(s.height)};
        // Each as far below the top as on the reference screen (y there: 362 for the bar, 290 the score).
        for (const auto& [name, y] : {std::pair{"PauseBtn", 362.0f}, std::pair{"HelpBtn", 362.0f},
                                      std::pair{"scoreGet", 290.0f}}) {
            vt::GameObject* o = bar->findChild(name);
            ASSERT_NE(o, nullptr) << name;
            EXPECT_NEAR((size.y - vt::UI::screenPointOf(*o).y) / ppu, 400.0f - y, 1.0f) << name;
        }
        EXPECT_NEAR(vt::UI::screenPointOf(*bar->findChild("HintBtn")).y / ppu, 400.0f - 318.0f, 1.0f);
        // Pause and hint as far from the window's right side as on the reference screen.
        for (const auto& [name, x] : {std::pair{"PauseBtn", 196.0f}, std::pair{"HintBtn", 176.0f}}) {
            EXPECT_NEAR((size.x - vt::UI::screenPointOf(*bar->findChild(name)).x) / ppu, 240.0f - x, 1.0f) << name;
        }
        for (const char* name : {"PauseBtn", "HintBtn"}) EXPECT_TRUE(vt::UI::isPressable(*bar->findChild(name))) << name;
        const auto* mist = bar->findChild("FogMove")->getComponent<vt::UIWidget>();
        const vt::Vec2 mistAt = vt::UI::screenPointOf(*bar->findChild("FogMove"));
        EXPECT_LE(mistAt.y - mist->size().y * 0.5f * ppu, 0.5f);
        EXPECT_GE(mistAt.y + mist->size().y * 0.5f * ppu, size.y - 0.5f);
        EXPECT_LE(mistAt.x - mist->size().x * 0.5f * ppu, 0.5f);
        EXPECT_GE(mistAt.x + mist->size().x * 0.5f * ppu, size.x - 0.5f);
        vt::GameObject* slot = GameUtility::FindDeepChild(&const_cast<vt::UIRoot*>(root)->gameObject(), "GameWindow_AdUnit");
        ASSERT_NE(slot, nullptr);
        slot->setActive(true);
        driver.step();
        vt::GameObject* banner = slot->findChild("Banner");
        const auto* band = banner->getComponent<vt::UISprite>();
        EXPECT_NEAR(vt::UI::screenPointOf(*banner).y - band->size().y * 0.5f * ppu, 0.0f, 1.0f);
        EXPECT_GE(band->size().x * ppu, size.x - 1.0f);
        TearDown();
        SetUp();
    }
}

// The last hint is used like any other; only with none left does the button offer to buy one.
TEST_F(BridgeScreenTest, TheLastHintArmsAndOnlyNoHintOffersToBuyOne) {
    startPlayed();
    GameDate::saveHintCount(1);
    screen().InGame_RefreshHintCount();
    ASSERT_TRUE(pressButton("GameWindow_InGame", "HintBtn"));
    EXPECT_TRUE(rules()._isUseHint);
    EXPECT_FALSE(screen().dialogPending()) << "one hint left is used, not bought";
    driver.stepSeconds(0.3);
    const Gap g = gapToNext();
    layBridge(g.gap + g.approach * 0.5f);
    EXPECT_EQ(GameDate::readHintCount(), 0);
    ASSERT_TRUE(settleStep());
    driver.stepSeconds(0.3);
    ASSERT_TRUE(pressButton("GameWindow_InGame", "HintBtn"));
    EXPECT_FALSE(rules()._isUseHint);
    EXPECT_TRUE(screen().dialogPending());
    EXPECT_EQ(screen().dialogeType, DialogeTypeRollerMode::BuyDaoJu);
}

// With no hint left, the buy offer's Free video gives one hint, shown on the button, and the game
// goes on (no revive spent, no tickets taken).
TEST_F(BridgeScreenTest, TheFreeVideoOfTheHintOfferGivesAHint) {
    startPlayed();
    GameDate::saveHintCount(0);
    GameDate::saveToTalTickets(500);
    screen().InGame_RefreshHintCount();
    GameDate::whetherAdsCacheReady = true;
    ASSERT_TRUE(pressButton("GameWindow_InGame", "HintBtn"));
    ASSERT_TRUE(driver.stepUntil([&] { return screen().dialogPending() || screen().dialogOpen(); }, 10));
    host->answer("didAdsCacheReadyState", "1");
    ASSERT_TRUE(driver.stepUntil([&] { return screen().dialogOpen(); }, 60));
    ASSERT_EQ(screen().dialogeType, DialogeTypeRollerMode::BuyDaoJu);
    ASSERT_TRUE(screen().Dialoge_FreeBtn->gameObject().activeSelf());
    driver.stepSeconds(1.0);  // the card slides in
    ASSERT_TRUE(pressButton("GameWindow_Dialoge", "FreeBtn"));
    driver.stepSeconds(1.1);  // the advert notice, then the video asked for
    ASSERT_EQ(host->callsNamed("internalShowVedioAds").size(), 1u);
    host->answer("receiveVedioAdsSuccess", "20");
    driver.stepSeconds(1.5);
    EXPECT_EQ(GameDate::readHintCount(), 1);
    EXPECT_EQ(text(screen().InGame_HintCount), "X 1");
    EXPECT_EQ(GameDate::readToTalTickets(), 500);
    EXPECT_EQ(rules().revives, 0);
    EXPECT_FALSE(screen().dialogOpen());
    EXPECT_FALSE(rules()._isPause);
}

TEST_F(BridgeScreenTest, HintsArmFromTheButtonAndHelpLeavesTheGameRunning) {
    startPlayed();
    GameDate::saveHintCount(3);
    screen().InGame_RefreshHintCount();
    EXPECT_EQ(text(screen().InGame_HintCount), "X 3");
    // Armed, then disarmed, by the button; nothing is spent until a bridge starts.
    ASSERT_TRUE(pressButton("GameWindow_InGame", "HintBtn"));
    EXPECT_TRUE(rules()._isUseHint);
    EXPECT_TRUE(screen().InGame_HintInUseMask->activeSelf());
    driver.stepSeconds(0.3);
    ASSERT_TRUE(pressButton("GameWindow_InGame", "HintBtn"));
    EXPECT_FALSE(rules()._isUseHint);
    EXPECT_FALSE(screen().InGame_HintInUseMask->activeSelf());
    driver.stepSeconds(0.3);
    ASSERT_TRUE(pressButton("GameWindow_InGame", "HintBtn"));
    driver.stepSeconds(0.3);  // the press's mask goes
    const Gap g = gapToNext();
    layBridge(g.gap + g.approach * 0.5f);
    EXPECT_EQ(text(screen().InGame_HintCount), "X 2");
    driver.stepSeconds(0.2);
    EXPECT_FALSE(screen().InGame_HintInUseMask->activeSelf()) << "the mark goes when the step ends";
    ASSERT_TRUE(settleStep());

    // The help panel slides in over a game that goes on, and out again.
    ASSERT_TRUE(pressButton("GameWindow_InGame", "HelpBtn"));
    ASSERT_TRUE(driver.stepUntil([&] { return shown("GameWindow_Tutorial"); }, 60));
    EXPECT_FALSE(rules()._isPause);
    ASSERT_TRUE(pressButton("GameWindow_Tutorial", "BackBtn"));
    driver.stepSeconds(0.9);
    EXPECT_FALSE(shown("GameWindow_Tutorial"));
    EXPECT_TRUE(rules()._whetherCanChangeBridgeLength);
}

TEST_F(BridgeScreenTest, LeavingOpensTheHallOnTheRightWindow) {
    struct Case {
        const char* what;
        const char* window;
        const char* button;
        int shopPart;
        GameWindowState opens;
    };
    const Case cases[] = {
        {"Shop on game over, scene skins last seen", "GameWindow_GameOver", "ShopBtn", 1, GameWindowState::ShopBuyScene},
        {"Shop on game over, ball skins last seen", "GameWindow_GameOver", "ShopBtn", 0, GameWindowState::ShopBuyBall},
        {"Exit from the pause window", "GameWindow_Pause", "ExitBtn", 1, GameWindowState::Hall},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case plays its own game in a fresh engine, as a new launch would.
        vt::Engine own;
        vt::HeadlessDriver run(own);
        vt::Prefs::close();
        vt::Prefs::DeleteAll();
        GameDate::resetToDefaults();
        registerGameScenes(own, "Scene_RollerMode");
        ASSERT_TRUE(own.loadSceneNow(bootSceneName()));
        ASSERT_TRUE(run.stepUntil([&] { return own.activeSceneName() == "Scene_RollerMode"; }, 600));
        run.step();
        GameDate::saveShopPart(c.shopPart);
        GameDate::saveWhetherRemoveAds(true);
        MainSceneUIController::currentScene = GameWindowState::Null;
        UIRollerModeManager& s = *UIRollerModeManager::instance;
        if (std::string(c.window) == "GameWindow_Pause") {
            s.InGame_PauseBtn->click();
        } else {
            GameRollerModeManager::instance->_flagShowTeach = false;
            run.touchBegan(0, {240.0f, 360.0f});
            run.step();
            run.touchEnded(0, {240.0f, 360.0f});
            ASSERT_TRUE(run.stepUntil([&] { return s.dialogOpen(); }, 60 * 4));
            run.stepSeconds(1.0);
            s.Dialoge_BackBtnClick();
        }
        ASSERT_TRUE(run.stepUntil([&] {
            vt::GameObject* w = vt::GameObject::find(c.window);
            return w && w->activeInHierarchy();
        }, 60 * 4));
        run.stepSeconds(0.5);
        GameUtility::FindDeepChild(vt::GameObject::find(c.window), c.button)->getComponent<vt::UIButton>()->click();
        run.stepSeconds(0.4);
        EXPECT_EQ(MainSceneUIController::currentScene == c.opens, true) << "set before the hall loads";
        EXPECT_TRUE(shown("GameWindow_Loading"));
        ASSERT_TRUE(run.stepUntil([&] { return own.activeSceneName() == "Scene_Hall"; }, 60 * 6));
    }
}

}  // namespace
}  // namespace bridge_test
