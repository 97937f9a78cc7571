/*
 * Drives a simulated phone host by the same string-named calls the game makes, steps the engine by
 * hand, and compares the messages that come back to a Behaviour in the scene. Control runs from
 * callActivity into the host, then out through later engine frames to the receiver's list, so a
 * test has to step frames before it reads an answer. A store's memory lives in a state file:
 * installing a second host on the same file plays a restart, while engine, scene and receiver stay
 * as they were. The receiver's list therefore has to be cleared by hand between the phases of a
 * test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/host/NativeHost.h"
#include "engine/host/SimulatedHost.h"

namespace vt {
namespace {

// Keeps the messages in arrival order as "method:text", so a message with no text ends in a bare
// colon. It accepts every method name, which makes an unexpected message fail the exact list
// comparisons.
class Receiver : public Behaviour {
public:
    std::vector<std::string> got;
    bool OnMessage(std::string_view method, std::string_view text) override {
        // A string_view does not own its text, and got is read long after the call has returned,
        // so both parts are copied.
        got.push_back(std::string(method) + ":" + std::string(text));
        return true;
    }
};

// Tests that look at a later run pass a file under dir.
SimulatedHostConfig shop(const std::filesystem::path& stateFile = {}) {
    SimulatedHostConfig c;
    // The two products differ in the last flag, and the tests lean on it: gold can be bought again
    // once its order is acknowledged, while noads stays owned and a second purchase is refused.
    c.products = {{"gold", "$0.99", true}, {"noads", "$1.99", false}};
    c.stateFile = stateFile;
    return c;
}

struct SimFixture : ::testing::Test {
    Engine engine;
    Receiver* receiver = nullptr;
    // Not owned here, and pointed at a new host by each use(), so references taken from its lists
    // should not be held across a restart.
    SimulatedHost* host = nullptr;
    // Read while the fixture is constructed, before use() can switch the platform to Android.
    RuntimePlatform platformBefore = Application::platform();
    // The process id keeps test processes that run side by side out of each other's files. Tests
    // within one process share the path, which is why it is emptied before and after each.
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("vantrel-sim-" + std::to_string(getpid()));

    void SetUp() override {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // The receiver is set only when this step runs, during the scene load below.
        engine.registerScene("s", [this](SceneBuild& b) {
            b.step([this] { receiver = GameObject::create("AndroidManager")->addComponent<Receiver>(); });
        });
        // A fatal failure in SetUp makes gtest skip the test body, so a failed load does not lead
        // to a null receiver being used.
        ASSERT_TRUE(engine.loadSceneNow("s"));
    }
    // The platform is shared by the whole process, so it is put back for the tests that follow.
    void TearDown() override {
        Application::setPlatform(platformBefore);
        std::filesystem::remove_all(dir);
    }
    // Takes the config by value, so a caller can keep its own copy and install it again. The cast
    // down holds because the installed object was made as a SimulatedHost in the same expression.
    void use(SimulatedHostConfig config) {
        host = static_cast<SimulatedHost*>(&NativeHost::install(engine, std::make_unique<SimulatedHost>(std::move(config))));
    }
    // Frame counts read as time: 60 is one second, 400 about 6.7 seconds. One large step could not
    // replace them, as the engine cuts a frame to a third of a second.
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0 / 60.0);
    }
};

TEST_F(SimFixture, PresentsItselfAsAnAndroidPhone) {
    use(shop());
    EXPECT_EQ(Application::platform(), RuntimePlatform::Android);
    EXPECT_STREQ(NativeHost::current().kind(), "sim");
}

TEST_F(SimFixture, AVideoIsACountdownThenItsRewardEvenWhileTheGameIsPaused) {
    use(shop());
    engine.setTimeScale(0.0f);  // a pause window is open; the advert runs in real time
    NativeHost::current().callActivity("internalShowVedioAds");
    ASSERT_TRUE(host->advertSecondsLeft());
    frames(170);
    EXPECT_TRUE(receiver->got.empty());
    // 170 frames are 2.83 s and 185 are 3.08 s, so the reward has to fall between the two. The
    // message about the close has not come yet, though the countdown is already gone.
    frames(15);
    EXPECT_EQ(receiver->got, std::vector<std::string>{"receiveVedioAdsSuccess:20"});
    EXPECT_FALSE(host->advertSecondsLeft());
}

TEST_F(SimFixture, ASecondAdvertWhileOneShowsIsDropped) {
    use(shop());
    NativeHost::current().callActivity("internalShowVedioAds");
    NativeHost::current().callActivity("internalShowAdmobIntertitial");
    frames(400);
    // An interstitial would have added receiveAdsSuccess within these 6.7 seconds. Asked for
    // without a request id, the second advert leaves no message at all, not even a failure.
    EXPECT_EQ(receiver->got, (std::vector<std::string>{"receiveVedioAdsSuccess:20", "didVedioAdsClosed:"}));
}

// The game's request id goes with the video, and every answer about that video names it: a
// video that cannot be shown fails its own request only.
TEST_F(SimFixture, EveryAnswerAboutAVideoNamesTheRequestThatAskedForIt) {
    use(shop());
    NativeHost::current().callActivity("internalShowVedioAds", "5");
    NativeHost::current().callActivity("internalShowVedioAds", "6");
    frames(400);
    // Request 6 is refused while 5 is still showing, so its failure arrives first. The reward puts
    // the id after a plus sign, while the failure and the close carry the id alone.
    EXPECT_EQ(receiver->got,
              (std::vector<std::string>{"receiveAdsFailed:6", "receiveVedioAdsSuccess:20+5", "didVedioAdsClosed:5"}));
}

TEST_F(SimFixture, AnInterstitialEndsWithTheAdvertSuccessCallback) {
    use(shop());
    NativeHost::current().callActivity("internalShowAdmobIntertitial");
    frames(130);
    EXPECT_EQ(receiver->got, std::vector<std::string>{"receiveAdsSuccess:"});
}

TEST_F(SimFixture, PurchasesGetOrderIdsAndOwnedOnesAreRestoredInALaterRun) {
    const auto state = dir / "sim.json";
    use(shop(state));
    NativeHost::current().callActivity("internalBuyItem", "gold");
    NativeHost::current().callActivity("internalBuyItem", "noads");
    NativeHost::current().callActivity("internalBuyItem", "unknown");
    frames(40);
    // The unknown product gives a toast but no message, and uses up no order number: the next sale
    // below gets 000003.
    EXPECT_EQ(receiver->got,
              (std::vector<std::string>{"didBuyItemResultSuccess:gold+SIM.000001", "didBuyItemResultSuccess:noads+SIM.000002"}));
    EXPECT_EQ(host->toasts().back(), "The store knows no product \"unknown\"");
    // The game has kept both grants for good.
    NativeHost::current().callActivity("internalAcknowledgePurchase", "SIM.000001");
    // Without these two calls the orders would be sent again as soon as the next host starts, and
    // would mix with the restore answers below.
    NativeHost::current().callActivity("internalAcknowledgePurchase", "SIM.000002");
    ASSERT_TRUE(host->orders()[0].acknowledged && host->orders()[1].acknowledged);

    // The next run: prices of every product, and the owned (not used-up) purchase to restore.
    receiver->got.clear();
    use(shop(state));
    NativeHost::current().callActivity("internalInitBillingManager");
    frames(2);
    // Gold was used up when it was acknowledged, so only its price comes back, while noads returns
    // under its first order id.
    EXPECT_EQ(receiver->got, (std::vector<std::string>{"didRefreshGoogleShopItemInfoSuccess:gold+$0.99",
                                                       "didRefreshGoogleShopItemInfoSuccess:noads+$1.99",
                                                       "didRestorePurchaseDataResultSuccess:noads+SIM.000002"}));
    // Order ids never repeat across runs.
    receiver->got.clear();
    NativeHost::current().callActivity("internalBuyItem", "gold");
    frames(40);
    EXPECT_EQ(receiver->got, std::vector<std::string>{"didBuyItemResultSuccess:gold+SIM.000003"});
    // An owned item is not sold twice.
    receiver->got.clear();
    NativeHost::current().callActivity("internalBuyItem", "noads");
    frames(40);
    // The refusal reaches the player as a toast only.
    EXPECT_TRUE(receiver->got.empty());
    EXPECT_EQ(host->toasts().back(), "You already own noads");
}

// As a store does, a purchase stays pending until the game acknowledges it: a kill between the
// store taking the order and the game keeping its grant loses nothing, as the order comes again.
TEST_F(SimFixture, AnOrderComesAgainAtStartAndRestoreUntilItIsAcknowledged) {
    const auto state = dir / "sim.json";
    use(shop(state));
    NativeHost::current().callActivity("internalBuyItem", "gold");
    frames(40);
    ASSERT_EQ(receiver->got, std::vector<std::string>{"didBuyItemResultSuccess:gold+SIM.000001"});
    // Two restarts show that sending an order again does not settle it.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        receiver->got.clear();
        use(shop(state));
        // No call is made before these frames: the host brings the pending order up by itself.
        frames(40);
        EXPECT_EQ(receiver->got, std::vector<std::string>{"didBuyItemResultSuccess:gold+SIM.000001"}) << "at start-up";
        receiver->got.clear();
        NativeHost::current().callActivity("internalInitBillingManager");
        frames(2);
        // Prices are sent ahead of restored orders, hence the last message is the one to look at.
        EXPECT_EQ(receiver->got.back(), "didRestorePurchaseDataResultSuccess:gold+SIM.000001") << "on restore";
    }
    NativeHost::current().callActivity("internalAcknowledgePurchase", "SIM.000001");
    NativeHost::current().callActivity("internalAcknowledgePurchase", "SIM.404");  // no such order: logged
    receiver->got.clear();
    use(shop(state));
    NativeHost::current().callActivity("internalInitBillingManager");
    frames(40);
    // With the order acknowledged, neither the start nor the restore brings gold back, and only
    // the prices remain.
    EXPECT_EQ(receiver->got, (std::vector<std::string>{"didRefreshGoogleShopItemInfoSuccess:gold+$0.99",
                                                       "didRefreshGoogleShopItemInfoSuccess:noads+$1.99"}));
}

TEST_F(SimFixture, LeaderboardsKeepTheBestAndReportItAsAStoreShowsIt) {
    use(shop(dir / "sim.json"));
    // Each pair is a board number and then a score. The 99 sent after 1234 must leave board 0
    // unchanged, and board 3 does not exist.
    const int first[] = {0, 1234};
    const int lower[] = {0, 99};
    const int bridge[] = {2, 1234567};
    const int badBoard[] = {3, 5};
    NativeHost::current().callActivity("internalUpdateLeaderBoard", first);
    NativeHost::current().callActivity("internalUpdateLeaderBoard", lower);
    NativeHost::current().callActivity("internalUpdateLeaderBoard", bridge);
    // The log is shared by the whole process and may already hold errors, so the test counts the
    // increase.
    const std::size_t errorsBefore = Log::errors().size();
    NativeHost::current().callActivity("internalUpdateLeaderBoard", badBoard);
    EXPECT_EQ(Log::errors().size(), errorsBefore + 1);
    use(shop(dir / "sim.json"));
    EXPECT_EQ(host->boardScore(0), 1234);
    NativeHost::current().callActivity("internalPopLeaderBoard");
    frames(30);
    // The scores come from the file, as a new host was installed in between. Board 1 was never
    // given a score and reports 0.
    EXPECT_EQ(receiver->got, (std::vector<std::string>{"didPopLeaderBoardClassicSuccess:1,234",
                                                       "didPopLeaderBoardChallengeSuccess:0",
                                                       "didPopLeaderBoardBridgeSuccess:1,234,567"}));
}

TEST_F(SimFixture, SmallAnswersAndStateCalls) {
    use(shop());
    NativeHost::current().callActivity("internalCheckWhetherAdsCacheReady");
    NativeHost::current().callActivity("internalCheckSmallPhone");
    NativeHost::current().callActivity("internalShowAdmob");
    NativeHost::current().callActivity("internalEscapseCanWork", "False");
    NativeHost::current().callActivity("internalVibrate");
    NativeHost::current().callActivity("internalShowDialoge", "Purchase Success!");
    NativeHost::current().callActivity("internalGoogleGetInstallReferrer");
    frames(2);
    // Only two of the seven calls have sent a message after two frames; the effects of four others
    // are read from the host below.
    EXPECT_EQ(receiver->got, (std::vector<std::string>{"didAdsCacheReadyState:1", "currentDeviceSize:6.1"}));
    EXPECT_TRUE(host->bannerShown());
    EXPECT_FALSE(host->backKeyHandledByGame());
    EXPECT_EQ(host->vibrations(), 1);
    EXPECT_EQ(host->toasts().back(), "Purchase Success!");
}

TEST_F(SimFixture, ADamagedStateFileIsReportedAndTheStoreStartsEmpty) {
    const auto state = dir / "sim.json";
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the host reads them. The text is valid JSON, but owned is not a list.
    std::ofstream(state) << "{\"owned\": 7}";
    const std::size_t errorsBefore = Log::errors().size();
    use(shop(state));
    EXPECT_EQ(Log::errors().size(), errorsBefore + 1);
    EXPECT_TRUE(host->owned().empty());
    NativeHost::current().callActivity("internalBuyItem", "noads");
    frames(40);
    EXPECT_EQ(receiver->got, std::vector<std::string>{"didBuyItemResultSuccess:noads+SIM.000001"});
}

// Whatever is wrong with the state file, it is kept aside exactly as found (never overwritten by the
// fresh state), the error says what is wrong in whole words, and a new purchase gets an order id the
// game has not marked already.
TEST_F(SimFixture, ADamagedStateFileIsSetAsideAndNoMarkedOrderIdIsHandedOutAgain) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* said;
    };
    // The last case is well-formed JSON whose padding alone fills the limit, so the text around it
    // pushes the file over and size is the only complaint.
    const Case cases[] = {
        {"empty", "", "is not valid JSON"},
        {"cut short", "{\"next_order\": 3, \"orders\": [", "is not valid JSON"},
        {"a list", "[1, 2]", "JSON that is not an object"},
        {"a bad field", "{\"owned\": 7}", "holds a bad owned list"},
        {"too large", "{\"pad\": \"" + std::string(SimulatedHostConfig::kLargestStateFile, 'x') + "\"}", "is larger than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets an empty folder, or files set aside by earlier cases would break the
        // count of one.
        std::filesystem::remove_all(dir / "c");
        std::filesystem::create_directories(dir / "c");
        const auto state = dir / "c" / "sim.json";
        std::ofstream(state, std::ios::binary) << c.bytes;
        SimulatedHostConfig config = shop(state);
        // The game marked the first two ids in earlier runs.
        config.orderTaken = [](std::string_view order) { return order == "SIM.000001" || order == "SIM.000002"; };
        // Drops the previous case's error, so that exactly one error must cover both the damage
        // and the setting aside.
        Log::clearErrors();
        use(std::move(config));
        ASSERT_EQ(Log::errors().size(), 1u);
        EXPECT_NE(Log::errors()[0].find(c.said), std::string::npos) << Log::errors()[0];
        EXPECT_NE(Log::errors()[0].find("set it aside"), std::string::npos) << Log::errors()[0];
        std::vector<std::filesystem::path> aside;
        for (const auto& e : std::filesystem::directory_iterator(dir / "c")) {
            if (e.path().filename().string().starts_with("sim.json.damaged-")) aside.push_back(e.path());
        }
        ASSERT_EQ(aside.size(), 1u);
        std::ifstream in(aside[0], std::ios::binary);
        // Compared inside EXPECT_TRUE so that a mismatch does not print the whole oversized file.
        EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(in), {}) == c.bytes);
        receiver->got.clear();
        NativeHost::current().callActivity("internalBuyItem", "noads");
        frames(40);
        // A fresh store would start at 000001, as in the test before; orderTaken claims that id
        // and 000002, so the sale gets 000003.
        EXPECT_EQ(receiver->got, std::vector<std::string>{"didBuyItemResultSuccess:noads+SIM.000003"});
    }
    Log::clearErrors();
}

TEST_F(SimFixture, AReplayedRunTakesTheCallsButAnswersNothing) {
    SimulatedHostConfig quiet = shop();
    quiet.answers = false;
    use(quiet);
    NativeHost::current().callActivity("internalShowVedioAds");
    NativeHost::current().callActivity("internalCheckSmallPhone");
    // Long enough for the video's reward and close to have arrived from a host that answers.
    frames(400);
    EXPECT_TRUE(receiver->got.empty());
    EXPECT_EQ(Application::platform(), RuntimePlatform::Android);
}

TEST_F(SimFixture, AHostileStoreAnswersTwiceAndRepeatsEarlierOrdersAfterARestart) {
    const auto state = dir / "sim.json";
    SimulatedHostConfig hostile = shop(state);
    hostile.hostile = true;
    use(hostile);
    EXPECT_STREQ(NativeHost::current().kind(), "sim:hostile");
    NativeHost::current().callActivity("internalBuyItem", "gold");
    NativeHost::current().callActivity("internalBuyItem", "noads");
    frames(60 * 5);
    // A multiset checks that each order is told exactly twice without fixing the order in which
    // the answers arrive.
    std::multiset<std::string> got(receiver->got.begin(), receiver->got.end());
    EXPECT_EQ(got, (std::multiset<std::string>{"didBuyItemResultSuccess:gold+SIM.000001", "didBuyItemResultSuccess:gold+SIM.000001",
                                               "didBuyItemResultSuccess:noads+SIM.000002",
                                               "didBuyItemResultSuccess:noads+SIM.000002"}));
    // Consumed or not, every order is kept, and told again after a restart.
    receiver->got.clear();
    use(hostile);
    ASSERT_EQ(host->orders().size(), 2u);
    frames(60 * 6);
    got = std::multiset<std::string>(receiver->got.begin(), receiver->got.end());
    // Counts just these two messages, so others would not fail the test here.
    EXPECT_EQ(got.count("didBuyItemResultSuccess:gold+SIM.000001"), 2u);
    EXPECT_EQ(got.count("didBuyItemResultSuccess:noads+SIM.000002"), 2u);
}

TEST_F(SimFixture, AHostileAdvertNetworkDropsSomeAnswersAndDelaysOthersPastTheClose) {
    SimulatedHostConfig hostile = shop();
    hostile.hostile = true;
    use(hostile);
    int successes = 0, lateSuccesses = 0;
    for (int i = 0; i < 30; ++i) {
        receiver->got.clear();
        NativeHost::current().callActivity("internalShowVedioAds");
        // Nine seconds per advert give a delayed reward time to land in its own round, before the
        // list is cleared for the next.
        frames(60 * 9);
        ASSERT_FALSE(receiver->got.empty());
        EXPECT_EQ(receiver->got.front() == "didVedioAdsClosed:" || receiver->got.front() == "receiveVedioAdsSuccess:20", true);
        for (const std::string& m : receiver->got) successes += m == "receiveVedioAdsSuccess:20";
        // Late means exactly two messages with the reward second, after the close.
        lateSuccesses += receiver->got.size() == 2 && receiver->got[1] == "receiveVedioAdsSuccess:20";
    }
    // If every advert had paid out, the sum would be at least 30, so a lower one proves that some
    // reward never came.
    EXPECT_LT(successes, 30) << "some adverts never answer";
    EXPECT_GT(lateSuccesses, 0) << "some answer after their close";
}

}  // namespace
}  // namespace vt
