/*
 * Boots the game with a recording host and checks what the boot leaves behind: the persistent
 * objects, the profile read from storage, the loading display on its way to the next scene and the
 * calls made to the host. boot() registers the scenes and enters the boot scene at once, but
 * loading goes on only while the driver steps frames, so tests step until the wanted scene is
 * active. Warnings and errors are collected from before the boot until the test ends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/host/NativeHost.h"
#include "engine/host/RecordingHost.h"
#include "engine/platform/HeadlessDriver.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "game/data/PrototypeManagerCenter.h"
#include "game/data/ResourceManagerCenter.h"
#include "game/foundation/AudioController.h"
#include "game/foundation/GameDate.h"
#include "game/foundation/LoadingController.h"
#include "game/foundation/SceneFadeIn.h"
#include "game/native/AndroidManager.h"
#include "game/native/IOSIAPMgr.h"
#include "game/scenes/GameScenes.h"
#include "tests/game/ProfileFixture.h"

namespace vt::testing {
namespace {

class BootFixture : public ProfileFixture {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        // Switched off beforehand, so finding it on later proves that the boot did it.
        Application::setKeepScreenOn(false);
        // The installed host is owned by the engine's side; this pointer only looks at it, and the
        // cast gives back the recording type that install() returns as its base.
        host = static_cast<RecordingHost*>(&NativeHost::install(engine, std::make_unique<RecordingHost>()));
        // Added before any boot, so messages logged while the boot scene is built are caught as
        // well.
        sink = Log::addSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Warning || level == LogLevel::Error) logged.emplace_back(line);
        });
    }
    void TearDown() override {
        // The sink captures this fixture. Left in place, it would be called by later logging after
        // the fixture is gone.
        Log::removeSink(sink);
        ProfileFixture::TearDown();
    }
    // An empty name leads from the boot to the hall; any other is the scene to load in its place,
    // provided it is registered.
    void boot(const std::string& startScene = "") {
        registerGameScenes(engine, startScene);
        ASSERT_TRUE(engine.loadSceneNow(bootSceneName()));
    }
    bool inHall() const { return engine.activeSceneName() == "Scene_Hall"; }
    // Skips roots already marked for destruction, because an object that has been replaced can
    // still be listed. Without that, a second visit to the boot could count two receivers.
    int persistentNamed(std::string_view name) {
        int n = 0;
        for (GameObject* root : engine.persistentScene().roots()) n += root->name() == name && !root->isPendingDestroy();
        return n;
    }
    bool loggedContaining(std::string_view text) const {
        for (const std::string& line : logged) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }

    Engine engine;
    HeadlessDriver driver{engine};
    RecordingHost* host = nullptr;
    int sink = 0;
    std::vector<std::string> logged;
};

TEST_F(BootFixture, TheBootMakesTheLongLivedObjectsAndReadsTheProfile) {
    boot();
    EXPECT_EQ(engine.activeSceneName(), "Scene_Boot");
    for (const char* name : {"SceneFadeIn", "AudioController", "AllSpawnPoolRoot", "DataManager", "AndroidManager"}) {
        EXPECT_EQ(persistentNamed(name), 1) << name;
    }
    // Looked up in the active scene and not among the persistent roots: this object belongs to the
    // boot scene and goes away with it.
    ASSERT_NE(engine.activeScene().findRoot("IOSIAPMgr"), nullptr);
    EXPECT_NE(engine.activeScene().findRoot("IOSIAPMgr")->getComponent<IOSIAPMgr>(), nullptr);
    EXPECT_NE(SceneFadeIn::instance, nullptr);
    EXPECT_NE(AudioController::instance, nullptr);
    EXPECT_NE(AndroidManager::instance, nullptr);
    ASSERT_NE(ResourceManagerCenter::instance, nullptr);
    ASSERT_NE(PrototypeManagerCenter::instance, nullptr);
    EXPECT_TRUE(PrototypeManagerCenter::instance->AllTablesLoaded());
    EXPECT_NE(LoadingController::instance, nullptr);
    EXPECT_TRUE(Application::keepScreenOn());
    EXPECT_FALSE(Log::debugEnabled());
    // The profile is read: a first start ran its steps.
    EXPECT_FALSE(GameDate::firstStartGame);
    EXPECT_EQ(Prefs::GetInt("Vantrel_sceneLock0"), 1);
    // The message after << is evaluated only on failure, so front() is never called on an empty
    // list.
    EXPECT_TRUE(logged.empty()) << logged.front();
}

TEST_F(BootFixture, TheLoadingDisplayCreepsOnePerFrameThenHoldsOneAndAHalfSeconds) {
    boot();
    const LoadingController* loading = LoadingController::instance;
    ASSERT_NE(loading, nullptr);
    ASSERT_NE(loading->progress.async, nullptr);
    float shown = loading->progress.flag_displayjindu;
    EXPECT_EQ(shown, 0.0f);
    int frames = 0;
    int framesAtHundred = -1;
    // The limit of 1000 frames turns a load that never finishes into a failed assertion below
    // instead of an endless loop.
    while (!inHall() && frames < 1000) {
        driver.step();
        ++frames;
        // Entering the hall destroys the loading controller, so the pointer must not be read again
        // after this step.
        if (inHall()) break;
        const float now = loading->progress.flag_displayjindu;
        // The display may stand still or move up by exactly one. Comparing floats with == is exact
        // here because the values are small whole numbers.
        EXPECT_TRUE(now == shown || now == shown + 1.0f) << "frame " << frames << ": " << shown << " -> " << now;
        if (now >= 100.0f && framesAtHundred < 0) framesAtHundred = frames;
        shown = now;
    }
    ASSERT_TRUE(inHall());
    // Going from 0 to 100 in steps of one takes at least 100 frames; the strict comparison asks
    // for at least one further frame in which the display stood still.
    ASSERT_GT(framesAtHundred, 100);  // every percent was shown, one per frame
    // 1.5 s at 60 frames a second, then the activation at the end of a frame.
    EXPECT_NEAR(frames - framesAtHundred, 90, 2);
}

TEST_F(BootFixture, ASecondShowLoadingStartsNoSecondLoad) {
    boot();
    LoadingController* loading = LoadingController::instance;
    const auto first = loading->progress.async;
    driver.step(10);
    // Ten frames in, the display may have moved, so a restart would show as a fall back to zero as
    // well as a different load.
    const float shown = loading->progress.flag_displayjindu;
    loading->ShowLoading();
    EXPECT_EQ(loading->progress.async, first);
    EXPECT_EQ(loading->progress.flag_displayjindu, shown);
    ASSERT_TRUE(driver.stepUntil([this] { return inHall(); }, 1000));
    // Gives a second load, had one begun at frame 10, time to finish its percentages and its hold.
    // It would then show as a further entry in the list of scenes.
    driver.step(200);
    EXPECT_EQ(engine.scenesEntered(), (std::vector<std::string>{"Scene_Boot", "Scene_Hall"}));
}

TEST_F(BootFixture, InTheHallTheLongLivedObjectsRemainAndTheBootsAreGone) {
    boot();
    ASSERT_TRUE(driver.stepUntil([this] { return inHall(); }, 1000));
    // One more frame after the change of scene before checking that the boot's own objects are
    // gone.
    driver.step();
    EXPECT_EQ(LoadingController::instance, nullptr);
    EXPECT_EQ(GameObject::find("IOSIAPMgr"), nullptr);
    EXPECT_NE(GameObject::find("Hall"), nullptr);
    for (const char* name : {"SceneFadeIn", "AudioController", "AllSpawnPoolRoot", "DataManager", "AndroidManager"}) {
        EXPECT_EQ(persistentNamed(name), 1) << name;
    }
    // The hall fades in from black over 34 frames, and then the overlay is off.
    EXPECT_TRUE(SceneFadeIn::instance->gameObject().activeSelf());
    driver.step(34);
    EXPECT_FALSE(SceneFadeIn::instance->gameObject().activeSelf());
}

TEST_F(BootFixture, ASecondVisitToTheBootMakesOnlyTheReceiverAndThePurchaseManagerAgain) {
    boot();
    ASSERT_TRUE(driver.stepUntil([this] { return inHall(); }, 1000));
    // Both pointers are kept for comparison only. The old receiver is replaced by the second boot
    // and must not be used through this one.
    const AudioController* audio = AudioController::instance;
    const AndroidManager* receiver = AndroidManager::instance;
    ASSERT_TRUE(engine.loadSceneNow(bootSceneName()));
    driver.step();
    EXPECT_EQ(AudioController::instance, audio);
    // The receiver is a new object, while the audio controller is still the first; the count below
    // shows that neither exists twice.
    EXPECT_NE(AndroidManager::instance, receiver);
    for (const char* name : {"SceneFadeIn", "AudioController", "AllSpawnPoolRoot", "DataManager", "AndroidManager"}) {
        EXPECT_EQ(persistentNamed(name), 1) << name;
    }
    EXPECT_NE(engine.activeScene().findRoot("IOSIAPMgr"), nullptr);
    ASSERT_TRUE(driver.stepUntil([this] { return inHall(); }, 1000));
}

TEST_F(BootFixture, TheBootCanStartInAnotherScene) {
    // Registered before the boot, which has to know the scene by the time it checks the requested
    // start.
    engine.registerScene("Scene_Test", [](SceneBuild& b) { b.step([] { GameObject::create("Test"); }); });
    boot("Scene_Test");
    ASSERT_TRUE(driver.stepUntil([this] { return engine.activeSceneName() == "Scene_Test"; }, 1000));
    EXPECT_NE(AudioController::instance, nullptr);
    EXPECT_FALSE(GameDate::firstStartGame);
}

TEST_F(BootFixture, AnUnknownStartSceneIsReportedAndTheHallLoads) {
    boot("Scene_Nowhere");
    // The report is there right after the boot, before a single frame has been stepped, and the
    // hall then loads as usual.
    EXPECT_TRUE(loggedContaining("Scene_Nowhere"));
    ASSERT_TRUE(driver.stepUntil([this] { return inHall(); }, 1000));
}

TEST_F(BootFixture, TheFreeTicketCountdownSeesTheStoredFlag) {
    // Stored before the boot so that the boot reads it. With free tickets already waiting, the
    // countdown must not begin.
    Prefs::SetInt("Vantrel_canGetFreeTickets", 1);
    boot();
    driver.step();
    EXPECT_TRUE(GameDate::canGetFreeTickets);
    EXPECT_FALSE(AudioController::instance->flagBeginDaoJiShi);
}

TEST_F(BootFixture, WithoutFreeTicketsTheCountdownStartsAtTenMinutes) {
    boot();
    driver.step();
    EXPECT_TRUE(AudioController::instance->flagBeginDaoJiShi);
    // Ten minutes are 600 s. The one frame stepped takes off about 0.017 s, which the tolerance of
    // 0.05 covers.
    EXPECT_NEAR(AudioController::instance->timeTotal, 600.0f, 0.05f);
}

TEST_F(BootFixture, OnAndroidTheReceiverKeepsTheHostsActivityAndHearsItsAnswers) {
    // Set before the boot because the receiver settles its activity while the boot scene is built;
    // the check below runs without a frame in between.
    Application::setPlatform(RuntimePlatform::Android);
    boot();
    EXPECT_EQ(AndroidManager::instance->currentActivity, &NativeHost::current());
    // The first start asked for the install referrer.
    EXPECT_EQ(host->calls(), std::vector<HostCall>{HostCall::android("internalGoogleGetInstallReferrer")});
    // One message the game knows and one it doesn't. The first must pass silently and the second
    // be logged by name, while the missing "has no receiver" shows that both found the
    // AndroidManager object.
    host->answer("didAdsCacheReadyState", "1");
    host->answer("notAHostMethod", "x");
    driver.step();
    EXPECT_FALSE(loggedContaining("didAdsCacheReadyState"));
    EXPECT_TRUE(loggedContaining("unknown host message notAHostMethod"));
    EXPECT_FALSE(loggedContaining("has no receiver"));
}

TEST_F(BootFixture, OffAndroidTheReceiverHasNoActivity) {
    boot();
    EXPECT_EQ(AndroidManager::instance->currentActivity, nullptr);
    // Even a first start asks for no install referrer away from Android.
    EXPECT_TRUE(host->calls().empty());
}

}  // namespace
}  // namespace vt::testing
