/*
 * Installs native hosts by name through NativeHostSetup and checks what the game gets back from
 * them. Apart from the two tests that need no scene, a test calls install, then play, which loads
 * a scene with a Receiver on an object named AndroidManager, then makes GameDate calls and steps
 * the driver. Answers arrive as messages in Receiver::got, while adverts and toasts are read from
 * the SimulatedHostView in the persistent scene.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/host/NativeHost.h"
#include "engine/host/SimulatedHost.h"
#include "engine/platform/HeadlessDriver.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UIHierarchy.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "game/foundation/GameDate.h"
#include "game/native/NativeHostSetup.h"
#include "game/native/SimulatedHostView.h"
#include "game/native/StoreProducts.h"
#include "tests/game/ProfileFixture.h"

namespace vt::testing {
namespace {

// Keeps the messages in order of arrival, method and text joined by a colon, as in
// "didVedioAdsClosed:9".
class Receiver : public Behaviour {
public:
    std::vector<std::string> got;
    // Accepts whatever method name comes, so an unexpected or repeated message lands in got and
    // breaks the exact comparisons in the tests.
    bool OnMessage(std::string_view method, std::string_view text) override {
        got.push_back(std::string(method) + ":" + std::string(text));
        return true;
    }
};

class SetupFixture : public ProfileFixture {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        // The tests of one process share this directory, so it is emptied before each of them; the
        // purchase test expects the first order id, SIM.000001, and needs a store without earlier
        // orders.
        std::filesystem::remove_all(dir);
    }
    void TearDown() override {
        ProfileFixture::TearDown();
        std::filesystem::remove_all(dir);
    }
    // Call it after install. The scene's build step sets receiver, which stays null until
    // loadSceneNow has run that step.
    void play() {
        engine.registerScene("s", [this](SceneBuild& b) {
            b.step([this] { receiver = GameObject::create("AndroidManager")->addComponent<Receiver>(); });
        });
        ASSERT_TRUE(engine.loadSceneNow("s"));
        GameDate::isAndroidPlatform();
    }
    // The view sits on a root of the persistent scene, not in scene "s". The result is null when
    // no root carries one.
    SimulatedHostView* view() {
        for (GameObject* root : engine.persistentScene().roots()) {
            if (auto* v = root->getComponent<SimulatedHostView>()) return v;
        }
        return nullptr;
    }

    // The process id keeps test processes that run side by side out of each other's state file.
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("vantrel-setup-" + std::to_string(getpid()));
    Engine engine;
    // Built from engine, so it must stay declared after it: members are initialised in declaration
    // order.
    HeadlessDriver driver{engine};
    Receiver* receiver = nullptr;
};

TEST_F(SetupFixture, TheSimulatedHostSellsEveryProductOfTheGame) {
    const SimulatedHostConfig config = NativeHostSetup::simulatedConfig(dir);
    // The count catches a missing product, the loop below one that the game does not know.
    ASSERT_EQ(config.products.size(), StoreProducts::kIds.size());
    for (const auto& p : config.products) {
        EXPECT_TRUE(StoreProducts::isProduct(p.id)) << p.id;
        EXPECT_FALSE(p.price.empty()) << p.id;
    }
    EXPECT_EQ(config.stateFile, dir / NativeHostSetup::kSimStateFile);
}

TEST_F(SetupFixture, NoneAndUnknownHostsAnswerNothing) {
    EXPECT_TRUE(NativeHostSetup::install(engine, "none", dir, false));
    EXPECT_STREQ(NativeHost::current().kind(), "none");
    // Counted just before the failing install, so that errors logged earlier do not matter and
    // exactly one new one is required.
    const std::size_t errors = Log::errors().size();
    EXPECT_FALSE(NativeHostSetup::install(engine, "cloud", dir, false));
    EXPECT_EQ(Log::errors().size(), errors + 1);
    // A refused name leaves a working host in place: current() still answers, with the "none"
    // host.
    EXPECT_STREQ(NativeHost::current().kind(), "none");
    EXPECT_EQ(Application::platform(), RuntimePlatform::LinuxDesktop);
}

TEST_F(SetupFixture, AnAdvertThroughTheProfileIsShownCountedDownAndRewarded) {
    ASSERT_TRUE(NativeHostSetup::install(engine, "sim", dir, false));
    play();
    ASSERT_TRUE(GameDate::androidPlatform);
    ASSERT_NE(view(), nullptr);
    GameDate::internalShowVedioAds("9");
    driver.step();
    EXPECT_TRUE(view()->advertShown());
    // The advert is still up 2.5 seconds after its first frame and gone 1.0 second later, so it
    // must end between 2.5 and 3.5 seconds. No message may come before that.
    driver.stepSeconds(2.5);
    EXPECT_TRUE(view()->advertShown());
    EXPECT_TRUE(receiver->got.empty());
    driver.stepSeconds(1.0);
    EXPECT_FALSE(view()->advertShown());
    // The reward, then the player closes the finished video; both name the request.
    EXPECT_EQ(receiver->got, (std::vector<std::string>{"receiveVedioAdsSuccess:20+9", "didVedioAdsClosed:9"}));
}

// On a tall phone the stand-in advert darkens the whole window, not only the reference rectangle in
// its middle (the game's screens fill the window, so they once showed bright above and below it).
TEST_F(SetupFixture, TheStandInAdvertCoversAWindowOfAnyShape) {
    engine.setScreenSize(440, 950);
    ASSERT_TRUE(NativeHostSetup::install(engine, "sim", dir, false));
    play();
    GameDate::internalShowVedioAds("1");
    driver.step();
    ASSERT_TRUE(view()->advertShown());
    const UIRoot* root = ui_hierarchy::rootOf(view()->gameObject());
    ASSERT_NE(root, nullptr);
    const Rect seen = root->visibleRect();
    // visibleRect is in interface units, and pixelsPerUnit turns it into pixels. The limits are
    // one pixel below the 950 by 440 window, which leaves room for rounding.
    EXPECT_GE(seen.height * root->pixelsPerUnit(), 949.0f);
    EXPECT_GE(seen.width * root->pixelsPerUnit(), 439.0f);
    const GameObject* advert = view()->gameObject().findChild("Advert");
    ASSERT_NE(advert, nullptr);
    const auto* dim = advert->getComponent<UISprite>();
    // Sprite and rectangle are both in interface units here, so they compare without conversion.
    EXPECT_GE(dim->size().x, seen.width);
    EXPECT_GE(dim->size().y, seen.height);
}

TEST_F(SetupFixture, MessageBoxesAreToastsThatGoAway) {
    ASSERT_TRUE(NativeHostSetup::install(engine, "sim", dir, false));
    play();
    GameDate::internalShowDialoge("Purchase Success!");
    driver.step();
    EXPECT_TRUE(view()->toastShown());
    driver.stepSeconds(SimulatedHostView::kToastSeconds + 0.1);
    EXPECT_FALSE(view()->toastShown());
    // A vibration is shown as a toast too, and that one must be gone within a second.
    GameDate::internalVibrate();
    driver.step();
    EXPECT_TRUE(view()->toastShown());
    driver.stepSeconds(1.0);
    EXPECT_FALSE(view()->toastShown());
}

// A toast stands over the banner's place at the foot of the window, whatever the window's shape:
// clear of the lane's waiting ball and of the round-end windows' buttons above it (it stood over
// both), and inside the window.
TEST_F(SetupFixture, ToastsStandAtTheFootOfTheWindow) {
    ASSERT_TRUE(NativeHostSetup::install(engine, "sim", dir, false));
    play();
    struct Case {
        int width, height;
        const char* text;  // one line, or two (the rate button's note on the desktop wraps)
    };
    // Just one step separates the cases, so a new message has to replace the text of the one
    // before at once and cannot wait for its time to run out.
    for (const Case& c : {Case{480, 800, "Upgrade successfully!"},
                          Case{480, 800, "The store page of the game would open here, for a rating"},
                          Case{440, 950, "The store page of the game would open here, for a rating"},
                          Case{768, 1024, "Purchase Success!"}}) {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height << ": " << c.text);
        engine.setScreenSize(c.width, c.height);
        GameDate::internalShowDialoge(c.text);
        driver.step();
        ASSERT_TRUE(view()->toastShown());
        const UIRoot* root = ui_hierarchy::rootOf(view()->gameObject());
        const GameObject* toast = view()->gameObject().findChild("Toast");
        ASSERT_NE(toast, nullptr);
        ASSERT_EQ(toast->findChild("Text")->getComponent<UILabel>()->text(), c.text);
        // The position is taken as the toast's centre, so half its height gives both edges. With a
        // foot of -400 and a toast 60 high, the lower edge must lie from -400 to -390, which puts
        // the centre from -370 to -360 and the upper edge at -330 at most, under the limit of
        // -310.
        const float half = toast->getComponent<UISprite>()->size().y * 0.5f;
        const float y = toast->transform().localPosition().y;
        const float foot = root->visibleRect().y;
        EXPECT_GE(y - half, foot) << "inside the window";
        EXPECT_LE(y - half, foot + 10.0f) << "at the foot";
        EXPECT_LE(y + half, foot + 90.0f) << "below the round-end windows' buttons";
    }
}

TEST_F(SetupFixture, APurchaseIsAnsweredWithItsOrderAndRemembered) {
    ASSERT_TRUE(NativeHostSetup::install(engine, "sim", dir, false));
    play();
    GameDate::internalBuyItem("zelkor_tobbinax_removeads");
    driver.stepSeconds(1.0);
    ASSERT_EQ(receiver->got.size(), 1u);
    // The payload is product, plus sign, order id, the same form that the purchase callback of the
    // game takes apart.
    EXPECT_EQ(receiver->got[0], "didBuyItemResultSuccess:zelkor_tobbinax_removeads+SIM.000001");
    EXPECT_TRUE(std::filesystem::exists(dir / NativeHostSetup::kSimStateFile));
}

TEST_F(SetupFixture, AReplayingSimulatedHostStandsInForThePhoneButAnswersNothing) {
    // The last argument makes the host a replaying one. The same advert request is answered within
    // 3.5 seconds by a host installed with false, so five silent seconds are long enough to tell.
    ASSERT_TRUE(NativeHostSetup::install(engine, "sim", dir, true));
    play();
    EXPECT_TRUE(GameDate::androidPlatform);
    GameDate::internalShowVedioAds("1");
    GameDate::internalCheckSmallPhone();
    driver.stepSeconds(5.0);
    EXPECT_TRUE(receiver->got.empty());
}

}  // namespace
}  // namespace vt::testing
