/*
 * Plays sounds through an Engine on the null backend, stepping frames by hand and checking what is
 * heard, for how long and at what gain. Each test gets its own fixture object with an engine, its
 * audio system and one idle source. Time is counted in frames handed to the engine rather than
 * read from a clock, so a two-second wait costs 120 calls. Lengths are found by stepping until a
 * source stops, and gains are read from the system's list of voices. VoiceLimitTest builds on the
 * same fixture but restarts the system with room for three voices.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "tests/engine/audio/ToneClip.h"

namespace vt {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// An engine with the null backend, as headless runs and tests have it, and a one-second clip.
class AudioSourceTest : public ::testing::Test {
protected:
    // Sources made here share the one-second clip, which is why the tests can reckon with 1.0 s.
    // It also runs as the initializer of source_, so it may use only members declared above that
    // one.
    AudioSource* makeSource(const std::string& name, GameObject* parent = nullptr) {
        auto* source = GameObject::create(name, parent)->addComponent<AudioSource>();
        source->setClip(second_);
        return source;
    }
    // Frames of 1/60 s of real time, as headless runs have them.
    void run(double seconds) {
        // Rounded, not cut off: 0.9 s should be 54 frames, and a quotient a hair below that would
        // otherwise lose one.
        const auto frames = std::lround(seconds / kFrame);
        for (long i = 0; i < frames; ++i) engine_.frame(kFrame);
    }
    // How long `source` goes on playing, to the frame, up to `limit` seconds.
    double playsFor(const AudioSource& source, double limit = 10.0) {
        // Counts whole frames, including the one in which the sound ends, so callers allow an
        // error of 1.5 frames (0.025 s). The limit keeps a looping source from hanging the test,
        // and a paused source gives 0 at once because isPlaying is false.
        double elapsed = 0.0;
        while (source.isPlaying() && elapsed < limit) {
            engine_.frame(kFrame);
            elapsed += kFrame;
        }
        return elapsed;
    }
    AudioVoiceInfo onlyVoice() {
        const auto voices = audio_.voices();
        // ASSERT_EQ returns without a value and would not compile in a function that returns one,
        // hence EXPECT_EQ and the guard against an empty list below.
        EXPECT_EQ(voices.size(), 1u);
        return voices.empty() ? AudioVoiceInfo{} : voices[0];
    }

    // Declaration order is the order of construction here: audio_ comes out of engine_, and
    // makeSource reads second_, so source_ has to stay last.
    Engine engine_;
    AudioSystem& audio_ = engine_.ensureSystem<AudioSystem>();
    std::shared_ptr<const AudioClip> second_ = test::toneClip(1.0);
    AudioSource* source_ = makeSource("Beep");
};

TEST_F(AudioSourceTest, TheNullBackendIsTheDefault) {
    EXPECT_EQ(audio_.backend(), AudioBackendKind::Null);
    EXPECT_EQ(audio_.maxVoices(), 32);
}

TEST_F(AudioSourceTest, AClipPlaysForItsLengthThenStops) {
    EXPECT_FALSE(source_->isPlaying());
    source_->Play();
    EXPECT_TRUE(source_->isPlaying());
    EXPECT_EQ(audio_.activeVoiceCount(), 1);
    run(0.9);
    EXPECT_TRUE(source_->isPlaying());
    EXPECT_NEAR(source_->time(), 0.9, kFrame);
    // 54 frames and 12 more make 1.1 s, past the end of the clip. The position then reads 0, not
    // the clip's length.
    run(0.2);
    EXPECT_FALSE(source_->isPlaying());
    EXPECT_EQ(source_->time(), 0.0f);
    EXPECT_EQ(audio_.activeVoiceCount(), 0);
}

TEST_F(AudioSourceTest, PlayStartsAgainFromTheStart) {
    source_->Play();
    run(0.6);
    source_->Play();
    EXPECT_EQ(source_->time(), 0.0f);
    EXPECT_EQ(audio_.activeVoiceCount(), 1);  // the same voice, started again
    // A full second again, although 0.6 s had been played before the second Play.
    EXPECT_NEAR(playsFor(*source_), 1.0, 1.5 * kFrame);
}

TEST_F(AudioSourceTest, StopEndsTheClipAtOnce) {
    source_->Play();
    run(0.2);
    source_->Stop();
    EXPECT_FALSE(source_->isPlaying());
    EXPECT_EQ(source_->time(), 0.0f);
    EXPECT_EQ(audio_.activeVoiceCount(), 0);
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndUnPauseGoesOn) {
    source_->Play();
    run(0.3);
    source_->Pause();
    const float heldAt = source_->time();
    EXPECT_FALSE(source_->isPlaying());
    EXPECT_TRUE(source_->isPaused());
    run(2.0);
    // Compared exactly, since a held position may not creep even by a rounding error over the 120
    // frames.
    EXPECT_EQ(source_->time(), heldAt);
    source_->UnPause();
    EXPECT_TRUE(source_->isPlaying());
    EXPECT_FALSE(source_->isPaused());
    // What was left of the clip.
    EXPECT_NEAR(playsFor(*source_), 1.0 - heldAt, 1.5 * kFrame);
}

TEST_F(AudioSourceTest, PlayOnAPausedSourceStartsFromTheStart) {
    source_->Play();
    run(0.5);
    source_->Pause();
    source_->Play();
    EXPECT_TRUE(source_->isPlaying());
    EXPECT_EQ(source_->time(), 0.0f);
}

// `lasts` is the clip's one second divided by `pitch`: at 4.0 it is over in 0.25 s, or 15 frames.
struct PitchCase {
    float pitch;
    double lasts;
};

TEST_F(AudioSourceTest, PitchSetsHowLongAClipLasts) {
    for (const PitchCase c : {PitchCase{1.0f, 1.0}, PitchCase{2.0f, 0.5}, PitchCase{0.5f, 2.0}, PitchCase{4.0f, 0.25}}) {
        SCOPED_TRACE(c.pitch);
        source_->pitch = c.pitch;
        source_->Play();
        EXPECT_NEAR(playsFor(*source_), c.lasts, 1.5 * kFrame);
    }
}

TEST_F(AudioSourceTest, TheTimeScaleNeitherSpeedsNorSlowsAClip) {
    // Scale 0 is the telling case: a clip that followed scaled time would never end, and playsFor
    // would run into its limit of 10 s. Each pass leaves the source stopped, so the next Play
    // begins afresh.
    for (const float scale : {0.0f, 0.3f, 3.0f}) {
        SCOPED_TRACE(scale);
        Time::setTimeScale(scale);
        source_->Play();
        EXPECT_NEAR(playsFor(*source_), 1.0, 1.5 * kFrame);
    }
}

TEST_F(AudioSourceTest, VolumeReachesTheVoiceByTheEndOfTheFrame) {
    source_->volume = 0.25f;
    source_->Play();
    // Read with no frame in between: Play itself hands the volume to the voice. Later changes to
    // the field are checked after a frame.
    EXPECT_FLOAT_EQ(onlyVoice().params.gain, 0.25f);
    source_->volume = 0.75f;
    engine_.frame(kFrame);
    EXPECT_FLOAT_EQ(onlyVoice().params.gain, 0.75f);
    // Out-of-range volumes are held to 0..1 on the way to the voice: 3.0 arrives as 1.0, and -1.0
    // below as 0.0.
    source_->volume = 3.0f;
    engine_.frame(kFrame);
    EXPECT_FLOAT_EQ(onlyVoice().params.gain, 1.0f);
    source_->volume = -1.0f;
    engine_.frame(kFrame);
    EXPECT_FLOAT_EQ(onlyVoice().params.gain, 0.0f);
}

TEST_F(AudioSourceTest, MuteSilencesButTheClipPlaysOn) {
    source_->volume = 0.5f;
    source_->Play();
    run(0.2);
    source_->mute = true;
    run(0.3);
    EXPECT_TRUE(source_->isPlaying());
    EXPECT_FLOAT_EQ(onlyVoice().params.gain, 0.0f);
    EXPECT_NEAR(source_->time(), 0.5, kFrame);
    source_->mute = false;
    // This frame is the 31st since Play (12 + 18 + 1), which is why one frame is taken off the
    // half second expected below.
    engine_.frame(kFrame);
    EXPECT_FLOAT_EQ(onlyVoice().params.gain, 0.5f);
    // Muting did not stretch the clip.
    EXPECT_NEAR(playsFor(*source_), 0.5 - kFrame, 1.5 * kFrame);
}

TEST_F(AudioSourceTest, ALoopingClipWrapsUntilTheLoopIsTurnedOff) {
    source_->loop = true;
    source_->Play();
    // Three whole passes and half of a fourth, so the position reads 0.5 and not 3.5.
    run(3.5);
    EXPECT_TRUE(source_->isPlaying());
    EXPECT_NEAR(source_->time(), 0.5, kFrame);
    EXPECT_TRUE(onlyVoice().params.loop);
    // Without the loop it ends at the end of the pass it is in.
    source_->loop = false;
    // Half a second was left of the pass. Stopping at once would give 0, and one more pass 1.5.
    EXPECT_NEAR(playsFor(*source_), 0.5, 1.5 * kFrame);
}

TEST_F(AudioSourceTest, SettingTheTimeMovesAPlayingClip) {
    source_->Play();
    source_->setTime(0.75f);
    EXPECT_FLOAT_EQ(source_->time(), 0.75f);
    EXPECT_NEAR(playsFor(*source_), 0.25, 1.5 * kFrame);
    source_->setTime(0.5f);  // not playing: nothing to move
    EXPECT_EQ(source_->time(), 0.0f);
}

TEST_F(AudioSourceTest, DeactivatingTheObjectStopsTheClip) {
    GameObject* parent = GameObject::create("AudioController");
    AudioSource* child = makeSource("roll", parent);
    // A looping clip cannot run out, so only the deactivation can be what stops it.
    child->loop = true;
    child->Play();
    run(0.2);
    parent->setActive(false);
    EXPECT_FALSE(child->isPlaying());
    EXPECT_EQ(audio_.activeVoiceCount(), 0);
    parent->setActive(true);
    EXPECT_FALSE(child->isPlaying());  // it does not come back by itself

    // An inactive source cannot start, and says so.
    parent->setActive(false);
    std::vector<std::string> warnings;
    const int sink = Log::addSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Warning) warnings.emplace_back(line);
    });
    child->Play();
    // The sink holds a reference to the local `warnings`, so it has to go before that vector does.
    Log::removeSink(sink);
    EXPECT_FALSE(child->isPlaying());
    // ASSERT, because the next line reads the first element.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("\"roll\""), std::string::npos);
}

TEST_F(AudioSourceTest, DisablingTheSourceStopsItToo) {
    source_->Play();
    source_->setEnabled(false);
    EXPECT_FALSE(source_->isPlaying());
    EXPECT_EQ(audio_.activeVoiceCount(), 0);
}

TEST_F(AudioSourceTest, PlayOnAwakeIsOffByDefaultAndPlaysOnEachActivation) {
    EXPECT_FALSE(source_->playOnAwake);
    EXPECT_FALSE(source_->isPlaying());

    GameObject* music = nullptr;
    {
        // Waking is held back until this scope closes, which leaves time to set the clip and
        // playOnAwake first.
        BuildScope scope;
        music = GameObject::create("bg");
        auto* source = music->addComponent<AudioSource>();
        source->setClip(second_);
        source->playOnAwake = true;
        EXPECT_FALSE(source->isPlaying());  // not before the object wakes
    }
    auto* source = music->getComponent<AudioSource>();
    EXPECT_TRUE(source->isPlaying());
    run(0.5);
    // Switched off and on half a second in: the clip starts over rather than resuming at 0.5.
    music->setActive(false);
    music->setActive(true);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, DestroyingTheObjectReleasesItsVoice) {
    // Looping, so the voice cannot end by itself and be mistaken for one that was released.
    source_->loop = true;
    source_->Play();
    engine_.frame(kFrame);
    GameObject::destroy(&source_->gameObject());
    EXPECT_EQ(audio_.activeVoiceCount(), 1);  // destroy waits for the end of the frame
    engine_.frame(kFrame);
    EXPECT_EQ(audio_.activeVoiceCount(), 0);
}

TEST_F(AudioSourceTest, AnotherClipStopsTheOneThatPlays) {
    source_->Play();
    source_->setClip(second_);  // the same clip changes nothing
    EXPECT_TRUE(source_->isPlaying());
    source_->setClip(test::toneClip(0.5));
    EXPECT_FALSE(source_->isPlaying());
    source_->Play();
    EXPECT_NEAR(playsFor(*source_), 0.5, 1.5 * kFrame);
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClipAndStopWithIt) {
    source_->volume = 0.5f;
    source_->Play();
    source_->PlayOneShot(test::toneClip(0.25), 0.5f);
    source_->PlayOneShot(test::toneClip(0.25), 4.0f);
    EXPECT_EQ(audio_.activeVoiceCount(), 3);
    std::vector<float> gains;
    for (const AudioVoiceInfo& v : audio_.voices()) gains.push_back(v.params.gain);
    // In the order they were started. A one-shot's gain is its own scale times the source's
    // volume, held to 1 only after multiplying: 0.5 * 0.5 = 0.25, and 0.5 * 4.0 = 2.0 becomes 1.0.
    // Holding the scale to 1 first would have given 0.5.
    EXPECT_EQ(gains, (std::vector<float>{0.5f, 0.25f, 1.0f}));

    run(0.4);  // the one-shots are over, the clip is not
    EXPECT_EQ(audio_.activeVoiceCount(), 1);
    source_->PlayOneShot(test::toneClip(0.25));
    source_->Stop();
    EXPECT_FALSE(source_->isPlaying());
    EXPECT_EQ(audio_.activeVoiceCount(), 0);

    // A one-shot alone keeps the source playing, and never loops.
    source_->loop = true;
    source_->PlayOneShot(test::toneClip(0.25));
    EXPECT_TRUE(source_->isPlaying());
    EXPECT_NEAR(playsFor(*source_), 0.25, 1.5 * kFrame);
}

class VoiceLimitTest : public AudioSourceTest {
protected:
    // SetUp runs after the members are built, so source_ already exists when the system restarts;
    // it has not played yet and holds none of the three voices.
    void SetUp() override { audio_.start(AudioConfig{.backend = AudioBackendKind::Null, .maxVoices = 3}); }
    // Fills every voice with looping sounds, which give theirs up only when another takes it. The
    // frame after each Play sets their ages apart, making sources[0] the oldest.
    std::vector<AudioSource*> playThree(int priority) {
        std::vector<AudioSource*> sources;
        for (int i = 0; i < 3; ++i) {
            sources.push_back(makeSource("effect" + std::to_string(i)));
            sources.back()->priority = priority;
            sources.back()->loop = true;
            sources.back()->Play();
            engine_.frame(kFrame);
        }
        return sources;
    }
};

TEST_F(VoiceLimitTest, ANewSoundTakesTheOldestVoice) {
    const auto sources = playThree(128);
    source_->Play();
    EXPECT_FALSE(sources[0]->isPlaying());
    EXPECT_TRUE(sources[1]->isPlaying());
    EXPECT_TRUE(sources[2]->isPlaying());
    EXPECT_TRUE(source_->isPlaying());
    EXPECT_EQ(audio_.activeVoiceCount(), 3);
}

TEST_F(VoiceLimitTest, TheMostImportantSoundKeepsItsVoice) {
    const auto sources = playThree(128);
    sources[0]->priority = 0;  // the music
    // A lower number is more important. The frame lets the new priority reach the voice before the
    // next sound looks for one to take; the oldest voice is then passed over for sources[1], the
    // older of the two left at 128.
    engine_.frame(kFrame);
    source_->Play();
    EXPECT_TRUE(sources[0]->isPlaying());
    EXPECT_FALSE(sources[1]->isPlaying());
    EXPECT_TRUE(source_->isPlaying());
}

TEST_F(VoiceLimitTest, ALessImportantSoundWaitsItsTurn) {
    const auto sources = playThree(0);
    source_->Play();  // priority 128
    EXPECT_FALSE(source_->isPlaying());
    // With no voice it may take, Play leaves the source stopped and disturbs none of the others.
    for (const AudioSource* s : sources) EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceTest, TheListenerPauseHoldsEverySound) {
    source_->Play();
    run(0.25);
    AudioListener::setPause(true);
    AudioSource* late = makeSource("late");
    late->Play();  // starts held
    run(2.0);
    EXPECT_TRUE(AudioListener::pause());
    // Unlike a source's own Pause, the listener's leaves isPlaying true while the position stands
    // still.
    EXPECT_TRUE(source_->isPlaying());
    EXPECT_NEAR(source_->time(), 0.25, kFrame);
    EXPECT_EQ(late->time(), 0.0f);
    // A source's own pause outlasts the listener's.
    late->Pause();
    AudioListener::setPause(false);
    EXPECT_NEAR(playsFor(*source_), 0.75, 1.5 * kFrame);
    EXPECT_EQ(late->time(), 0.0f);
    EXPECT_TRUE(late->isPaused());
}

TEST_F(AudioSourceTest, TheListenerVolumeIsOneForAll) {
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
    AudioListener::setVolume(0.4f);
    EXPECT_FLOAT_EQ(audio_.listenerVolume(), 0.4f);
    AudioListener::setVolume(7.0f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
}

TEST_F(AudioSourceTest, AWaveWriterThatCannotWriteFallsBackToSilentTiming) {
    // Emptied first, so that the single error counted below must come from this start.
    Log::clearErrors();
    audio_.start(AudioConfig{.backend = AudioBackendKind::WaveFile, .waveFile = "/nonexistent-folder/mix.wav"});
    EXPECT_EQ(audio_.backend(), AudioBackendKind::Null);
    ASSERT_EQ(Log::errors().size(), 1u);
    EXPECT_NE(Log::errors()[0].find("/nonexistent-folder/mix.wav"), std::string::npos) << Log::errors()[0];
    source_->Play();
    // The fallback still keeps time: the clip ends after its second although nothing is written.
    EXPECT_NEAR(playsFor(*source_), 1.0, 1.5 * kFrame);
}

TEST_F(AudioSourceTest, RestartingTheSystemStopsEverySound) {
    source_->loop = true;
    source_->Play();
    // The source outlives the restart and loses only its voice, so it can play again without being
    // set up anew.
    audio_.start(AudioConfig{});
    EXPECT_FALSE(source_->isPlaying());
    source_->Play();
    EXPECT_TRUE(source_->isPlaying());
}

}  // namespace
}  // namespace vt
