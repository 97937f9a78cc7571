// The shop, the lottery wheel and the ticket shop driven headless as a player drives them: the real
// boot and hall, touches where the UI kit draws the buttons, the host's answers as a phone sends them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RunReport.h"
#include "engine/host/NativeHost.h"
#include "engine/host/RecordingHost.h"
#include "engine/platform/HeadlessDriver.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "game/foundation/GameDate.h"
#include "game/foundation/GameUtility.h"
#include "game/hall/HallLotteryController.h"
#include "game/hall/HallShopController.h"
#include "game/hall/LotteryChooseItem.h"
#include "game/hall/ShopDeals.h"
#include "game/hall/MainSceneUIController.h"
#include "game/hall/ShopBallItem.h"
#include "game/hall/ShopSceneItem.h"
#include "game/native/AdvertRewards.h"
#include "game/scenes/GameScenes.h"
#include "tests/game/ProfileFixture.h"
#include "tests/game/native/EconomyFixture.h"

namespace vt::testing {
namespace {

using Hall = MainSceneUIController;

// Runs the game on a headless engine with a RecordingHost in the phone's place. A test calls
// boot() first, with its profile changes in the lambda, then presses buttons by window and object
// name and steps the driver to let delays and animations pass. The helpers assert inside void
// functions, so a failure there marks the test as failed but returns only to the caller, which
// goes on.
class ShopWindows : public ProfileFixture {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        Application::setPlatform(RuntimePlatform::Android);
        // The current window and the run report are static and outlive a test. Without these
        // resets a ledger count could include entries of the test before.
        Hall::currentScene = GameWindowState::Null;
        RunReport::clear();
        // The engine takes ownership through the unique_ptr; the raw pointer is kept to script
        // answers and read the recorded calls, and is good only while the engine keeps this host.
        host = new RecordingHost();
        NativeHost::install(engine, std::unique_ptr<NativeHost>(host));
    }
    // The order matters: init() first, so that it can't overwrite what prepare saves, and prepare
    // before the scenes load, so that the hall is built from the changed profile.
    void boot(const std::function<void()>& prepare = {}) {
        GameDate::init();
        if (prepare) prepare();
        registerGameScenes(engine, "");
        ASSERT_TRUE(engine.loadSceneNow(bootSceneName()));
        // The boot scene moves on to the hall by itself; the limit of 600 makes a boot that hangs
        // fail instead of looping for ever.
        ASSERT_TRUE(driver.stepUntil([&] { return engine.activeSceneName() == "Scene_Hall"; }, 600));
        ASSERT_NE(HallShopController::instance, nullptr);
        driver.step(40);
    }
    // Looks for the window first and then inside it, because names such as "BuyBtn", "info" and
    // "PlusBtn" occur in more than one window. The first argument may be any object under the
    // hall: some tests pass "UpgradeBtn" to reach its child. Gives nullptr when either is missing.
    GameObject* find(std::string_view window, std::string_view name) {
        GameObject* w = GameUtility::FindDeepChild(&Hall::instance->gameObject(), window);
        return w ? GameUtility::FindDeepChild(w, name) : nullptr;
    }
    // Fails the test on a button that is hidden or takes no press, so a broken window is reported
    // here and not as a missing effect later. Tests that mean to tap a button which may be blocked
    // or gone call driver.tap with a point instead.
    void press(GameObject* o) {
        ASSERT_NE(o, nullptr);
        ASSERT_TRUE(o->activeInHierarchy() && UI::isPressable(*o)) << o->name() << " cannot be pressed";
        driver.tap(UI::screenPointOf(*o));
    }
    void press(std::string_view window, std::string_view name) { press(find(window, name)); }
    // Half a second lets the press take effect and the next window open before the test looks at
    // it.
    void pressAndWait(std::string_view window, std::string_view name) {
        press(window, name);
        driver.stepSeconds(0.5);
    }
    // A window that doesn't exist counts as not shown, so an EXPECT_FALSE on a mistyped name would
    // pass.
    bool shown(std::string_view window) {
        GameObject* w = GameUtility::FindDeepChild(&Hall::instance->gameObject(), window);
        return w && w->activeInHierarchy();
    }
    void openShopOn(const char* tab) {
        pressAndWait("GameWindow_Hall", "ShopBtn");
        ASSERT_TRUE(shown("GameWindow_Shop"));
        // The wanted tab may not take a press when the shop opens; press() would fail the test on
        // it, so it is then left alone. The tab itself has to exist, as the result of find is
        // dereferenced.
        if (UI::isPressable(*find("GameWindow_Shop", tab))) pressAndWait("GameWindow_Shop", tab);
    }
    // Finds a view by the ball it shows, not by its place in the array, and skips inactive ones.
    // Scroll the list first, and ask again after a scroll rather than keep an old pointer.
    ShopBallItem* ballView(int ball) {
        for (ShopBallItem* view : HallShopController::instance->Shop_BallItems) {
            if (view && view->ItemIndex == ball && view->gameObject().activeInHierarchy()) return view;
        }
        return nullptr;
    }
    // The host's answer, as the phone sends it.
    void answer(std::string_view method, std::string_view text) {
        // Stepping afterwards gives the game time to act on the answer before the caller checks
        // anything.
        host->answer(method, text);
        driver.step(2);
    }
    // Counts ledger entries whose reason matches exactly; a report without a ledger counts as
    // zero.
    static int ledgerEntries(const std::string& reason) {
        int n = 0;
        for (const auto& e : RunReport::document().value("ledger", nlohmann::json::array())) n += e.at("reason") == reason;
        return n;
    }

    // Declared before the driver, which is built from a reference to it; members are built in this
    // order and destroyed in reverse.
    Engine engine;
    HeadlessDriver driver{engine};
    RecordingHost* host = nullptr;  // owned by the engine
};

TEST_F(ShopWindows, TwoBuyTapsATenthOfASecondApartTakeThePriceOnce) {
    // Enough for two purchases at 500, so charging twice would leave 0. With just 500 a second
    // charge could be refused for lack of tickets and go unnoticed.
    boot([] { GameDate::saveToTalTickets(1000); });
    openShopOn("BuyBallSkinModeBtn");
    ShopBallItem* view = ballView(1);
    ASSERT_NE(view, nullptr);
    press(&view->BuyBtn->gameObject());
    driver.stepSeconds(0.5);
    ASSERT_TRUE(shown("GameWindow_BuyDialoge"));
    GameObject* buy = find("GameWindow_BuyDialoge", "BuyNormalBtn");
    press(buy);
    driver.stepSeconds(0.1);
    // Taps the point without press()'s checks: after the first tap the button may already refuse,
    // which is what this test allows for.
    driver.tap(UI::screenPointOf(*buy));
    driver.stepSeconds(1.0);
    EXPECT_EQ(GameDate::totalTickets, 500);
    EXPECT_FALSE(GameDate::ballLock[1]);
    EXPECT_EQ(ledgerEntries("ball skin 1"), 2) << "one ticket entry and one unlock";
    EXPECT_FALSE(shown("GameWindow_BuyDialoge"));
    // The owned ball now offers Equip; equipping it is stored.
    press(&ballView(1)->EquipBtn->gameObject());
    // Views are looked up again after the purchase, and the equipped ball is checked both now and
    // after a reload, so a choice kept only in memory would fail.
    driver.step(3);
    EXPECT_EQ(GameDate::ballTexture, 1);
    GameDate::init();
    EXPECT_EQ(GameDate::totalTickets, 500);
    EXPECT_EQ(GameDate::ballTexture, 1);
}

TEST_F(ShopWindows, TooFewTicketsOpenTheTicketShopAndTheDialogStays) {
    // Ball 2 costs more than 499, so the Buy in the dialog has to be refused.
    boot([] { GameDate::saveToTalTickets(499); });
    openShopOn("BuyBallSkinModeBtn");
    press(&ballView(2)->BuyBtn->gameObject());
    driver.stepSeconds(0.5);
    pressAndWait("GameWindow_BuyDialoge", "BuyNormalBtn");
    EXPECT_TRUE(shown("GameWindow_Consume"));
    // The ticket shop opens over the dialog rather than in its place, so the player comes back to
    // the purchase after it.
    EXPECT_TRUE(shown("GameWindow_BuyDialoge"));
    EXPECT_EQ(GameDate::totalTickets, 499);
    EXPECT_TRUE(GameDate::ballLock[2]);
}

TEST_F(ShopWindows, APackageWithOnlyItsFirstBallUnlockedCanStillBeBought) {
    boot([] { GameDate::saveBallLock(26); });  // a lottery prize
    openShopOn("BuyBallSkinModeBtn");
    // Down the list to the package balls.
    auto* scroll = GameUtility::FindDeepChild<UIScrollView>(find("GameWindow_Shop", "Ball"), "ScrollView");
    ASSERT_NE(scroll, nullptr);
    // A row is 96 units high, so this moves the list 25 rows, or 2400 units.
    scroll->moveRelative(Vec2{0.0f, 96.0f * 25.0f});
    driver.step(5);
    // Ball 26 is already owned, so the package is opened through ball 27, another ball of the same
    // package.
    ShopBallItem* view = ballView(27);
    ASSERT_NE(view, nullptr);
    press(&view->BuyBtn->gameObject());
    driver.stepSeconds(0.5);
    ASSERT_TRUE(shown("GameWindow_BallPackage"));
    EXPECT_TRUE(find("GameWindow_BallPackage", "BuyBtn")->activeInHierarchy());
    EXPECT_TRUE(find("GameWindow_BallPackage", "WatchAdsBtn")->activeInHierarchy());
    // The ball won on the wheel adds nothing to the package's advert count, which starts at 0 of
    // 40.
    EXPECT_EQ(find("GameWindow_BallPackage", "info")->getComponent<UILabel>()->text(), "0/40");
    press("GameWindow_BallPackage", "BuyBtn");
    driver.stepSeconds(0.4);  // the click delay
    EXPECT_EQ(host->callsNamed("internalBuyItem").back(), HostCall::android("internalBuyItem", "zelkor_tobbinax_ballpackage_0"));
    // A store answer is the product's id, a plus sign and a token for the order.
    answer("didBuyItemResultSuccess", "zelkor_tobbinax_ballpackage_0+GPA.26");
    // A package bought in the store brings 5000 tickets along with its balls.
    EXPECT_EQ(GameDate::totalTickets, 5000);
    EXPECT_TRUE(GameDate::ownsBallPackage(0));
    EXPECT_FALSE(find("GameWindow_BallPackage", "BuyBtn")->activeInHierarchy()) << "the window knows it is bought";
    EXPECT_FALSE(find("GameWindow_BallPackage", "WatchAdsBtn")->activeInHierarchy());
}

TEST_F(ShopWindows, AGrantThatArrivesWhileTheHallIsOpenRedrawsTheShop) {
    boot();
    openShopOn("BuySceneSkinModeBtn");
    ShopSceneItem* seven = HallShopController::instance->Shop_SceneItems[7];
    // Scene 7 may lie outside the visible part of the list, and then its row is inactive; either
    // state is a fair start.
    ASSERT_TRUE(seven->BuyBtn->gameObject().activeInHierarchy() || !seven->gameObject().activeInHierarchy());
    // Nothing was asked of the store before this answer. The grant has to unlock the scene and
    // redraw the open shop all the same.
    answer("didBuyItemResultSuccess", "zelkor_tobbinax_scene_1+GPA.7");
    EXPECT_FALSE(GameDate::sceneLock[7]);
    // Uses activeSelf and not activeInHierarchy: in a row that is scrolled away both buttons are
    // inactive in the hierarchy, which would hide a missing redraw.
    EXPECT_FALSE(seven->BuyBtn->gameObject().activeSelf());
    EXPECT_TRUE(seven->EquipBtn->gameObject().activeSelf());
}

TEST_F(ShopWindows, TheDearestSceneIsBoughtInTheStoreAndItsGrantClosesTheDialog) {
    boot();
    // The store's price arrives before the shop opens; the row and the dialog both have to pick it
    // up from there.
    answer("didRefreshGoogleShopItemInfoSuccess", "zelkor_tobbinax_scene_1+$1.99");
    openShopOn("BuySceneSkinModeBtn");
    auto* scroll = GameUtility::FindDeepChild<UIScrollView>(find("GameWindow_Shop", "Scene"), "ScrollView");
    // Scene rows are 110 units high, so this moves the list four rows, or 440 units.
    scroll->moveRelative(Vec2{0.0f, 110.0f * 4.0f});
    driver.step(5);
    ShopSceneItem* seven = HallShopController::instance->Shop_SceneItems[7];
    EXPECT_EQ(seven->Cost->text(), "$1.99");
    press(&seven->BuyBtn->gameObject());
    driver.stepSeconds(0.5);
    ASSERT_TRUE(shown("GameWindow_BuyDialoge"));
    EXPECT_EQ(GameUtility::FindDeepChild<UILabel>(find("GameWindow_BuyDialoge", "BuyNormalBtn"), "info")->text(), "$1.99");
    // This scene can also be unlocked by 40 adverts, which the dialog counts beside the store
    // price.
    EXPECT_EQ(GameUtility::FindDeepChild<UILabel>(find("GameWindow_BuyDialoge", "WatchAdsBtn"), "info")->text(), "0/40");
    press("GameWindow_BuyDialoge", "BuyNormalBtn");
    driver.stepSeconds(0.4);  // the click delay
    EXPECT_EQ(host->callsNamed("internalBuyItem").back(), HostCall::android("internalBuyItem", "zelkor_tobbinax_scene_1"));
    EXPECT_TRUE(GameDate::sceneLock[7]) << "nothing before the store says so";
    answer("didBuyItemResultSuccess", "zelkor_tobbinax_scene_1+GPA.77");
    // Gives the dialog time to close; the unlock itself must not depend on that.
    driver.stepSeconds(0.5);
    EXPECT_FALSE(GameDate::sceneLock[7]);
    EXPECT_FALSE(shown("GameWindow_BuyDialoge"));
    EXPECT_TRUE(seven->EquipBtn->gameObject().activeSelf());
    // Equipping it sends the lanes to the Pro lane.
    press(&seven->EquipBtn->gameObject());
    driver.step(3);
    EXPECT_EQ(GameDate::sceneTexture, 7);
}

TEST_F(ShopWindows, TheThirdVideoUnlocksABallAndClosesTheDialog) {
    boot();
    // The phone plays every video to its end.
    host->respond("internalShowVedioAds", [this](const HostCall&) { host->answer("receiveVedioAdsSuccess", "20"); });
    openShopOn("BuyBallSkinModeBtn");
    press(&ballView(1)->BuyBtn->gameObject());
    driver.stepSeconds(0.5);
    // The label is kept for the next videos because the same dialog stays open until the ball
    // unlocks.
    UILabel* info = GameUtility::FindDeepChild<UILabel>(find("GameWindow_BuyDialoge", "WatchAdsBtn"), "info");
    EXPECT_EQ(info->text(), "0/3");
    // The first two videos only raise the count: "1/3", then "2/3", with the ball still locked.
    // The third is pressed outside the loop, as it closes the dialog and leaves no count to read.
    for (int watched = 1; watched <= 2; ++watched) {
        press("GameWindow_BuyDialoge", "WatchAdsBtn");
        driver.stepSeconds(1.5);  // the notice, then the video
        EXPECT_EQ(info->text(), std::to_string(watched) + "/3");
        EXPECT_TRUE(GameDate::ballLock[1]);
    }
    EXPECT_EQ(GameDate::totalTickets, 0) << "a skin's video pays no tickets";
    press("GameWindow_BuyDialoge", "WatchAdsBtn");
    driver.stepSeconds(1.5);
    EXPECT_FALSE(GameDate::ballLock[1]);
    EXPECT_FALSE(shown("GameWindow_BuyDialoge"));
    EXPECT_TRUE(ballView(1)->EquipBtn->gameObject().activeSelf());
    EXPECT_EQ(host->callsNamed("internalShowDialoge").back(),
              HostCall::android("internalShowDialoge", "You have unlocked the ball skin successfully!"));
}

// A video watched in the second package's window counts toward that package, not the first.
TEST_F(ShopWindows, ASecondPackageVideoCountsOnTheSecondPackage) {
    boot();
    host->respond("internalShowVedioAds", [this](const HostCall&) { host->answer("receiveVedioAdsSuccess", "20"); });
    openShopOn("BuyBallSkinModeBtn");
    auto* scroll = GameUtility::FindDeepChild<UIScrollView>(find("GameWindow_Shop", "Ball"), "ScrollView");
    ASSERT_NE(scroll, nullptr);
    // 31 rows of 96 units, or 2976, bring ball 33 into view, whose Buy opens the second package.
    scroll->moveRelative(Vec2{0.0f, 96.0f * 31.0f});
    driver.step(5);
    ShopBallItem* view = ballView(33);
    ASSERT_NE(view, nullptr);
    press(&view->BuyBtn->gameObject());
    driver.stepSeconds(0.5);
    ASSERT_TRUE(shown("GameWindow_BallPackage"));
    UILabel* info = find("GameWindow_BallPackage", "info")->getComponent<UILabel>();
    EXPECT_EQ(info->text(), "0/40");
    press("GameWindow_BallPackage", "WatchAdsBtn");
    driver.stepSeconds(1.5);  // the notice, then the video
    // Package adverts are counted in the same table as those of single balls, from
    // kPackageAdvertItem on: the first package has that entry, the second the next one.
    EXPECT_EQ(GameDate::readWatchAdsCountHasDoneCurrentBall(AdvertRewards::kPackageAdvertItem + 1), 1);
    EXPECT_EQ(GameDate::readWatchAdsCountHasDoneCurrentBall(AdvertRewards::kPackageAdvertItem), 0) << "the first package";
    EXPECT_EQ(info->text(), "1/40");
    // After the reload the count must still stand under the second package's entry.
    GameDate::init();
    EXPECT_EQ(GameDate::readWatchAdsCountHasDoneCurrentBall(AdvertRewards::kPackageAdvertItem + 1), 1);
}

// What a shop row shows of its price and bonus: a ticket price only where tickets buy it (not a
// package ball, not a store scene), the store's price only while a store scene is still to buy, and
// a ball's bonus whole.
TEST_F(ShopWindows, EachRowShowsThePriceItIsBoughtForAndItsWholeBonus) {
    boot([] { GameDate::saveSceneLock(7); });  // scene 7 owned (a restore), scene 6 still to buy
    auto on = [](GameObject* o) { return o && o->activeInHierarchy(); };
    openShopOn("BuyBallSkinModeBtn");
    auto* scroll = GameUtility::FindDeepChild<UIScrollView>(find("GameWindow_Shop", "Ball"), "ScrollView");
    ASSERT_NE(scroll, nullptr);
    // The moves are relative and add up: ball 26 is reached 25 rows down, and ball 32 another 6
    // rows further, 31 from the top. Changing the order of these rows means working out the moves
    // again.
    const struct {
        int ball;
        float rows;  // how far down the list it is brought into view
        bool ticketPrice;
        const char* bonus;  // as its badge shows it, "" for none
    } balls[] = {{1, 0.0f, true, "+5%"}, {26, 25.0f, false, "+40%"}, {32, 6.0f, false, "+50%"}};
    for (const auto& c : balls) {
        SCOPED_TRACE(c.ball);
        scroll->moveRelative(Vec2{0.0f, 96.0f * c.rows});
        driver.step(5);
        ShopBallItem* view = ballView(c.ball);
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(on(&view->BuyBtn->gameObject()));
        EXPECT_EQ(on(&view->Price->gameObject()), c.ticketPrice);
        EXPECT_EQ(on(view->Tickets), c.ticketPrice);
        if (c.ticketPrice) {
            // The text is compared with the price table itself, so a changed price needs no change
            // here.
            EXPECT_EQ(view->Price->text(), std::to_string(GameDate::ballSkinPrice[static_cast<std::size_t>(c.ball)]));
        }
        EXPECT_EQ(on(view->Buff), *c.bonus != 0);
        if (*c.bonus) {
            EXPECT_EQ(view->BuffPercentInfo->text(), c.bonus);
        }
    }
    pressAndWait("GameWindow_Shop", "BuySceneSkinModeBtn");
    // One scene of each kind: scene 1 is bought with tickets, scene 6 is still to buy in the
    // store, and scene 7 is already owned.
    const struct {
        int scene;
        bool storePrice;
        bool buy;
    } scenes[] = {{1, false, true}, {6, true, true}, {7, false, false}};
    for (const auto& c : scenes) {
        SCOPED_TRACE(c.scene);
        ShopSceneItem* view = HallShopController::instance->Shop_SceneItems[static_cast<std::size_t>(c.scene)];
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(on(&view->Cost->gameObject()), c.storePrice);
        // An owned store scene shows no ticket price either: this depends on the scene's number,
        // not on whether it is locked.
        EXPECT_EQ(on(&view->Price->gameObject()), c.scene < 6) << "tickets buy only the first six";
        EXPECT_EQ(on(&view->BuyBtn->gameObject()), c.buy);
        // A row offers either Buy or Equip, never both and never neither.
        EXPECT_EQ(on(&view->EquipBtn->gameObject()), !c.buy);
    }
}

TEST_F(ShopWindows, TheUpgradeReadsMaxAfterItsLastStep) {
    // Level 3 with exactly the 50000 tickets its last step costs, so the upgrade succeeds and
    // leaves 0.
    boot([] {
        GameDate::saveToTalTickets(50000);
        GameDate::saveBallCountLevel(3);
    });
    openShopOn("UpgradeLevelModeBtn");
    // The price stands beside its ticket icon, the button in colour: the player has the tickets.
    EXPECT_EQ(GameUtility::FindDeepChild<UILabel>(find("GameWindow_Shop", "UpgradeBtn"), "Cost")->text(), "50000");
    // Here "UpgradeBtn" takes the place of the window, to reach the overlay inside the button.
    EXPECT_FALSE(find("UpgradeBtn", "Unaffordable")->activeInHierarchy());
    pressAndWait("GameWindow_Shop", "UpgradeBtn");
    EXPECT_EQ(GameDate::BallCountLevel, 4);
    EXPECT_EQ(GameDate::totalTickets, 0);
    EXPECT_TRUE(find("GameWindow_Shop", "Max")->activeInHierarchy());
    EXPECT_FALSE(find("GameWindow_Shop", "UpgradeBtn")->activeInHierarchy());
    EXPECT_EQ(find("GameWindow_Shop", "BallCountInfo")->getComponent<UILabel>()->text(), "X13");
    // Levels are stored from 0 and shown from 1, so the stored top level 4 reads "LEVEL 5".
    EXPECT_EQ(find("GameWindow_Shop", "Level")->getComponent<UILabel>()->text(), "LEVEL 5");
}

// A price beyond the player's tickets greys the Upgrade button (it still answers a press).
TEST_F(ShopWindows, TheUpgradeIsGreyedWhileItsPriceIsBeyondThePlayersTickets) {
    struct Case {
        int tickets;
        bool greyed;
    };
    // The first step costs 5000: 4999 is one short, 5000 is just enough, and 0 is a player with
    // nothing.
    for (const Case c : {Case{4999, true}, Case{5000, false}, Case{0, true}}) {
        SCOPED_TRACE(c.tickets);
        boot([&] { GameDate::saveToTalTickets(c.tickets); });
        openShopOn("UpgradeLevelModeBtn");
        EXPECT_EQ(find("GameWindow_Shop", "Level")->getComponent<UILabel>()->text(), "LEVEL 1");
        EXPECT_EQ(GameUtility::FindDeepChild<UILabel>(find("GameWindow_Shop", "UpgradeBtn"), "Cost")->text(), "5000");
        EXPECT_EQ(find("UpgradeBtn", "Unaffordable")->activeInHierarchy(), c.greyed);
        // Each case needs a profile and a host of its own, so the fixture is torn down and set up
        // by hand. The order keeps the calls paired, since the test framework runs SetUp before
        // the loop and TearDown after it. The engine and driver are members and carry over from
        // case to case.
        TearDown();
        SetUp();
    }
}

TEST_F(ShopWindows, TheTicketShopSellsItsFivePacks) {
    boot();
    pressAndWait("GameWindow_Hall", "PlusBtn");
    ASSERT_TRUE(shown("GameWindow_Consume"));
    // No price has come from the store yet, so the label still shows its placeholder.
    EXPECT_EQ(find("GameWindow_Consume", "Price_3")->getComponent<UILabel>()->text(), "Loading");
    int expected = 0;
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE("pack " + std::to_string(k));
        const std::string product = "zelkor_tobbinax_ticketsitem_" + std::to_string(k);
        // Products are numbered from 0 and buttons from 01: pack 0 is sold by BuyBtn01.
        press("GameWindow_Consume", "BuyBtn0" + std::to_string(k + 1));
        driver.stepSeconds(0.4);  // the click delay
        EXPECT_EQ(host->callsNamed("internalBuyItem").back(), HostCall::android("internalBuyItem", product));
        answer("didBuyItemResultSuccess", product + "+GPA.pack" + std::to_string(k));
        // Totals add up over the packs, so a pack that paid twice or not at all would throw off
        // each check after it as well.
        expected += EconomyFixture::tickets(k);
        EXPECT_EQ(GameDate::totalTickets, expected);
        // The flag is still false after pack 0 and turns true with pack 1. As it then stays on,
        // the later passes show that it isn't lost, not that each pack sets it.
        EXPECT_EQ(GameDate::whetherRemoveAds, k > 0) << "packs 2 to 5 remove adverts";
        driver.stepSeconds(0.6);
    }
}

TEST_F(ShopWindows, ASpinIsPaidWhenPressedSoAKillMidSpinLosesNothing) {
    boot([] {
        GameDate::saveToTalLottery(1);
        GameDate::saveLotteryChoosedItemIndex(9);
    });
    pressAndWait("GameWindow_Hall", "LotteryBtn");
    ASSERT_TRUE(shown("GameWindow_Lottery"));
    // Read after the window has opened and before Play, as the state the stored values are
    // compared with.
    const int hints = GameDate::hintCount, tickets = GameDate::totalTickets;
    press("GameWindow_Lottery", "PlayBtn");
    driver.stepSeconds(1.0);
    ASSERT_TRUE(HallLotteryController::instance->spinning());
    // What a restart now would read: the spent ticket and the prize, already stored.
    const int stored = Prefs::GetInt("Vantrel_totalLottery", -1);
    // The prize is random, so any of its four kinds counts as paid: more hints, more tickets, ball
    // 9 unlocked, or lottery tickets. The one lottery ticket has been spent, so a stored count
    // above 0 can only come from the prize.
    const bool paid = Prefs::GetInt("Vantrel_hintCount", 0) > hints || Prefs::GetInt("Vantrel_totalTickets", 0) > tickets ||
                      stored > 0 || Prefs::GetInt("Vantrel_ballLock9", 0) == 1;
    EXPECT_TRUE(paid);
    // The label shows the ticket as spent but not yet what was won: if the prize is lottery
    // tickets, the stored count is already higher while the wheel still turns.
    EXPECT_EQ(find("GameWindow_Lottery", "TotalLottery")->getComponent<UILabel>()->text(), "0");
    driver.stepSeconds(6.0);
    EXPECT_FALSE(HallLotteryController::instance->spinning());
    EXPECT_TRUE(find("GameWindow_Lottery", "RewardPanel")->activeInHierarchy());
    // The prize pop-up closes by itself, without a press.
    driver.stepSeconds(2.5);
    EXPECT_FALSE(find("GameWindow_Lottery", "RewardPanel")->activeInHierarchy());
    // With no ticket left, Play opens the window of lottery tickets and the wheel stays.
    if (GameDate::totalLottery == 0) {
        // Runs only when the random prize was not lottery tickets; otherwise Play would rightly
        // spin again.
        press("GameWindow_Lottery", "PlayBtn");
        driver.stepSeconds(0.5);
        EXPECT_TRUE(shown("GameWindow_BuyLottery"));
        EXPECT_FALSE(HallLotteryController::instance->spinning());
    }
}

TEST_F(ShopWindows, AWonSkinLeavesTheWheelWithNoOddsForIt) {
    boot([] { GameDate::saveLotteryChoosedItemIndex(0); });
    pressAndWait("GameWindow_Hall", "LotteryBtn");
    // The controller's odds and the label drawn from them are checked apart, as either could be
    // out of date on its own.
    EXPECT_EQ(HallLotteryController::instance->area[LotteryDraw::kSkinSector], 0.0f) << "ball 0 is owned";
    EXPECT_EQ(find("GameWindow_Lottery", "Item6percent")->getComponent<UILabel>()->text(), "0%");
}

// The wheel's prize chooser and its pop-up: tapping a prize chooses that one; each sector's pop-up
// shows the panel of what it paid with its amount; a won skin is marked owned in the chooser at once
// and its sector's share drops to nothing.
TEST_F(ShopWindows, EveryPrizeOnTheWheelReadsUprightAtRestAndWhileItSpins) {
    boot([] { GameDate::saveToTalLottery(1); });
    pressAndWait("GameWindow_Hall", "LotteryBtn");
    ASSERT_TRUE(shown("GameWindow_Lottery"));
    // Tests each prize's own up direction against the screen's. The tolerance of 0.02 allows a
    // tilt of about one degree, so the prizes have to turn against the wheel as it spins.
    auto expectUpright = [&](const char* when) {
        for (int k = 0; k < 8; ++k) {
            GameObject* sector = find("GameWindow_Lottery", "Sector" + std::to_string(k));
            ASSERT_NE(sector, nullptr) << k;
            const vt::Vec3 up = sector->transform().up();
            EXPECT_NEAR(up.x, 0.0f, 0.02f) << when << ", sector " << k;
            EXPECT_NEAR(up.y, 1.0f, 0.02f) << when << ", sector " << k;
        }
    };
    expectUpright("at rest");
    press("GameWindow_Lottery", "PlayBtn");
    driver.stepSeconds(1.2);
    // Without this the mid-spin check could pass on a wheel that never moved, where the prizes are
    // upright anyway.
    ASSERT_GT(std::abs(HallLotteryController::instance->Lottery_pan->localEulerAngles().z), 1.0f) << "the wheel should be turning";
    expectUpright("mid-spin");
    // Long enough for the spin to end and for its pop-up to come and go.
    driver.stepSeconds(8.0);
    expectUpright("stopped");
}

TEST_F(ShopWindows, TheChosenPrizeAndEachSectorsPopUpShowWhatTheWheelPays) {
    boot([] {
        // The one lottery ticket is kept for the real playLottery near the end; the pop-ups before
        // it are shown without a spin.
        GameDate::saveToTalLottery(1);
        GameDate::saveLotteryChoosedItemIndex(9);
    });
    pressAndWait("GameWindow_Hall", "LotteryBtn");
    ASSERT_TRUE(shown("GameWindow_Lottery"));
    HallLotteryController& wheel = *HallLotteryController::instance;
    // Finds the view by the prize it shows now, and gives nullptr when no active view shows it.
    auto viewOf = [&](int prize) -> LotteryChooseItem* {
        for (LotteryChooseItem* v : wheel.Lottery_ChooseItems) {
            if (v && v->_currentIndex == prize && v->gameObject().activeInHierarchy()) return v;
        }
        return nullptr;
    };
    auto on = [](GameObject* o) { return o && o->activeInHierarchy(); };
    // The saved choice is 9, so both taps change it. Prize 2 comes last because the end of the
    // test wins the chosen item and expects that to be ball 2.
    for (const int prize : {3, 2}) {
        SCOPED_TRACE(prize);
        LotteryChooseItem* view = viewOf(prize);
        ASSERT_NE(view, nullptr);
        press(&view->gameObject());
        driver.stepSeconds(0.5);
        EXPECT_EQ(GameDate::LotteryChoosedIndex, prize);
        // Goes through the other views too, so a mark left on the earlier choice fails.
        for (LotteryChooseItem* v : wheel.Lottery_ChooseItems) {
            if (v && v->gameObject().activeInHierarchy()) {
                EXPECT_EQ(on(v->_choosed), v->_currentIndex == prize) << v->_currentIndex;
            }
        }
    }
    // Makes sure the skin is still to be won and has a share, so that the checks after the win
    // show a real change.
    ASSERT_FALSE(on(viewOf(3)->_ownedFlag));
    ASSERT_NE(find("GameWindow_Lottery", "Item6percent")->getComponent<UILabel>()->text(), "0%");

    // The pop-up names what was won: "50 TICKETS", "1 HINT", "1 LOTTERY TICKET".
    const struct {
        int sector;
        GameObject* panel;
        UILabel* count;
        const char* one;
        const char* many;
    } cases[] = {{0, wheel.Lottery_Hint, wheel.Lottery_HintCount, "HINT", "HINTS"},
                 {1, wheel.Lottery_Tickets, wheel.Lottery_TicketsCount, "TICKET", "TICKETS"},
                 {2, wheel.Lottery_Lottery, wheel.Lottery_LotteryCount, "LOTTERY TICKET", "LOTTERY TICKETS"},
                 {3, wheel.Lottery_Tickets, wheel.Lottery_TicketsCount, "TICKET", "TICKETS"},
                 {4, wheel.Lottery_Hint, wheel.Lottery_HintCount, "HINT", "HINTS"},
                 {5, wheel.Lottery_Tickets, wheel.Lottery_TicketsCount, "TICKET", "TICKETS"},
                 {7, wheel.Lottery_Tickets, wheel.Lottery_TicketsCount, "TICKET", "TICKETS"}};
    GameObject* panels[] = {wheel.Lottery_Hint, wheel.Lottery_Lottery, wheel.Lottery_Tickets, wheel.Lottery_GoodItem};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sector);
        // Sets the sector and opens the pop-up directly, which makes the random wheel give each
        // prize in turn. Nothing is paid by this; the amount shown comes from the sector.
        wheel.targetID = c.sector;
        wheel.ShowTanChuang();
        driver.step(2);
        ASSERT_TRUE(on(wheel.Lottery_Reard));
        // Exactly one of the four panels may be on. They are shared between sectors, so a panel
        // left over from the case before would show up here.
        for (GameObject* p : panels) EXPECT_EQ(on(p), p == c.panel) << p->name();
        const int n = ShopDeals::lotteryAmount(c.sector);
        // An amount of 1 takes the singular, so 1 reads "1 HINT" and 50 reads "50 TICKETS".
        EXPECT_EQ(c.count->text(), std::to_string(n) + " " + (n == 1 ? c.one : c.many));
        // Lets the pop-up close by itself, so the next case starts without it.
        driver.stepSeconds(2.5);
        EXPECT_FALSE(on(wheel.Lottery_Reard));
    }

    // The chosen ball won: owned in the chooser, and its sector has no share left.
    ASSERT_EQ(ShopDeals::playLottery(LotteryDraw::kSkinSector), ShopDeals::Result::Done);
    ASSERT_FALSE(GameDate::ballLock[2]);
    // playLottery has changed the profile but not the window; opening the pop-up is what has to
    // redraw the chooser and the shares.
    wheel.targetID = LotteryDraw::kSkinSector;
    wheel.ShowTanChuang();
    driver.step(2);
    for (GameObject* p : panels) EXPECT_EQ(on(p), p == wheel.Lottery_GoodItem) << p->name();
    EXPECT_TRUE(on(viewOf(2)->_ownedFlag));
    EXPECT_FALSE(on(viewOf(3)->_ownedFlag));
    EXPECT_EQ(find("GameWindow_Lottery", "Item6percent")->getComponent<UILabel>()->text(), "0%");
}

// A double tap (two taps a tenth of a second apart) on a button that spends or asks the store spends
// or asks once; a store button then stays refused until the store has answered.
class ShopDoubleTap : public ShopWindows, public ::testing::WithParamInterface<int> {
protected:
    struct Case {
        const char* what;
        // A member function pointer lets one test body reach five different windows; it is called
        // on the running fixture after boot().
        void (ShopDoubleTap::*open)();  // brings the button on screen
        const char* window;
        const char* button;
        const char* product;  // asked of the store, or none: the button spends tickets
    };
    // The length has to match the range of the parameters at the end of the suite, as the
    // parameter indexes this array.
    static const Case kCases[5];

    void scrollTo(const char* list, float by) {
        auto* scroll = GameUtility::FindDeepChild<UIScrollView>(find("GameWindow_Shop", list), "ScrollView");
        ASSERT_NE(scroll, nullptr);
        scroll->moveRelative(Vec2{0.0f, by});
        driver.step(5);
    }
    void openUpgrade() { openShopOn("UpgradeLevelModeBtn"); }
    void openTicketShop() { pressAndWait("GameWindow_Hall", "PlusBtn"); }
    // The wheel's window has a PlusBtn of its own, which leads to lottery tickets; the hall's
    // leads to the ticket shop.
    void openLotteryTickets() {
        pressAndWait("GameWindow_Hall", "LotteryBtn");
        pressAndWait("GameWindow_Lottery", "PlusBtn");
    }
    void openBallPackage() {
        openShopOn("BuyBallSkinModeBtn");
        scrollTo("Ball", 96.0f * 25.0f);
        press(&ballView(27)->BuyBtn->gameObject());
        driver.stepSeconds(0.5);
    }
    // Scenes count from 0, so the seventh is index 6, sold in the store as scene_0.
    void openSeventhScene() {
        openShopOn("BuySceneSkinModeBtn");
        scrollTo("Scene", 110.0f * 4.0f);
        press(&HallShopController::instance->Shop_SceneItems[6]->BuyBtn->gameObject());
        driver.stepSeconds(0.5);
    }
};

// The row's place is the test parameter. The ticket pack has to stay at index 1, because the test
// below picks out its product by that index.
const ShopDoubleTap::Case ShopDoubleTap::kCases[5] = {
    {"the ball-count upgrade", &ShopDoubleTap::openUpgrade, "GameWindow_Shop", "UpgradeBtn", nullptr},
    {"a ticket pack", &ShopDoubleTap::openTicketShop, "GameWindow_Consume", "BuyBtn02", "zelkor_tobbinax_ticketsitem_1"},
    {"lottery tickets", &ShopDoubleTap::openLotteryTickets, "GameWindow_BuyLottery", "BuyNormalBtn", "zelkor_tobbinax_lottery"},
    {"a ball package", &ShopDoubleTap::openBallPackage, "GameWindow_BallPackage", "BuyBtn", "zelkor_tobbinax_ballpackage_0"},
    {"the seventh scene", &ShopDoubleTap::openSeventhScene, "GameWindow_BuyDialoge", "BuyNormalBtn", "zelkor_tobbinax_scene_0"},
};

TEST_P(ShopDoubleTap, SpendsOrAsksTheStoreOnce) {
    const Case& c = kCases[GetParam()];
    SCOPED_TRACE(c.what);
    // Enough for the first upgrade at 5000 and the second at 20000, so a second tap that got
    // through would really raise the level twice.
    boot([] { GameDate::saveToTalTickets(40000); });
    (this->*c.open)();
    ASSERT_TRUE(shown(c.window));
    const int level = GameDate::BallCountLevel, tickets = GameDate::totalTickets;
    GameObject* button = find(c.window, c.button);
    ASSERT_NE(button, nullptr);
    // The point is taken once, before the first tap, so that both taps hit the same spot even if
    // the button is hidden or blocked by then.
    const Vec2 at = UI::screenPointOf(*button);
    driver.tap(at);
    driver.stepSeconds(0.1);
    driver.tap(at);
    driver.stepSeconds(0.6);
    // The upgrade spends tickets at once and asks nothing of the store, so its case ends here.
    if (!c.product) {
        EXPECT_EQ(GameDate::BallCountLevel, level + 1) << "one level for one tap pair";
        // The price table is indexed by the level reached, not the one left: going from 0 to 1
        // costs entry 1.
        EXPECT_EQ(GameDate::totalTickets, tickets - GameDate::BallCountLevelUpgradeNeed[static_cast<std::size_t>(level + 1)]);
        return;
    }
    EXPECT_EQ(host->callsNamed("internalBuyItem").size(), 1u);
    // Pressed again while the store has not answered: still one request.
    driver.tap(at);
    driver.stepSeconds(0.6);
    EXPECT_EQ(host->callsNamed("internalBuyItem").size(), 1u) << "refused until the store answers";
    // The answer names the product that was asked for, which ends the wait and lets a button that
    // is still there be pressed again.
    answer("didBuyItemResultSuccess", std::string(c.product) + "+GPA.once");
    driver.stepSeconds(0.6);
    // Only the ticket pack is tried again, as it isn't used up by one purchase. Both sides are the
    // same pointer in the table, so comparing addresses is enough here.
    if (c.product == kCases[1].product && button->activeInHierarchy()) {
        // A pack can be bought again once the store has answered.
        driver.tap(at);
        driver.stepSeconds(0.6);
        EXPECT_EQ(host->callsNamed("internalBuyItem").size(), 2u);
    }
}

// Range leaves out its end: the parameters are 0 to 4, one for each row of kCases.
INSTANTIATE_TEST_SUITE_P(StoreAndTicketButtons, ShopDoubleTap, ::testing::Range(0, 5));

// A store scene that became owned while its dialog was open (a restore, a late grant) is not asked
// of the store again: its Buy does nothing.
TEST_F(ShopWindows, AStoreSceneOwnedWhileItsDialogIsOpenIsNotBoughtAgain) {
    boot();
    openShopOn("BuySceneSkinModeBtn");
    auto* scroll = GameUtility::FindDeepChild<UIScrollView>(find("GameWindow_Shop", "Scene"), "ScrollView");
    ASSERT_NE(scroll, nullptr);
    scroll->moveRelative(Vec2{0.0f, 110.0f * 4.0f});
    driver.step(5);
    press(&HallShopController::instance->Shop_SceneItems[6]->BuyBtn->gameObject());
    driver.stepSeconds(0.5);
    ASSERT_TRUE(shown("GameWindow_BuyDialoge"));
    // The grant comes with the dialog open and without a purchase having been asked for.
    answer("didBuyItemResultSuccess", "zelkor_tobbinax_scene_0+GPA.restored");
    ASSERT_FALSE(GameDate::sceneLock[6]);
    // The dialog may close by itself on the grant or stay open; both are accepted. If it stays,
    // its Buy is pressed, and what counts is that no request reaches the store.
    if (shown("GameWindow_BuyDialoge")) {
        press("GameWindow_BuyDialoge", "BuyNormalBtn");
        driver.stepSeconds(0.6);
    }
    EXPECT_TRUE(host->callsNamed("internalBuyItem").empty()) << "owned: nothing asked of the store";
}

// A shop or wheel closing keeps its mask up until its Back has acted: a Buy or a Play tapped during
// the close (just past the press effect's 0.2 s) does nothing.
TEST_F(ShopWindows, ATapWhileAWindowClosesDoesNothing) {
    boot([] {
        GameDate::saveToTalTickets(1000);
        GameDate::saveToTalLottery(3);
    });
    openShopOn("BuyBallSkinModeBtn");
    ShopBallItem* view = ballView(1);
    ASSERT_NE(view, nullptr);
    // Taken while the shop is still open, since the button may be gone once Back has acted.
    const Vec2 buy = UI::screenPointOf(view->BuyBtn->gameObject());
    press("GameWindow_Shop", "BackBtn");
    driver.stepSeconds(0.22);
    // Taps by point, as the mask is expected to swallow it and press() would fail on a blocked
    // button.
    driver.tap(buy);
    driver.stepSeconds(1.0);
    EXPECT_FALSE(shown("GameWindow_Shop"));
    EXPECT_FALSE(shown("GameWindow_BuyDialoge")) << "no buy dialog over the main window";
    // Back must have finished too: a stray tap must neither open a dialog nor stop the return to
    // the hall.
    EXPECT_EQ(Hall::currentScene, GameWindowState::Hall);

    pressAndWait("GameWindow_Hall", "LotteryBtn");
    ASSERT_TRUE(shown("GameWindow_Lottery"));
    // The same check for the wheel, where a tap that got through would spend a lottery ticket and
    // pay a prize at once.
    const Vec2 play = UI::screenPointOf(*find("GameWindow_Lottery", "PlayBtn"));
    press("GameWindow_Lottery", "BackBtn");
    driver.stepSeconds(0.22);
    driver.tap(play);
    driver.stepSeconds(1.0);
    EXPECT_FALSE(shown("GameWindow_Lottery"));
    EXPECT_EQ(GameDate::totalLottery, 3) << "no spin paid inside a closing wheel";
    EXPECT_FALSE(HallLotteryController::instance->spinning());
}

}  // namespace
}  // namespace vt::testing
