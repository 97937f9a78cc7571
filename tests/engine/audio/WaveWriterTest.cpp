#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/ScratchDir.h"
#include "tests/engine/audio/ToneClip.h"

namespace vt {
namespace {

using Clock = std::chrono::steady_clock;

constexpr double kClipSeconds = 0.1;
constexpr int kRate = 44100;

// Frames at the pace of the wall clock, since the wave writer renders in real time.
void runRealTime(Engine& engine, Clock::time_point& last, double seconds) {
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const auto now = Clock::now();
        engine.frame(std::chrono::duration<double>(now - last).count());
        last = now;
    }
}

void playThrough(Engine& engine, Clock::time_point& last, AudioSource& source) {
    source.Play();
    const auto deadline = Clock::now() + std::chrono::seconds(3);
    while (source.isPlaying() && Clock::now() < deadline) runRealTime(engine, last, 0.005);
    EXPECT_FALSE(source.isPlaying());
    runRealTime(engine, last, 0.06);  // a gap of silence before the next
}

struct Burst {
    std::size_t first = 0;
    std::size_t last = 0;
    int peak = 0;
    double seconds() const { return static_cast<double>(last - first + 1) / kRate; }
};

// Runs of frames louder than `threshold`, joined across the short dips of the tone's zero crossings.
std::vector<Burst> findBursts(const AudioClip& mix, int threshold) {
    std::vector<Burst> bursts;
    const auto samples = mix.samples();
    const auto channels = static_cast<std::size_t>(mix.channels());
    const std::size_t joinGap = kRate / 200;  // 5 ms
    for (std::size_t frame = 0; frame < mix.frameCount(); ++frame) {
        int loudest = 0;
        for (std::size_t c = 0; c < channels; ++c) loudest = std::max(loudest, std::abs(int{samples[frame * channels + c]}));
        if (loudest <= threshold) continue;
        if (bursts.empty() || frame - bursts.back().last > joinGap) bursts.push_back(Burst{frame, frame, 0});
        bursts.back().last = frame;
        bursts.back().peak = std::max(bursts.back().peak, loudest);
    }
    return bursts;
}

TEST(WaveWriter, RendersTheRealMixToAFile) {
    test::ScratchDir dir;
    const auto file = dir.path() / "mix.wav";
    {
        Engine engine;
        AudioSystem& audio = engine.ensureSystem<AudioSystem>();
        Log::clearErrors();
        audio.start(AudioConfig{.backend = AudioBackendKind::WaveFile, .waveFile = file});
        if (audio.backend() != AudioBackendKind::WaveFile) {
            GTEST_SKIP() << "OpenAL's wave writer cannot be opened on this machine: "
                         << (Log::errors().empty() ? std::string("no reason given") : Log::errors().back());
        }
        EXPECT_TRUE(Log::errors().empty());
        auto* source = GameObject::create("Score10")->addComponent<AudioSource>();
        source->setClip(test::toneClip(kClipSeconds, kRate, 0.5f));

        auto last = Clock::now();
        engine.frame(0.0);
        playThrough(engine, last, *source);  // full volume
        source->volume = 0.5f;
        playThrough(engine, last, *source);  // half the source's volume
        source->volume = 1.0f;
        AudioListener::setVolume(0.25f);
        playThrough(engine, last, *source);  // a quarter of the listener's
        source->mute = true;
        playThrough(engine, last, *source);  // muted: plays, but nothing is heard

        // The device's own clock answers for pause, position and seeking (still muted).
        source->loop = true;
        source->Play();
        runRealTime(engine, last, 0.03);
        source->Pause();
        const float heldAt = source->time();
        EXPECT_GT(heldAt, 0.0f);
        runRealTime(engine, last, 0.05);
        EXPECT_TRUE(source->isPaused());
        EXPECT_EQ(source->time(), heldAt);
        source->setTime(0.05f);
        EXPECT_NEAR(source->time(), 0.05f, 1e-4);
        source->UnPause();
        runRealTime(engine, last, 0.25);  // past the clip's end: it loops
        EXPECT_TRUE(source->isPlaying());
        source->Stop();
        EXPECT_FALSE(source->isPlaying());
    }  // closing the device completes the file

    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto mix = AudioClip::fromWav(bytes, "mix");
    ASSERT_NE(mix, nullptr) << "the wave writer's file does not read back (" << bytes.size() << " bytes)";
    EXPECT_EQ(mix->channels(), 2);
    EXPECT_EQ(mix->sampleRate(), kRate);

    const std::vector<Burst> bursts = findBursts(*mix, 32767 / 100);
    ASSERT_EQ(bursts.size(), 3u) << "expected three audible plays of the tone";
    for (const Burst& b : bursts) EXPECT_NEAR(b.seconds(), kClipSeconds, 0.005);
    const double full = bursts[0].peak;
    EXPECT_GT(full, 32767 * 0.5 * 0.3);  // the tone's own level, less what panning a mono sound to stereo takes
    EXPECT_NEAR(bursts[1].peak / full, 0.5, 0.03);
    EXPECT_NEAR(bursts[2].peak / full, 0.25, 0.03);
}

}  // namespace
}  // namespace vt
