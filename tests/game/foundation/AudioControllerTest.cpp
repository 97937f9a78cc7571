/*
 * Runs the audio controller inside a headless engine and checks when clips start, restart and
 * stop, how volume and pitch are set, and how the free-ticket countdown ends. A test calls
 * start(), which loads a scene, instantiates the boot prefab and steps one frame; it then calls
 * the controller and reads the outcome from the AudioSource components through src(). Volumes go
 * in through GameDate, and the hall and the helix round are stood in for by two static hooks.
 * Frames advance through driver.step() at 60 to the second, so expected times are frame counts
 * divided by 60.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/platform/HeadlessDriver.h"
#include "engine/prefs/Prefs.h"
#include "game/foundation/AudioController.h"
#include "game/foundation/GameDate.h"
#include "game/scenes/BootScene.h"
#include "tests/game/ProfileFixture.h"

namespace vt::testing {
namespace {

// The controller the boot makes, in a running game whose active scene is `sceneName`.
class AudioFixture : public ProfileFixture {
protected:
    // The hooks are static and outlive a fixture, so each test starts with both empty, whatever
    // ran before it.
    void SetUp() override {
        ProfileFixture::SetUp();
        AudioController::hallShowGift = nullptr;
        AudioController::helixFloorsBrokenInARow = nullptr;
    }
    // The tests' hooks capture locals of the test body by reference. Those locals are gone by now,
    // so the hooks are cleared before anything else is torn down.
    void TearDown() override {
        AudioController::hallShowGift = nullptr;
        AudioController::helixFloorsBrokenInARow = nullptr;
        ProfileFixture::TearDown();
    }
    // State that the controller looks at in its Start must be set before this call. An ASSERT that
    // fails here returns from start() alone; the calling test goes on.
    void start(const char* sceneName = "Scene_Game") {
        engine.registerScene(sceneName, [](SceneBuild& b) { b.step([] { GameObject::create("Main Camera"); }); });
        ASSERT_TRUE(engine.loadSceneNow(sceneName));
        instantiate(BootScene::audioController());
        audio = AudioController::instance;
        ASSERT_NE(audio, nullptr);
        driver.step();  // Start
    }
    AudioSource& src(AudioName n) { return *audio->source(n); }

    Engine engine;
    // Declared after the engine it refers to: members are built in this order and destroyed in
    // reverse.
    HeadlessDriver driver{engine};
    AudioController* audio = nullptr;
};

TEST_F(AudioFixture, EveryClipHasASourceOnItsChildWithItsSound) {
    start();
    for (int i = 0; i < kAudioNameCount; ++i) {
        const auto name = static_cast<AudioName>(i);
        AudioSource* s = audio->source(name);
        ASSERT_NE(s, nullptr) << audioChildName(name);
        EXPECT_EQ(s->gameObject().name(), audioChildName(name));
        ASSERT_NE(s->clip(), nullptr) << audioChildName(name);
    }
    // The music is the looping clip, and it must last at least half a minute.
    EXPECT_TRUE(src(AudioName::bg).loop);
    EXPECT_GE(src(AudioName::bg).clip()->length(), 30.0);
    // A child's name is not always the enumerator's spelling, as these two show.
    EXPECT_EQ(src(AudioName::RollerGreat).gameObject().name(), "roller_Great");
    EXPECT_EQ(src(AudioName::chipBurst).gameObject().name(), "chipburst");
    EXPECT_EQ(newErrors(), 0u);
}

TEST_F(AudioFixture, EffectsPlayFromTheStartAtTheSoundVolume) {
    start();
    GameDate::saveSoundValue(0.3f);
    audio->playClip(AudioName::roll);
    EXPECT_TRUE(src(AudioName::roll).isPlaying());
    EXPECT_FLOAT_EQ(src(AudioName::roll).volume, 0.3f);
    // Five frames are about 0.083 s, enough to be past 0.05, so the zero after the second play can
    // only come from a restart.
    driver.step(5);
    EXPECT_GT(src(AudioName::roll).time(), 0.05f);
    audio->playClip(AudioName::roll);
    EXPECT_FLOAT_EQ(src(AudioName::roll).time(), 0.0f);
}

TEST_F(AudioFixture, TheMusicIsNoEffectAndSomeClipsAreNeverStoppedOneByOne) {
    start();
    // playClip ignores the music, which is why musicPlay has to start it before the stops below
    // are tried.
    audio->playClip(AudioName::bg);
    EXPECT_FALSE(src(AudioName::bg).isPlaying());
    for (const AudioName n : {AudioName::Equip, AudioName::TicketGift, AudioName::Score10}) audio->playClip(n);
    audio->musicPlay();
    // Score10 is the control: it stops, which shows that stopClip works and that the other three
    // are exceptions.
    for (const AudioName n : {AudioName::bg, AudioName::Equip, AudioName::TicketGift, AudioName::Score10}) {
        audio->stopClip(n);
    }
    EXPECT_TRUE(src(AudioName::bg).isPlaying());
    EXPECT_TRUE(src(AudioName::Equip).isPlaying());
    EXPECT_TRUE(src(AudioName::TicketGift).isPlaying());
    EXPECT_FALSE(src(AudioName::Score10).isPlaying());
}

TEST_F(AudioFixture, StopAllSparesThreeClipsAndTheMusic) {
    start();
    audio->musicPlay();
    // This loop passes over bg without starting it, so the music must already be playing for its
    // case to mean anything.
    for (int i = 0; i < kAudioNameCount; ++i) audio->playClip(static_cast<AudioName>(i));
    audio->stopAllClip();
    for (int i = 0; i < kAudioNameCount; ++i) {
        const auto n = static_cast<AudioName>(i);
        // This set differs from the one for single stops: TicketGift survives stopClip but not
        // stopAllClip.
        const bool spared = n == AudioName::bg || n == AudioName::Error || n == AudioName::Equip ||
                            n == AudioName::StayOnLineGift;
        EXPECT_EQ(src(n).isPlaying(), spared) << audioChildName(n);
    }
}

TEST_F(AudioFixture, ACountingTicketSoundIsNotRestartedEachFrame) {
    start();
    for (int frame = 0; frame < 12; ++frame) {
        audio->playClip(AudioName::TicketCountChange);
        driver.step();
    }
    EXPECT_TRUE(src(AudioName::TicketCountChange).isPlaying());
    // Twelve frames give 0.2 s of unbroken play. A restart on each call would leave the clip at
    // about one frame, 1/60 s.
    EXPECT_NEAR(src(AudioName::TicketCountChange).time(), 12.0f / 60.0f, 1e-3f);
}

TEST_F(AudioFixture, BrokenFloorsRaiseThePitchUpToFour) {
    start();
    audio->playClip(AudioName::helixBrokeFloor);
    EXPECT_FLOAT_EQ(src(AudioName::helixBrokeFloor).pitch, 1.0f);  // no helix round: as it was
    int inARow = 0;
    AudioController::helixFloorsBrokenInARow = [&inARow] { return inARow; };
    // The pitch is 1 + 0.3 for each floor, capped at 4: 10 floors reach 4.0 exactly and 11 would
    // give 4.3. Ending on 3 after 30 shows that it is worked out afresh from the count, not added
    // to the last pitch.
    const std::pair<int, float> cases[] = {{0, 1.0f}, {1, 1.3f}, {2, 1.6f}, {10, 4.0f}, {11, 4.0f}, {30, 4.0f}, {3, 1.9f}};
    for (const auto& [n, pitch] : cases) {
        inARow = n;
        audio->playClip(AudioName::helixBrokeFloor);
        EXPECT_FLOAT_EQ(src(AudioName::helixBrokeFloor).pitch, pitch) << n;
    }
}

TEST_F(AudioFixture, SilentEffectsLeaveTheMusicAtItsOwnVolume) {
    start();
    GameDate::saveSoundValue(0.0f);
    GameDate::saveMusicValue(0.8f);
    audio->musicPlay();
    audio->playClip(AudioName::win);
    EXPECT_FLOAT_EQ(src(AudioName::win).volume, 0.0f);
    EXPECT_FLOAT_EQ(src(AudioName::bg).volume, 0.8f);
    GameDate::saveMusicValue(0.2f);
    // Brings the newly saved value to the source that is already playing.
    audio->UpdateMusicVolume();
    EXPECT_FLOAT_EQ(src(AudioName::bg).volume, 0.2f);
}

TEST_F(AudioFixture, MusicPitchIsNewEachTimeAndAStopThenPlayRestartsIt) {
    start();
    audio->musicPlay();
    const float firstPitch = src(AudioName::bg).pitch;
    EXPECT_TRUE(firstPitch >= 0.8f && firstPitch <= 1.2f);
    // Half a second of frames; even at the lowest pitch, 0.8, that is 0.4 s of clip, above the 0.3
    // asked for.
    driver.step(30);
    const float played = src(AudioName::bg).time();
    EXPECT_GT(played, 0.3f);
    audio->musicPlay();  // already playing: only the pitch changes
    EXPECT_GE(src(AudioName::bg).time(), played);
    bool pitchChanged = src(AudioName::bg).pitch != firstPitch;
    // A newly drawn pitch may happen to equal the first one, so several draws are allowed before
    // the test fails.
    for (int i = 0; i < 10 && !pitchChanged; ++i) {
        audio->musicPlay();
        pitchChanged = src(AudioName::bg).pitch != firstPitch;
    }
    EXPECT_TRUE(pitchChanged);
    audio->musicStop();
    EXPECT_FALSE(src(AudioName::bg).isPlaying());
    audio->musicPlay();
    EXPECT_TRUE(src(AudioName::bg).isPlaying());
    EXPECT_FLOAT_EQ(src(AudioName::bg).time(), 0.0f);
    audio->musicMuteTrue();
    // Muting leaves the clip running, unlike musicStop.
    EXPECT_TRUE(src(AudioName::bg).mute);
    EXPECT_TRUE(src(AudioName::bg).isPlaying());
    audio->musicMuteFalse();
    EXPECT_FALSE(src(AudioName::bg).mute);
}

TEST_F(AudioFixture, TheFreeTicketCountdownRunsInGameTime) {
    start();
    ASSERT_TRUE(audio->flagBeginDaoJiShi);
    const float t0 = audio->timeTotal;
    // The tolerance covers the frame already stepped in start().
    EXPECT_NEAR(t0, 600.0f, 0.1f);
    driver.step(60);
    EXPECT_NEAR(audio->timeTotal, t0 - 1.0f, 0.01f);
    // At half speed 60 frames take off 0.5 s, and at zero speed nothing.
    Time::setTimeScale(0.5f);
    driver.step(60);
    EXPECT_NEAR(audio->timeTotal, t0 - 1.5f, 0.01f);
    Time::setTimeScale(0.0f);
    driver.step(60);
    EXPECT_NEAR(audio->timeTotal, t0 - 1.5f, 0.01f);
    // The time scale is set through a static call, so normal speed is put back for whatever runs
    // next.
    Time::setTimeScale(1.0f);
}

TEST_F(AudioFixture, WhenTheCountdownEndsTheHallShowsItsGift) {
    start("Scene_Hall");
    int gifts = 0;
    AudioController::hallShowGift = [&gifts] { ++gifts; };
    // Three frames use up about 0.05 s, yet the gift is not due until a later frame; two more
    // leave room for it.
    audio->timeTotal = 0.05f;
    driver.step(3);
    EXPECT_EQ(gifts, 0);
    driver.step(2);
    EXPECT_EQ(gifts, 1);
    EXPECT_FALSE(audio->flagBeginDaoJiShi);
    EXPECT_FLOAT_EQ(audio->timeTotal, 0.0f);
    EXPECT_TRUE(GameDate::canGetFreeTickets);
    EXPECT_EQ(Prefs::GetInt("Vantrel_canGetFreeTickets"), 1);
    EXPECT_TRUE(src(AudioName::TicketGift).isPlaying());
    // A further second must not call the hook again: the countdown has switched itself off until
    // resetDaoJiShi.
    driver.step(60);
    EXPECT_EQ(gifts, 1);

    audio->resetDaoJiShi();
    EXPECT_TRUE(audio->flagBeginDaoJiShi);
    EXPECT_FLOAT_EQ(audio->timeTotal, 600.0f);
}

TEST_F(AudioFixture, OutsideTheHallTheGiftWaitsButTheTicketsBecomeFree) {
    start("Scene_Game");
    int gifts = 0;
    AudioController::hallShowGift = [&gifts] { ++gifts; };
    // Less than one frame is left, so three frames surely end the countdown. The saved flag is set
    // here too; just the hall's hook stays uncalled.
    audio->timeTotal = 0.01f;
    driver.step(3);
    EXPECT_EQ(gifts, 0);
    EXPECT_EQ(Prefs::GetInt("Vantrel_canGetFreeTickets"), 1);
}

TEST_F(AudioFixture, FreeTicketsAlreadyWaitingStartNoCountdown) {
    // Set before start(), because the controller decides in its first frame whether to begin
    // counting.
    GameDate::canGetFreeTickets = true;
    start();
    EXPECT_FALSE(audio->flagBeginDaoJiShi);
}

}  // namespace
}  // namespace vt::testing
