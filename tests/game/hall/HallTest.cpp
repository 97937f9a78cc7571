// The hall, driven headless the way a player drives it: the real boot, the real hall scene, touches
// where the UI kit draws the buttons.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RunReport.h"
#include "engine/core/Time.h"
#include "engine/host/NativeHost.h"
#include "engine/host/RecordingHost.h"
#include "engine/platform/HeadlessDriver.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Animation.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIHierarchy.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISlider.h"
#include "tests/game/FocusKeys.h"
#include "engine/ui/UISprite.h"
#include "game/foundation/AudioController.h"
#include "game/foundation/GameUtility.h"
#include "game/hall/ChooseLevelItem.h"
#include "game/hall/HallGameController.h"
#include "game/hall/MainSceneUIController.h"
#include "game/hall/RewardItem.h"
#include "game/lane/GameController.h"
#include "engine/render/Material.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/HallArt.h"
#include "game/scenes/LaneArt.h"
#include "tests/game/ProfileFixture.h"
#include "tests/game/ScreenShapes.h"

namespace vt::testing {
namespace {

using Hall = MainSceneUIController;

// Boots the real game into the hall on a profile the test prepares, with a recording host that
// stands in for an Android phone.
class HallTest : public ProfileFixture {
protected:
    // Platform, current window and run report are static and outlast a test, so they are set by
    // hand here. A shop tab left in currentScene would make the next hall open its shop. Booting
    // is left to the test, which may want to write a profile first.
    void SetUp() override {
        ProfileFixture::SetUp();
        Application::setPlatform(RuntimePlatform::Android);
        Hall::currentScene = GameWindowState::Null;
        RunReport::clear();
        // The raw pointer stays behind for reading the calls; ownership moves to the engine on the
        // next line, so the host must not be deleted here.
        host = new RecordingHost();
        NativeHost::install(engine, std::unique_ptr<NativeHost>(host));
    }
    void TearDown() override {
        // The opener belongs to Application, not to this test's engine, so it would otherwise
        // carry over into the next test.
        Application::setUrlOpener(nullptr);
        ProfileFixture::TearDown();
    }
    // `prepare` writes the stored profile (past its first start) before the boot reads it.
    void boot(const std::function<void()>& prepare = {}) {
        // An empty function is not the same as none: boot([] {}) still runs init here and so
        // starts from an initialised profile, while boot() leaves the first start to the game
        // itself.
        if (prepare) {
            GameDate::init();
            prepare();
        }
        registerGameScenes(engine, "");
        ASSERT_TRUE(engine.loadSceneNow(bootSceneName()));
        ASSERT_TRUE(reaches("Scene_Hall"));
        ASSERT_NE(Hall::instance, nullptr);
        driver.step(40);  // the fade has run out
    }
    // The limit is counted in frames, 60 to a second, so the default gives up after 600. Running
    // out returns false and fails nothing by itself; the caller has to check it.
    bool reaches(std::string_view scene, int seconds = 10) {
        return driver.stepUntil([&] { return engine.activeSceneName() == scene; }, 60 * seconds);
    }
    // Looks up the window first and then the name below it, because names such as BackBtn and
    // LevelBtn occur under several parents. Any object can serve as the window: find("Lvl_5",
    // "LevelBtn") gets the button of one level. Needs a booted hall, and gives null when either
    // step finds nothing.
    GameObject* find(std::string_view window, std::string_view name) {
        GameObject* w = GameUtility::FindDeepChild(&Hall::instance->gameObject(), window);
        return w ? GameUtility::FindDeepChild(w, name) : nullptr;
    }
    // Presses an object where it is drawn; fails the test when something else would take the press.
    void press(std::string_view window, std::string_view name) {
        GameObject* o = find(window, name);
        ASSERT_NE(o, nullptr) << name;
        ASSERT_TRUE(UI::isPressable(*o)) << name << " cannot be pressed";
        driver.tap(UI::screenPointOf(*o));
    }
    // A press and the click delay after it.
    void pressAndWait(std::string_view window, std::string_view name) {
        press(window, name);
        // A button acts 0.3 s after its press, so half a second leaves 0.2 s to spare.
        driver.stepSeconds(0.5);
    }
    // Tells whether the window and all its parents are active, not whether it can be seen. A name
    // that does not exist also gives false, so a misspelt one would satisfy an EXPECT_FALSE.
    bool shown(std::string_view window) {
        GameObject* w = GameUtility::FindDeepChild(&Hall::instance->gameObject(), window);
        return w && w->activeInHierarchy();
    }
    // The texts of the calls with this name, oldest first: back() is the latest state reported and
    // size() the number of calls. Calling back() needs at least one such call.
    std::vector<std::string> hostCalls(std::string_view name) const {
        std::vector<std::string> texts;
        for (const HostCall& c : host->calls()) {
            if (c.name == name) texts.push_back(c.text);
        }
        return texts;
    }
    // Counts from 0, as GameDate's arrays do: Lvl_0 is the tile that reads 1.
    ChooseLevelItem* levelItem(int index) {
        GameObject* o = find("GameWindow_LevelChoose", "Lvl_" + std::to_string(index));
        return o ? o->getComponent<ChooseLevelItem>() : nullptr;
    }
    // Counts from 1, unlike the level tiles: Reward_2 keeps its taken mark in
    // whetherGetLotteryReward[1].
    RewardItem* giftBox(int number) {
        GameObject* o = find("GameWindow_LevelChoose", "Reward_" + std::to_string(number));
        return o ? o->getComponent<RewardItem>() : nullptr;
    }

    // The driver holds a reference to the engine, so the engine has to be declared first; members
    // are destroyed in reverse order.
    Engine engine;
    HeadlessDriver driver{engine};
    RecordingHost* host = nullptr;  // owned by the engine
};

// On a tall phone the middle of the hall spreads over the height: no band of empty sky wider than
// a mode button's height is left between the top bar and the title board, or between the bottom row
// and the banner strip (at 720 x 1600 both bands were over 150 units), and the mode buttons grow;
// on the reference screen nothing moves.
TEST_F(HallTest, OnATallPhoneTheHallSpreadsOverTheWindowsHeight) {
    struct Case {
        int width, height;
        float mostBand;     // the widest empty band allowed, in UI units
        float classicHigh;  // the Classic button's face height
    };
    for (const Case c : {Case{480, 800, 60.0f, 84.0f}, Case{720, 1600, 100.0f, 84.0f * 1.15f}}) {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
        engine.setScreenSize(c.width, c.height);
        boot();
        driver.step(2);
        const UIRoot* root = ui_hierarchy::rootOf(*find("GameWindow_Hall", "SetBtn"));
        ASSERT_NE(root, nullptr);
        const float ppu = root->pixelsPerUnit();
        // Edges in UI units from the window's foot.
        const auto edge = [&](const char* window, const char* name, float side) {
            GameObject* o = find(window, name);
            const auto* w = o->getComponent<UISprite>();
            return UI::screenPointOf(*o).y / ppu + side * w->size().y * 0.5f;
        };
        const float barFoot = edge("GameWindow_Hall", "TicketsBack", -1.0f);
        const float boardTop = edge("GameWindow_Hall", "TitleBoard", 1.0f);
        const float rowFoot = edge("GameWindow_Hall", "ShopBtn", -1.0f);
        const float stripTop = edge("GameWindow_AdUnit", "Strip", 1.0f);
        EXPECT_LT(barFoot - boardTop, c.mostBand) << "above the title board";
        EXPECT_LT(rowFoot - stripTop, c.mostBand) << "below the bottom row";
        EXPECT_NEAR(find("GameWindow_Hall", "ClassicBtn")->getComponent<UISprite>()->size().y, c.classicHigh, 0.5f);
        // The title stays on its board.
        EXPECT_NEAR(UI::screenPointOf(*find("GameWindow_Hall", "Title")).y - UI::screenPointOf(*find("GameWindow_Hall", "TitleBoard")).y,
                    10.0f * ppu, 1.0f);
        TearDown();
        SetUp();
    }
}

// On a tall phone and a tablet the hall fills the window: every backdrop covers it (the shop's,
// the lottery's, the chooser's and the main window's picture once ended in bands of plain colour),
// the top bar keeps as far below the window's top as on the reference screen and stays pressable,
// and the banner strip lies along the window's foot across its width.
TEST_F(HallTest, OnATallPhoneAndATabletTheBackdropsCoverTheWindowAndTheBarsKeepToItsEdges) {
    for (const ScreenShape s : kScreenShapes) {
        SCOPED_TRACE(::testing::Message() << s.width << " x " << s.height);
        engine.setScreenSize(s.width, s.height);
        boot();
        GameObject* set = find("GameWindow_Hall", "SetBtn");
        ASSERT_NE(set, nullptr);
        const UIRoot* root = ui_hierarchy::rootOf(*set);
        ASSERT_NE(root, nullptr);
        const float ppu = root->pixelsPerUnit();
        const Vec2 screen{static_cast<float>(s.width), static_cast<float>(s.height)};
        // Every backdrop of every window, shown or not.
        int backdrops = 0;
        std::function<void(GameObject&)> walk = [&](GameObject& o) {
            if (o.name() == "Backdrop" || o.name() == "Background") {
                if (const auto* sprite = o.getComponent<UISprite>()) {
                    ++backdrops;
                    EXPECT_GE(sprite->size().x * ppu, screen.x - 1.0f) << o.parent()->name() << "/" << o.name();
                    EXPECT_GE(sprite->size().y * ppu, screen.y - 1.0f) << o.parent()->name() << "/" << o.name();
                }
            }
            for (std::size_t i = 0; i < o.childCount(); ++i) walk(*o.child(i));
        };
        walk(const_cast<UIRoot*>(root)->gameObject());
        EXPECT_GE(backdrops, 10);
        EXPECT_NEAR((screen.y - UI::screenPointOf(*set).y) / ppu, 400.0f - 358.0f, 1.0f);
        EXPECT_NEAR((screen.x - UI::screenPointOf(*set).x) / ppu, 240.0f - 194.0f, 1.0f) << "from the right side";
        EXPECT_NEAR(UI::screenPointOf(*find("GameWindow_Hall", "PlusBtn")).x / ppu, 240.0f - 42.0f, 1.0f) << "from the left";
        EXPECT_TRUE(UI::isPressable(*set));
        GameObject* strip = find("GameWindow_AdUnit", "Strip");
        ASSERT_NE(strip, nullptr);
        const auto* band = strip->getComponent<UISprite>();
        EXPECT_NEAR(UI::screenPointOf(*strip).y - band->size().y * 0.5f * ppu, 0.0f, 1.0f);
        EXPECT_GE(band->size().x * ppu, screen.x - 1.0f);
        TearDown();
        SetUp();
    }
}

// The hall has no round to pause: put in the background and back, it shows as it did and plays on.
TEST_F(HallTest, TheBackgroundLeavesTheHallAsItIs) {
    boot();
    std::vector<std::string> before;
    engine.forEachObject([&](GameObject& o) { if (o.activeInHierarchy()) before.push_back(o.name()); });
    engine.setApplicationPaused(true);
    driver.step(10);
    engine.setApplicationPaused(false);
    std::vector<std::string> after;
    engine.forEachObject([&](GameObject& o) { if (o.activeInHierarchy()) after.push_back(o.name()); });
    EXPECT_EQ(after, before);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    press("GameWindow_Hall", "ClassicBtn");
    EXPECT_TRUE(reaches("Scene_Game"));
}

TEST_F(HallTest, ClassicStartsTheClassicLaneWithTheEquippedBall) {
    // The skin is written to its key in the store and not to GameDate, so finding it on the lane's
    // ball shows that the boot read the profile.
    boot([] { Prefs::SetInt("Vantrel_ballTexture", 5); });
    GameController::ClassicMode = false;
    GameController::CrazyMode = true;
    press("GameWindow_Hall", "ClassicBtn");
    ASSERT_TRUE(reaches("Scene_Game"));
    EXPECT_TRUE(GameController::ClassicMode);
    EXPECT_FALSE(GameController::CrazyMode);
    EXPECT_EQ(LaneArt::ballMaterial()->mainTexture, HallArt::ballSkin(5));
    EXPECT_EQ(hostCalls("internalEscapseCanWork").back(), "False");
    const auto& report = RunReport::document()["windows"];
    // The loading window is the last one reported: entering the lane adds no hall window after it.
    EXPECT_EQ(report.back(), "GameWindow_Loading");
}

// The timed round's button on the Classic row: inside the window, clear of Classic and its press
// flash, and it starts a Speedball round on the lane the equipped scene skin plays on.
TEST_F(HallTest, TheSpeedballButtonOnTheClassicRowStartsTheTimedRoundOnTheSkinsLane) {
    struct Case {
        int sceneSkin;
        const char* scene;
    };
    for (const Case c : {Case{0, "Scene_Game"}, Case{7, "Scene_Game_Pro"}}) {
        SCOPED_TRACE(c.scene);
        boot([&] {
            Prefs::SetInt("Vantrel_sceneTexture", c.sceneSkin);
            Prefs::SetInt("Vantrel_sceneLock7", 0);
        });
        GameObject* speedball = find("GameWindow_Hall", "SpeedballBtn");
        GameObject* classic = find("GameWindow_Hall", "ClassicBtn");
        ASSERT_NE(speedball, nullptr);
        ASSERT_NE(classic, nullptr);
        const Rect sb = speedball->getComponent<UIBoxCollider>()->localRect();
        const float x = speedball->transform().localPosition().x;
        const float classicRight = classic->transform().localPosition().x + classic->getComponent<UIBoxCollider>()->localRect().width * 0.5f;
        const auto* flash = GameUtility::FindDeepChild(classic, "effect")->getComponent<UISprite>();
        const auto* ownFlash = GameUtility::FindDeepChild(speedball, "effect")->getComponent<UISprite>();
        EXPECT_NEAR(speedball->transform().localPosition().y, classic->transform().localPosition().y, 0.01f) << "on Classic's row";
        EXPECT_GT(x - sb.width * 0.5f, classicRight);
        EXPECT_GT(x - ownFlash->width() * 0.5f, classic->transform().localPosition().x + flash->width() * 0.5f)
            << "the two press flashes never overlap";
        EXPECT_LE(x + ownFlash->width() * 0.5f, 240.0f) << "inside the reference screen";
        EXPECT_TRUE(UI::isPressable(*classic));

        GameController::SpeedballMode = false;
        press("GameWindow_Hall", "SpeedballBtn");
        ASSERT_TRUE(reaches(c.scene));
        EXPECT_TRUE(GameController::ClassicMode);
        EXPECT_FALSE(GameController::CrazyMode);
        EXPECT_TRUE(GameController::SpeedballMode);
        GameController::SpeedballMode = false;
        TearDown();
        SetUp();
    }
}

TEST_F(HallTest, ASecondModePressWhileLoadingStartsNoSecondLoad) {
    boot();
    press("GameWindow_Hall", "ClassicBtn");
    driver.stepSeconds(0.4);
    ASSERT_TRUE(Hall::instance->sceneToload);
    // The loading window covers the hall; a second handler still runs (a key, a late press).
    Hall::instance->Hall_CrazyBtnClick();
    Hall::instance->LevelChoose_LevelItemClick(0);
    ASSERT_TRUE(reaches("Scene_Game"));
    EXPECT_EQ(std::count(engine.scenesEntered().begin(), engine.scenesEntered().end(), "Scene_Game"), 1);
    // Nothing under the loading display acts: the classic round that was asked for is the one played.
    EXPECT_FALSE(GameController::CrazyMode);
    EXPECT_TRUE(GameController::ClassicMode);
    EXPECT_EQ(std::count(RunReport::document()["windows"].begin(), RunReport::document()["windows"].end(),
                         "GameWindow_Loading"),
              1);
}

TEST_F(HallTest, TheChooserShowsLocksFinishMarksAndTheGiftsOfOpenLevels) {
    boot([] {
        for (int i = 0; i <= 4; ++i) {
            GameDate::saveCrazyModeLevelFinishLock(i);
            GameDate::unLockCrazyModeLevel(i + 1);
        }
        // Gift 1 (level 1) was taken before.
        GameDate::saveWhetherGetLotteryReward(0);
    });
    auto* crazyLabel = GameUtility::FindDeepChild<UILabel>(find("GameWindow_Hall", "CrazyBtn"), "levelPassed");
    ASSERT_NE(crazyLabel, nullptr);
    EXPECT_EQ(crazyLabel->text(), "5/255");

    pressAndWait("GameWindow_Hall", "CrazyBtn");
    ASSERT_TRUE(shown("GameWindow_LevelChoose"));
    EXPECT_EQ(Hall::currentScene, GameWindowState::LevelChoose);
    for (int i = 0; i < GameDate::crazyModeLevelCount; ++i) {
        ChooseLevelItem* item = levelItem(i);
        ASSERT_NE(item, nullptr) << i;
        const bool open = i <= 5;
        SCOPED_TRACE("level " + std::to_string(i + 1));
        EXPECT_EQ(item->_boxC->enabled(), open);
        EXPECT_EQ(item->_us->spriteName(), open ? "LevelChoose_LevelBtn_Normal" : "LevelChoose_LevelBtn_Disable");
        EXPECT_EQ(item->finishedMark->activeSelf(), i <= 4);
        EXPECT_EQ(item->currentLevel->text(), std::to_string(i + 1));
    }
    // The first rows are in view: the open ones take presses, the locked one does not.
    EXPECT_TRUE(UI::isPressable(*find("Lvl_5", "LevelBtn")));
    EXPECT_FALSE(UI::isPressable(*find("Lvl_6", "LevelBtn")));

    // Gift 1 (taken): the normal box, still, and no press. Gift 2 (level 4, open): shaking and
    // pressable. A gift of a locked level: the grey box, no press.
    RewardItem* taken = giftBox(1);
    RewardItem* open = giftBox(2);
    RewardItem* locked = giftBox(5);
    ASSERT_TRUE(taken && open && locked);
    EXPECT_EQ(taken->_self->spriteName(), "Main_Gift_Normal");
    EXPECT_FALSE(taken->_box->enabled());
    EXPECT_FALSE(taken->_animate->isPlaying());
    EXPECT_EQ(open->_self->spriteName(), "Main_Gift_Normal");
    EXPECT_TRUE(open->_animate->isPlaying("GiftShake"));
    EXPECT_GT(locked->levelIndex(), 5);
    EXPECT_EQ(locked->_self->spriteName(), "Main_Gift_Disable");
    EXPECT_FALSE(UI::isPressable(locked->gameObject()));

    // Collecting: its lottery tickets once, stored, whatever is pressed after.
    const int before = GameDate::totalLottery;
    const int reward = open->lotteryReward();
    ASSERT_GT(reward, 0);
    press("GameWindow_LevelChoose", "Reward_2");
    driver.step(3);
    EXPECT_EQ(GameDate::totalLottery, before + reward);
    EXPECT_EQ(Prefs::GetInt("Vantrel_totalLottery"), before + reward);
    EXPECT_TRUE(GameDate::whetherGetLotteryReward[1]);
    EXPECT_FALSE(UI::isPressable(open->gameObject()));
    open->GetReward();
    taken->GetReward();
    locked->GetReward();
    EXPECT_EQ(GameDate::totalLottery, before + reward);
    EXPECT_TRUE(find("GameWindow_LevelChoose", "RewardEffect")->activeSelf());

    // A level chosen in the chooser is played as a crazy level.
    driver.stepSeconds(0.3);  // the reward's press has let go
    press("Lvl_3", "LevelBtn");
    ASSERT_TRUE(reaches("Scene_Game"));
    EXPECT_TRUE(GameController::CrazyMode);
    EXPECT_EQ(GameDate::crazyModeLevel, 3);
}

TEST_F(HallTest, TheCrazyCounterKeepsItsTextUntilTheFirstLevelIsFinished) {
    // One level is finished, but it is entry 3 and not entry 0. A plain count would give 1/255;
    // the label is expected to stay at 0/255 as long as the first level is open.
    boot([] { GameDate::saveCrazyModeLevelFinishLock(3); });
    auto* crazyLabel = GameUtility::FindDeepChild<UILabel>(find("GameWindow_Hall", "CrazyBtn"), "levelPassed");
    EXPECT_EQ(crazyLabel->text(), "0/255");
}

TEST_F(HallTest, GiftRowsOpenAtTheirLevelWithinTheChooser) {
    struct Case {
        int levelToActive;
        int index;
        bool logged;
    };
    // The level counts from 1 and the index from 0, so 2 gives 1 and 255 gives 254. Values outside
    // are clamped: -3 gives 0 without a word, while 256 and above give 254 and log one error.
    for (const Case c : {Case{-3, 0, false}, Case{0, 0, false}, Case{1, 0, false}, Case{2, 1, false}, Case{255, 254, false},
                         Case{256, 254, true}, Case{9999, 254, true}}) {
        SCOPED_TRACE(c.levelToActive);
        // newErrors is a running count, so each case compares with its own starting value.
        const std::size_t before = newErrors();
        EXPECT_EQ(RewardItem::levelIndexFor(c.levelToActive), c.index);
        EXPECT_EQ(newErrors(), before + (c.logged ? 1 : 0));
    }
}

// The counter's step is fixed on the first frame of a count from the gap it has to close.
TEST_F(HallTest, TheTicketCounterStepsByTheGap) {
    boot([] { GameDate::saveToTalTickets(1000); });
    Hall& hall = *Hall::instance;
    // The counter starts at the stored total and does not count up from 0 on entering the hall.
    ASSERT_FLOAT_EQ(hall.preToTalTicketsCount, 1000.0f);
    struct Case {
        int gap;
        float step;
    };
    // The size of the gap picks the step and its sign only the direction. Up to 10 the step is a
    // fixed 0.2, up to 100 it is gap / 80, and above that gap / 100. The pairs 10 and 11, 100 and
    // 101 sit on either side of the two limits: 11 / 80 is 0.1375, 100 / 80 is 1.25 and 101 / 100
    // is 1.01.
    for (const Case c : {Case{100, 1.25f}, Case{10, 0.2f}, Case{11, 11.0f / 80.0f}, Case{101, 1.01f}, Case{400, 4.0f},
                         Case{-100, 1.25f}, Case{-5, 0.2f}}) {
        SCOPED_TRACE(c.gap);
        const float start = hall.preToTalTicketsCount;
        // Each case builds on the total the one before ended at, which is why a count must have
        // finished before the next begins.
        GameDate::saveToTalTickets(GameDate::totalTickets + c.gap);
        driver.step();
        EXPECT_NEAR(std::abs(hall.preToTalTicketsCount - start), c.step, 1e-4f);
        driver.step();
        // The second frame must add the same step again. For a gap of 100 that is 2.5 in all; a
        // step worked out anew from the 98.75 left would be about 1.23 and fall short.
        EXPECT_NEAR(std::abs(hall.preToTalTicketsCount - start), 2.0f * c.step, 1e-4f);
        // The label cuts off the fraction: 1002.5 on the way from 1000 to 1100 reads 1002.
        EXPECT_EQ(hall.Hall_TotalTickets->text(), std::to_string(static_cast<int>(hall.preToTalTicketsCount)));
        // A count takes about 100 frames at most, since a gap of 400 closes at 4 a frame and one
        // of 100 at 1.25 in 80. The limit of 2000 is there only to end a counter that never
        // arrives.
        ASSERT_TRUE(driver.stepUntil([&] { return !hall.flagTicketCountToUp && !hall.flagTicketCountToDown; }, 2000));
        // Repeated float steps need not add up to the exact total, so the end of a count has to
        // land on it.
        EXPECT_FLOAT_EQ(hall.preToTalTicketsCount, static_cast<float>(GameDate::totalTickets));
        EXPECT_EQ(hall.Hall_TotalTickets->text(), std::to_string(GameDate::totalTickets));
    }
    EXPECT_EQ(Hall::ticketCountStepFor(100.0f), 1.25f);
}

TEST_F(HallTest, TheGiftPaysAHundredTicketsHalfASecondAfterItsPress) {
    boot([] { GameDate::saveCanGetFreeTickets(true); });
    Hall& hall = *Hall::instance;
    EXPECT_EQ(hall.Gift_Box->spriteName(), "Main_Gift_Normal");
    EXPECT_TRUE(hall.Gift_BoxAnmatin->isPlaying("GiftShake"));
    press("GameWindow_Hall", "GiftBtn");
    // Still before the payment, yet the box is already grey and closed to touches, so a second
    // press cannot collect the same gift.
    driver.stepSeconds(0.4);
    EXPECT_EQ(GameDate::totalTickets, 0);
    EXPECT_FALSE(UI::isPressable(*find("GameWindow_Hall", "GiftBtn")));
    EXPECT_EQ(hall.Gift_Box->spriteName(), "Main_Gift_Disable");
    // Waits at most 30 more frames, half a second. Together with the check above, the payment must
    // fall between 0.4 s and 0.9 s after the press.
    ASSERT_TRUE(driver.stepUntil([] { return GameDate::totalTickets > 0; }, 30));
    EXPECT_EQ(GameDate::totalTickets, 100);
    EXPECT_FALSE(GameDate::canGetFreeTickets);
    EXPECT_EQ(Prefs::GetInt("Vantrel_canGetFreeTickets"), 0);
    ASSERT_NE(AudioController::instance, nullptr);
    EXPECT_TRUE(AudioController::instance->flagBeginDaoJiShi);
    // The wait for the next gift is ten minutes; the tolerance covers the few frames that may have
    // run since it began.
    EXPECT_NEAR(AudioController::instance->timeTotal, 600.0f, 0.1f);
    // A gap of 100 is not above 100: 1.25 a frame.
    driver.step();
    EXPECT_NEAR(hall.preToTalTicketsCount, 1.25f, 1e-4f);
    driver.step();
    // A few frames in, the time left is just under 600 s, and cutting off the fraction gives 9:59.
    EXPECT_EQ(hall.Gift_DaojiShi->text(), "00:09:59");
}

TEST_F(HallTest, TheGiftTimerReadsHoursMinutesAndSeconds) {
    struct Case {
        float seconds;
        const char* text;
    };
    // Fractions are cut, not rounded: 599.5 is read as 599, nine minutes and 59 seconds. Negative
    // time, which a timer can reach on its last frame, reads as zero.
    for (const Case c : {Case{600.0f, "00:10:00"}, Case{599.5f, "00:09:59"}, Case{59.0f, "00:00:59"}, Case{61.0f, "00:01:01"},
                         Case{0.0f, "00:00:00"}, Case{-3.0f, "00:00:00"}}) {
        EXPECT_EQ(Hall::giftTimeText(c.seconds), c.text) << c.seconds;
    }
}

TEST_F(HallTest, TheHelixGuardOnlySaysEveryLevelIsDone) {
    boot([] {
        GameDate::saveHelixModeCurrentLevel(100);
        GameDate::saveHelixModeLevelFinishLock(100);
    });
    // Counted after the boot, whose own host calls are thereby left out of the comparison below.
    const std::size_t callsBefore = host->calls().size();
    press("GameWindow_Hall", "HelixModeBtn");
    // Well past the time at which a press acts, so a load or effect that comes late would show up
    // too.
    driver.stepSeconds(1.0);
    EXPECT_EQ(hostCalls("internalShowDialoge"), std::vector<std::string>{"You have completed all levels!"});
    // Nothing else: no back-key report, no effect, no load.
    EXPECT_EQ(host->calls().size(), callsBefore + 1);
    EXPECT_FALSE(Hall::instance->sceneToload);
    EXPECT_FALSE(find("HelixModeBtn", "effect")->activeSelf());
}

TEST_F(HallTest, ModesWhoseScenesAreMissingSayItOnceAndTheHallStays) {
    boot();
    // A build made without bridge and helix mode.
    engine.unregisterScene("Scene_RollerMode");
    engine.unregisterScene("Scene_Helix");
    for (const auto& [button, scene] : {std::pair{"BridgeModeBtn", "Scene_RollerMode"}, std::pair{"HelixModeBtn", "Scene_Helix"}}) {
        SCOPED_TRACE(button);
        const std::size_t before = newErrors();
        pressAndWait("GameWindow_Hall", button);
        EXPECT_EQ(newErrors(), before + 1);
        EXPECT_NE(lastError().find(scene), std::string::npos) << lastError();
        EXPECT_FALSE(Hall::instance->sceneToload);
        EXPECT_TRUE(Hall::instance->sceneLoadOnce);
        EXPECT_EQ(hostCalls("internalEscapseCanWork").back(), "True");
    }
    // The hall still starts a mode that is there.
    press("GameWindow_Hall", "ClassicBtn");
    EXPECT_TRUE(reaches("Scene_Game"));
}

TEST_F(HallTest, BridgeAndHelixLoadTheirScenesWithTheEquippedBall) {
    for (const auto& [button, scene] : {std::pair{"BridgeModeBtn", "Scene_RollerMode"}, std::pair{"HelixModeBtn", "Scene_Helix"}}) {
        SCOPED_TRACE(button);
        // Registered again for each mode, because every pass boots the game from the start; the
        // second pass leaves from the mode scene that the first one entered.
        registerGameScenes(engine, "");
        if (!engine.hasScene(scene)) continue;
        GameDate::ballTexture = 9;
        // Skin 7 sends the classic mode to the Pro lane when that scene exists, so it would expose
        // a mode that wrongly follows the lane's choice.
        GameDate::sceneTexture = 7;  // the scene skin is the lanes' alone
        ASSERT_TRUE(engine.loadSceneNow(bootSceneName()));
        ASSERT_TRUE(reaches("Scene_Hall"));
        driver.step(40);
        // Set a second time because the boot may have loaded the stored values over the ones
        // above.
        GameDate::ballTexture = 9;
        GameDate::sceneTexture = 7;
        press("GameWindow_Hall", button);
        ASSERT_TRUE(reaches(scene));
        EXPECT_EQ(LaneArt::ballMaterial()->mainTexture, HallArt::ballSkin(9));
    }
}

TEST_F(HallTest, SceneSkinSevenPlaysOnTheProLaneOnceItExists) {
    boot([] { GameDate::saveSceneTexture(7); });
    bool proBuilt = false;
    engine.registerScene("Scene_Game_Pro", [&proBuilt](SceneBuild& b) { b.step([&proBuilt] { proBuilt = true; }); });
    press("GameWindow_Hall", "ClassicBtn");
    EXPECT_TRUE(reaches("Scene_Game_Pro"));
    EXPECT_TRUE(proBuilt);
}

TEST_F(HallTest, SceneSkinSevenPlaysOnTheLaneWhileTheProLaneIsMissing) {
    boot([] { GameDate::saveSceneTexture(7); });
    engine.unregisterScene("Scene_Game_Pro");  // a build without the Pro lane
    press("GameWindow_Hall", "ClassicBtn");
    // Without the Pro scene the same skin has to fall back to the ordinary lane instead of failing
    // to load.
    EXPECT_TRUE(reaches("Scene_Game"));
}

TEST_F(HallTest, AShopExitOfAModeOpensTheStoredShopTabWithNoTouch) {
    for (const GameWindowState tab : {GameWindowState::ShopBuyBall, GameWindowState::ShopBuyScene}) {
        SCOPED_TRACE(static_cast<int>(tab));
        // A mode leaves the wanted tab in this static before the hall loads, so it has to be set
        // before the boot and not after.
        Hall::currentScene = tab;
        int opened = 0;
        registerGameScenes(engine, "");
        ASSERT_TRUE(engine.loadSceneNow(bootSceneName()));
        ASSERT_TRUE(reaches("Scene_Hall"));
        // The shop hooks in as the hall is made; it opens after the press delay.
        Hall::instance->openShop = [&opened] { ++opened; };
        driver.stepSeconds(0.5);
        EXPECT_EQ(opened, 1);
        // The shop's "False", then the hall's start-up "True".
        const auto backKey = hostCalls("internalEscapseCanWork");
        // The index below reaches two entries back, so there must be at least two.
        ASSERT_GE(backKey.size(), 2u);
        EXPECT_EQ(backKey[backKey.size() - 2], "False");
        EXPECT_EQ(backKey.back(), "True");
    }
}

// Keys alone open the settings window and set its sliders, stored as a drag stores them.
TEST_F(HallTest, TheSettingsSlidersAreSetWithTheArrowKeys) {
    boot([] {});
    ASSERT_TRUE(vt::testing::focusOnto(driver, "SetBtn"));
    vt::testing::tapKey(driver, Key::Enter);
    driver.stepSeconds(0.5);
    ASSERT_TRUE(shown("GameWindow_Set"));
    vt::testing::expectArrowsStepSliders(driver, *GameUtility::FindDeepChild(&Hall::instance->gameObject(), "GameWindow_Set"),
                                         {{"SoundScorllBar", "Vantrel_soundValue"}, {"MusicScorllBar", "Vantrel_musicValue"}});
    vt::testing::expectFocusStaysIn(driver, *GameUtility::FindDeepChild(&Hall::instance->gameObject(), "GameWindow_Set"));
}

TEST_F(HallTest, SettingsWriteThroughAndSurviveARestart) {
    // The process id in the name keeps test runs that happen side by side out of each other's
    // store.
    const auto dir = std::filesystem::temp_directory_path() / ("vantrel-hall-settings-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    // Opened before the boot, so that the profile is set up in this directory and the settings
    // changed below are written there.
    ASSERT_TRUE(Prefs::open(dir));
    boot([] {});
    pressAndWait("GameWindow_Hall", "SetBtn");
    ASSERT_TRUE(shown("GameWindow_Set"));
    EXPECT_EQ(Hall::currentScene, GameWindowState::Set);
    Hall& hall = *Hall::instance;
    EXPECT_FLOAT_EQ(hall.Set_SoundSlider->value(), 0.5f);
    EXPECT_EQ(hall.Set_GravityBtnSprite->spriteName(), "Pause_OffBtn");

    press("GameWindow_Set", "GravityBtn");
    driver.step(3);
    // Starts from the opposite state to gravity: vibration is on by default, so the two presses
    // cover switching on as well as off.
    press("GameWindow_Set", "VibrateBtn");
    driver.step(3);
    EXPECT_EQ(hall.Set_GravityBtnSprite->spriteName(), "Pause_OnBtn");
    EXPECT_EQ(hall.Set_VibrateBtnSprite->spriteName(), "Pause_OffBtn");
    // Sliders: the bar pressed near its ends.
    auto pressBar = [&](const char* name, float fraction) {
        GameObject* bar = find("GameWindow_Set", name);
        auto* slider = bar->getComponent<UISlider>();
        const Rect r = slider->barRect();
        // The point is given in the bar's own space, at a share of its width and half its height.
        // It then goes to world space, into the UI root's space and from there to the screen,
        // because the driver taps screen points.
        const Vec3 world = bar->transform().transformPoint(Vec3{r.x + r.width * fraction, r.y + r.height * 0.5f, 0.0f});
        const auto* root = bar->getComponentInParent<UIRoot>();
        const Vec3 ui = root->transform().inverseTransformPoint(world);
        driver.tap(root->uiToScreen(Vec2{ui.x, ui.y}));
        driver.step(2);
    };
    pressBar("SoundScorllBar", 0.2f);
    pressBar("MusicScorllBar", 0.9f);
    // A tap lands on a whole spot near the wanted share, hence the tolerance; the values actually
    // set are kept below and must come back equal after the restart.
    EXPECT_NEAR(GameDate::soundValue, 0.2f, 0.02f);
    EXPECT_NEAR(GameDate::musicValue, 0.9f, 0.02f);
    const float sound = GameDate::soundValue, music = GameDate::musicValue;

    pressAndWait("GameWindow_Set", "BackBtn");
    EXPECT_FALSE(shown("GameWindow_Set"));
    EXPECT_EQ(Hall::currentScene, GameWindowState::Hall);
    EXPECT_EQ(hostCalls("internalEscapseCanWork").back(), "True");

    // A restart reads the same settings back from the store.
    Prefs::close();
    // Clears the memory while the store is closed. Whatever the checks below find must come from
    // the directory opened next.
    GameDate::resetToDefaults();
    ASSERT_TRUE(Prefs::open(dir));
    GameDate::init();
    EXPECT_TRUE(GameDate::isGravityOn);
    EXPECT_FALSE(GameDate::isVibrationOn);
    EXPECT_FLOAT_EQ(GameDate::soundValue, sound);
    EXPECT_FLOAT_EQ(GameDate::musicValue, music);
    Prefs::close();
    // Deleted only after closing, so the store no longer uses the directory.
    std::filesystem::remove_all(dir);
}

TEST_F(HallTest, TheSettingsHandButtonsToTheHostAndTheBackKeyCloses) {
    boot();
    pressAndWait("GameWindow_Hall", "SetBtn");
    // Waits for the press to act, because until then no other button takes a press and the next
    // one would fail.
    pressAndWait("GameWindow_Set", "RankBtn");
    press("GameWindow_Set", "GDPRBtn");
    driver.step(3);
    EXPECT_EQ(hostCalls("internalPopLeaderBoard").size(), 1u);
    EXPECT_EQ(hostCalls("internalShowGDPRForm").size(), 1u);
    // The key is held for one frame and then released, as one short press; the half second lets
    // the window close.
    driver.key(Key::Escape, true);
    driver.step();
    driver.key(Key::Escape, false);
    driver.stepSeconds(0.5);
    EXPECT_FALSE(shown("GameWindow_Set"));
    EXPECT_EQ(Hall::currentScene, GameWindowState::Hall);
}

TEST_F(HallTest, TheTwoPagesOpenThroughTheReplaceableOpener) {
    // The opener the environment names is started with the address as its only argument: a script
    // that writes down what it was given.
    const auto dir = std::filesystem::temp_directory_path() / ("vantrel-hall-pages-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto script = dir / "opener.sh";
    const auto log = dir / "opened.txt";
    {
        std::ofstream out(script);
        // Writes the number of arguments and the first one, as in 1:address, so an opener given
        // more than the address would show a different number. It appends, because two openers
        // write to the same file.
        out << "#!/bin/sh\nprintf '%s\\n' \"$#:$1\" >> '" << log.string() << "'\n";
    }
    // A new file has no execute permission, and the game has to start it as a program.
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    ::setenv(Application::kPageOpenerVariable, script.c_str(), 1);
    boot();
    pressAndWait("GameWindow_Hall", "SetBtn");
    press("GameWindow_Set", "ViewPrivacyBtn");
    driver.step(3);
    press("GameWindow_Set", "ViewUsBtn");
    driver.step(3);
    ::unsetenv(Application::kPageOpenerVariable);
    // The report lists the pages in the order of the presses, unlike the log, whose order depends
    // on which script ends first.
    EXPECT_EQ(RunReport::document()["pages_opened"],
              (nlohmann::json{"https://vantrel.example/privacy", "https://vantrel.example/"}));
    // The openers run on their own: wait for both to end (the game only reaps them when it can).
    int status = 0;
    // Reaps any child that ends and stops with -1 once none is left, also when the game has
    // already reaped some. Reading the log earlier could miss a line.
    while (::waitpid(-1, &status, 0) > 0) {
    }
    std::ifstream in(log);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The two openers ran side by side: each wrote its one argument, in whichever order.
    std::vector<std::string> lines;
    // Takes only text that ends in a line break, so a half-written last line would be missing from
    // the result instead of being compared.
    for (std::size_t at = 0, end = 0; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
        lines.push_back(text.substr(at, end - at));
    }
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (std::vector<std::string>{"1:https://vantrel.example/", "1:https://vantrel.example/privacy"})) << text;
    std::filesystem::remove_all(dir);
}

TEST_F(HallTest, RatingPaysTwoThousandTicketsOncePerInstallationAtConfirm) {
    boot();
    // The second visit is the point of the loop: the store page opens again, but the total stays
    // at 2000.
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        pressAndWait("GameWindow_Hall", "RateBtn");
        ASSERT_TRUE(shown("GameWindow_RateDialoge"));
        EXPECT_TRUE(shown("GameWindow_Black"));
        EXPECT_EQ(Hall::currentScene, GameWindowState::RateDialoge);
        EXPECT_TRUE(find("GameWindow_RateDialoge", "E")->activeSelf());
        EXPECT_FALSE(find("GameWindow_RateDialoge", "C")->activeSelf());
        press("GameWindow_RateDialoge", "ConfirmBtn");
        // Just past the 0.3 s at which a button acts, so a payment that waited for the store page
        // to return would be too late.
        driver.stepSeconds(0.35);
        // Paid with its mark at once, not seconds later.
        EXPECT_EQ(GameDate::totalTickets, 2000);
        EXPECT_EQ(Prefs::GetInt("Vantrel_totalTickets"), 2000);
        // The mark is stored together with the tickets. Without it a restart between the two could
        // pay the same rating twice.
        EXPECT_EQ(Prefs::GetInt("Vantrel_rateAppAddGold"), 1);
        EXPECT_FALSE(shown("GameWindow_RateDialoge"));
        EXPECT_EQ(Hall::currentScene, GameWindowState::Hall);
        EXPECT_EQ(hostCalls("internalShowApp").size(), static_cast<std::size_t>(visit + 1));
        // Lets whatever follows the confirm run out before the rate button is pressed again.
        driver.stepSeconds(1.0);
    }
    // Cancel only closes.
    pressAndWait("GameWindow_Hall", "RateBtn");
    pressAndWait("GameWindow_RateDialoge", "CancelBtn");
    EXPECT_FALSE(shown("GameWindow_RateDialoge"));
    EXPECT_EQ(hostCalls("internalShowApp").size(), 2u);
}

TEST_F(HallTest, AQuickSecondAdvertRequestIsIgnoredWhileTheNoticeShows) {
    boot();
    Hall& hall = *Hall::instance;
    EXPECT_TRUE(hall.ShowAdWarningFor({.kind = AdvertKind::Lottery}));
    driver.stepSeconds(0.5);
    // A second tap of another button: nothing changes, no second video.
    EXPECT_FALSE(hall.ShowAdWarningFor({.kind = AdvertKind::BallSkin, .item = 2}));
    hall.ShowAdWarning(1);
    driver.stepSeconds(1.0);
    EXPECT_EQ(hostCalls("internalShowVedioAds").size(), 1u);
    ASSERT_EQ(AdvertRequests::all().size(), 1u);
    EXPECT_EQ(AdvertRequests::all()[0].kind, AdvertKind::Lottery);
    EXPECT_FALSE(shown("GameWindow_Ad"));
    // Once the notice is gone a new request waits for the host's answer to the video asked for ...
    EXPECT_FALSE(hall.ShowAdWarningFor({.kind = AdvertKind::BallSkin, .item = 2}));
    // ... and goes through once it has come (here: the video closed before its end), while the
    // first still waits a while for its reward.
    host->answer("didVedioAdsClosed", "1");
    driver.step(2);
    EXPECT_TRUE(hall.ShowAdWarningFor({.kind = AdvertKind::BallSkin, .item = 2}));
    driver.stepSeconds(1.2);
    EXPECT_EQ(hostCalls("internalShowVedioAds").size(), 2u);
    EXPECT_EQ(AdvertRequests::find(1)->state, AdvertRequest::State::Closed) << "its reward may still come";
    EXPECT_TRUE(AdvertRequests::isOpen(AdvertKind::BallSkin));
}

TEST_F(HallTest, SnowTurnsOffAndOnAndIsStored) {
    boot();
    EXPECT_TRUE(shown("GameWindow_Snow"));
    // Asks for the key and not its value, because a value of 0 could also be a stored one.
    EXPECT_FALSE(Prefs::HasKey("Vantrel_snowEffect")) << "nothing stored by just looking";
    press("GameWindow_Hall", "SnowEffectOn");
    driver.step(3);
    EXPECT_FALSE(shown("GameWindow_Snow"));
    EXPECT_FALSE(GameDate::isSnowEffectOn);
    // The store says the opposite of isSnowEffectOn: 1 means off and 0 means on. A reader that
    // takes the number as it is would turn the snow around.
    EXPECT_EQ(Prefs::GetInt("Vantrel_snowEffect"), 1);  // stored inverted
    // The two buttons take turns: the pressed one goes, and its counterpart has to be there for
    // the next press.
    EXPECT_FALSE(find("GameWindow_Hall", "SnowEffectOn")->activeSelf());
    press("GameWindow_Hall", "SnowEffectOff");
    driver.step(3);
    EXPECT_TRUE(shown("GameWindow_Snow"));
    EXPECT_TRUE(GameDate::isSnowEffectOn);
    EXPECT_EQ(Prefs::GetInt("Vantrel_snowEffect"), 0);
}

TEST_F(HallTest, TheMainWindowSpeaksTheInfoTablesCaptions) {
    boot();
    Hall& hall = *Hall::instance;
    struct Case {
        int button;
        const char* first;
        const char* second;
    };
    for (const Case c : {Case{Hall::Classic, "CLASSIC", "MODE"}, Case{Hall::Crazy, "CRAZY", "MODE"},
                         Case{Hall::Bridge, "BRIDGE", "CHALLENGE"}, Case{Hall::Helix, "HELIX", "CHALLENGE"},
                         Case{Hall::MoreGames, "MORE", "GAMES"}, Case{Hall::Rate, "RATE", "US"}}) {
        // Each button has four labels. The English pair is in 2 and 3, while 0 and 1 must stay
        // empty or two captions would be drawn together.
        const auto& labels = hall.Hall_Captions[static_cast<std::size_t>(c.button)];
        EXPECT_EQ(labels[2]->text(), c.first);
        EXPECT_EQ(labels[3]->text(), c.second);
        EXPECT_EQ(labels[0]->text(), "");
        EXPECT_EQ(labels[1]->text(), "");
    }
    EXPECT_EQ(hall.Gift_free_e->text(), "FREE GIFT");
}

TEST_F(HallTest, ChooserAndBackReportTheirWindowsAndTheBackKey) {
    boot();
    pressAndWait("GameWindow_Hall", "CrazyBtn");
    // The host is told False while a window is open and True back in the hall, so each way out of
    // a window has to report again.
    EXPECT_EQ(hostCalls("internalEscapseCanWork").back(), "False");
    pressAndWait("GameWindow_LevelChoose", "BackBtn");
    EXPECT_FALSE(shown("GameWindow_LevelChoose"));
    EXPECT_EQ(hostCalls("internalEscapseCanWork").back(), "True");
    EXPECT_EQ(RunReport::document()["windows"],
              (nlohmann::json{"GameWindow_Hall", "GameWindow_LevelChoose", "GameWindow_Hall"}));
}

}  // namespace
}  // namespace vt::testing

namespace vt::testing {
namespace {

TEST_F(HallTest, TheChooserScrollsToItsLastLevelAndBack) {
    boot();
    pressAndWait("GameWindow_Hall", "CrazyBtn");
    driver.stepSeconds(0.5);
    GameObject* frame = find("GameWindow_LevelChoose", "GridFrame");
    GameObject* last = find("GameWindow_LevelChoose", "Lvl_254");
    GameObject* firstTile = find("Lvl_0", "LevelBtn");
    ASSERT_TRUE(frame && last && firstTile);
    // Only the object's own position is tested against the clipping panel, so a tile cut by the
    // edge counts as visible while its position is inside.
    auto inView = [](GameObject* o) {
        const auto* panel = o->getComponentInParent<UIPanel>();
        return panel && panel->isVisible(o->transform().position());
    };
    EXPECT_FALSE(inView(last));
    const Vec2 centre = UI::screenPointOf(*frame);
    int strokes = 0;
    // The stroke limit ends the loop when the list does not move; the check after it then fails
    // with the number of strokes.
    for (; strokes < 60 && !inView(last); ++strokes) {
        driver.swipe(centre - Vec2{0.0f, 250.0f}, centre + Vec2{0.0f, 250.0f}, 10);
        // Lets the list glide on after each stroke before its position is read.
        driver.step(20);
    }
    EXPECT_TRUE(inView(last)) << strokes << " strokes";
    EXPECT_FALSE(inView(firstTile));
    // Past the end the list springs back: the last row stays in the window.
    driver.swipe(centre - Vec2{0.0f, 250.0f}, centre + Vec2{0.0f, 250.0f}, 10);
    // Time for the overshoot to spring back. Checking at once would catch the list while it is
    // still pulled past its end.
    driver.stepSeconds(2.0);
    EXPECT_TRUE(inView(last));
    for (int s = 0; s < 60 && !inView(firstTile); ++s) {
        // The same stroke with its ends swapped, which brings the list back to the first row.
        driver.swipe(centre + Vec2{0.0f, 250.0f}, centre - Vec2{0.0f, 250.0f}, 10);
        driver.step(20);
    }
    driver.stepSeconds(2.0);
    EXPECT_TRUE(inView(firstTile));
    EXPECT_TRUE(UI::isPressable(*firstTile));
}

}  // namespace
}  // namespace vt::testing

namespace vt::testing {
namespace {

TEST_F(HallTest, TheBallPackageStandsTurnSlowlyAndShowOneAtATime) {
    boot();
    HallGameController* display = HallGameController::instance;
    ASSERT_NE(display, nullptr);
    ASSERT_TRUE(display->Cam_Ball && display->BallContainer_Package_1 && display->BallContainer_Package_2);
    // The camera for the balls stays off until a package is shown.
    EXPECT_FALSE(display->Cam_Ball->activeSelf());
    EXPECT_EQ(display->BallContainer_Package_1->childCount(), 6u);
    display->EnableBallPackage1();
    EXPECT_TRUE(display->Cam_Ball->activeSelf());
    EXPECT_TRUE(display->BallContainer_Package_1->activeSelf());
    EXPECT_FALSE(display->BallContainer_Package_2->activeSelf());
    // Called without disabling package 1 first: showing one stand has to hide the other by itself.
    display->EnableBallPackage2();
    EXPECT_FALSE(display->BallContainer_Package_1->activeSelf());
    EXPECT_TRUE(display->BallContainer_Package_2->activeSelf());
    // Three degrees a second about the world's up axis.
    const Quat before = display->BallContainer_Package_2->transform().rotation();
    driver.stepSeconds(10.0);
    const Quat after = display->BallContainer_Package_2->transform().rotation();
    // The rotation from before to after, as a single angle. Ten seconds at three degrees each give
    // 30; the half degree allows for the step size.
    const float turned = glm::degrees(glm::angle(after * glm::inverse(before)));
    EXPECT_NEAR(turned, 30.0f, 0.5f);
    display->DisableBllPackage2();
    EXPECT_FALSE(display->Cam_Ball->activeSelf());
    EXPECT_FALSE(display->BallContainer_Package_2->activeSelf());
}

// Whichever way the stand has turned, every ball of a package stays inside the package window's
// card, on the reference screen, a tall phone and a tablet (the nearest ball once stood across the
// card's side, and on a tall phone well past it).
TEST_F(HallTest, TheBallPackagesBallsStayInsideTheirCardOnEveryScreenShape) {
    for (const ScreenShape s : kScreenShapes) {
        SCOPED_TRACE(::testing::Message() << s.width << " x " << s.height);
        engine.setScreenSize(s.width, s.height);
        boot();
        HallGameController* display = HallGameController::instance;
        ASSERT_NE(display, nullptr);
        display->EnableBallPackage1();
        driver.step();
        const auto* camera = display->Cam_Ball->getComponent<Camera>();
        ASSERT_NE(camera, nullptr);
        GameObject* frame = find("GameWindow_BallPackage", "Frame");
        ASSERT_NE(frame, nullptr);
        const UIRoot* root = ui_hierarchy::rootOf(*frame);
        const float ppu = root->pixelsPerUnit();
        const float halfWidth = frame->getComponent<UISprite>()->size().x * 0.5f * ppu;
        const float centre = UI::screenPointOf(*frame).x;
        // The ball's radius, from its mesh's bounds.
        GameObject* stand = display->BallContainer_Package_1;
        const Vec3 right = camera->transform().transformDirection(Vec3{1.0f, 0.0f, 0.0f});
        for (int step = 0; step < 36; ++step) {
            stand->transform().setRotation(math::angleAxis(static_cast<float>(step) * 10.0f, Vec3{0.0f, 1.0f, 0.0f}));
            for (std::size_t i = 0; i < stand->childCount(); ++i) {
                const Vec3 at = stand->child(i)->transform().position();
                for (const float side : {-1.0f, 1.0f}) {
                    const float x = camera->worldToScreenPoint(at + right * (0.42f * side)).x;
                    EXPECT_GT(x, centre - halfWidth + 8.0f) << "turn " << step * 10 << ", ball " << i;
                    EXPECT_LT(x, centre + halfWidth - 8.0f) << "turn " << step * 10 << ", ball " << i;
                }
            }
        }
        TearDown();
        SetUp();
    }
}

// The package window's buttons stand on its card, clear of its border (Watch Videos once stood
// across the card's lower edge).
TEST_F(HallTest, ThePackageWindowsButtonsStandInsideItsCard) {
    boot();
    GameObject* frame = find("GameWindow_BallPackage", "Frame");
    ASSERT_NE(frame, nullptr);
    auto edges = [](const GameObject& o) {
        const auto* sprite = o.getComponent<UISprite>();
        const Vec3 at = o.transform().localPosition();
        const Vec2 half = sprite ? sprite->size() * 0.5f : Vec2{0.0f};
        return Rect{at.x - half.x, at.y - half.y, half.x * 2.0f, half.y * 2.0f};
    };
    const Rect card = edges(*frame);
    for (const char* name : {"BuyBtn", "WatchAdsBtn", "BackBtn"}) {
        GameObject* b = find("GameWindow_BallPackage", name);
        ASSERT_NE(b, nullptr) << name;
        ASSERT_EQ(b->parent(), frame->parent()) << name;
        const Rect r = edges(*b);
        EXPECT_GE(r.y, card.y + 8.0f) << name;
        EXPECT_LE(r.y + r.height, card.y + card.height - 8.0f) << name;
        EXPECT_GE(r.x, card.x + 8.0f) << name;
        EXPECT_LE(r.x + r.width, card.x + card.width - 8.0f) << name;
    }
}

TEST_F(HallTest, TheBackKeyClosesTheChooserAndTheRateDialog) {
    boot();
    // One press of the back key, with time for the window to close before the next button is
    // tried.
    auto back = [this] {
        driver.key(Key::Escape, true);
        driver.step();
        driver.key(Key::Escape, false);
        driver.stepSeconds(0.5);
    };
    pressAndWait("GameWindow_Hall", "CrazyBtn");
    back();
    EXPECT_FALSE(shown("GameWindow_LevelChoose"));
    pressAndWait("GameWindow_Hall", "RateBtn");
    back();
    EXPECT_FALSE(shown("GameWindow_RateDialoge"));
    EXPECT_EQ(Hall::currentScene, GameWindowState::Hall);
    // Leaving the dialog this way has to act like Cancel and not like Confirm, which would have
    // paid 2000.
    EXPECT_EQ(GameDate::totalTickets, 0) << "the back key is no rating";
}

}  // namespace
}  // namespace vt::testing

namespace vt::testing {
namespace {

// Between a press's effect (0.2 s) and its action (0.3 s) no other button takes a press, so two
// quick taps on two buttons never open two windows one over the other.
TEST_F(HallTest, ASecondButtonWaitsUntilTheFirstPressHasActed) {
    boot();
    press("GameWindow_Hall", "SetBtn");
    // Falls between the effect at 0.2 s and the action at 0.3 s, the gap in which the first press
    // is still waiting.
    driver.stepSeconds(0.25);
    GameObject* crazy = find("GameWindow_Hall", "CrazyBtn");
    EXPECT_FALSE(UI::isPressable(*crazy));
    // Taps directly, since the press helper would fail on a button that cannot be pressed.
    driver.tap(UI::screenPointOf(*crazy));
    // Long enough for either press to have acted, so a chooser that opened late would be seen.
    driver.stepSeconds(0.6);
    EXPECT_TRUE(shown("GameWindow_Set"));
    EXPECT_FALSE(shown("GameWindow_LevelChoose"));
    EXPECT_EQ(Hall::currentScene, GameWindowState::Set);
    // The mask has to be gone once the press has acted, or it would go on blocking the hall.
    EXPECT_FALSE(shown("GameWindow_Mask"));
}

}  // namespace
}  // namespace vt::testing
