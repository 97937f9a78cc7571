#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "tools/sfxsynth/ArcadeTune.h"
#include "tools/sfxsynth/ClipCatalog.h"
#include "tools/sfxsynth/ClipStats.h"
#include "tools/sfxsynth/OggVorbisFile.h"
#include "tools/sfxsynth/SoundBuffer.h"
#include "tools/sfxsynth/Voices.h"
#include "tools/sfxsynth/WavFile.h"

namespace vt::sfx {
namespace {

// Passed to the encoder and also used to turn times into sample counts; those divisions are
// whole-number ones and drop the fraction.
constexpr int kRate = 44100;

// Both bounds are inclusive and apply to the length decoded from the file.
struct Expected {
    const char* name;
    double minSeconds;
    double maxSeconds;
};

// Every clip the audio controller loads and how long it may run: one-shots are short, the fanfares a
// little longer, the two looping clips about their loop, the music at least half a minute.
const std::vector<Expected> kExpected{
    {"Score10", 0.05, 1.5},          {"Score20", 0.05, 1.5},         {"Score30", 0.05, 1.5},
    {"Score40", 0.05, 1.5},          {"Score50", 0.05, 1.5},         {"Score100", 0.05, 1.5},
    {"begin", 0.05, 1.5},            {"bg", 30.0, 120.0},            {"gameover", 0.5, 2.0},
    {"inbox", 0.05, 0.5},            {"inshininghole", 0.3, 1.5},    {"newhighscore", 0.5, 2.0},
    {"roll", 0.8, 1.3},              {"shoot", 0.05, 0.5},           {"win", 0.5, 2.0},
    {"slowTime", 0.3, 1.5},          {"slowTimeReset", 0.3, 1.5},    {"modelHit", 0.05, 0.5},
    {"ballHit", 0.05, 0.5},          {"Error", 0.2, 1.5},            {"Equip", 0.05, 1.0},
    {"OnFire", 0.2, 1.5},            {"TicketGift", 0.3, 1.5},       {"StayOnLineGift", 0.2, 1.5},
    {"TicketCountChange", 0.5, 1.0}, {"roller_Excellent", 0.3, 1.5}, {"roller_FallDown", 0.3, 1.5},
    {"roller_Great", 0.2, 1.5},      {"roller_Lose", 0.5, 2.0},      {"roller_Wood", 0.05, 0.6},
    {"reward", 0.5, 2.0},            {"lotteryBg", 1.5, 2.5},        {"chipburst", 0.2, 1.5},
    {"taskFinish", 0.2, 1.5},        {"helixSplash", 0.05, 0.5},     {"helixBrokeFloor", 0.1, 1.0},
    {"helixDie", 0.3, 1.5},
};

// Lowest byte first, as WAV stores numbers: 44 AC 00 00 (hex) reads as 0xAC44 = 44100. Each byte
// is widened to unsigned before the shift, because a byte of 0x80 or more shifted by 24 would not
// fit a signed int. The caller must make sure four bytes exist at the offset.
std::uint32_t read32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

// Gives the raw unsigned value; callers reading samples cast it to a signed 16-bit number
// themselves.
std::uint16_t read16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

// The length is given explicitly because the four characters have no terminator in the file. The
// trailing space of "fmt " is kept.
std::string tag(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::string(reinterpret_cast<const char*>(b.data() + at), 4);
}

// What a player would hear: the 16-bit samples read back out of the file bytes.
std::vector<double> decode(const std::vector<std::uint8_t>& wav) {
    std::vector<double> out;
    // Needs two bytes per step, so an odd byte at the end would be left out instead of read past.
    for (std::size_t at = WavFile::kHeaderBytes; at + 1 < wav.size(); at += 2) {
        // The signed cast restores negative samples: bytes 00 C0 read as 49152, become -16384 and
        // end up as -0.5.
        out.push_back(static_cast<std::int16_t>(read16(wav, at)) / 32768.0);
    }
    return out;
}

// The range is half open and cut to the length of x; an empty range gives 0.
double peakOf(const std::vector<double>& x, std::size_t from, std::size_t to) {
    double peak = 0.0;
    for (std::size_t i = from; i < to && i < x.size(); ++i) {
        peak = std::max(peak, std::abs(x[i]));
    }
    return peak;
}

// Unlike peakOf, this does not cut the range to the data: it must lie inside x and hold at least
// one sample, since its length is the divisor.
double rmsOf(const std::vector<double>& x, std::size_t from, std::size_t to) {
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) {
        sum += x[i] * x[i];
    }
    return std::sqrt(sum / static_cast<double>(to - from));
}

double db(double linear) {
    return ClipStats::toDb(linear);
}

// Clips are made on first use and kept for the rest of the run, so a test that looks at a few clips
// does not wait for the whole set.
class SfxSynth : public ::testing::Test {
protected:
    // Keeps the buffer beside its encoded bytes, so a test can compare the two without encoding
    // again.
    struct Made {
        Clip clip;
        std::vector<std::uint8_t> wav;
    };

    // The reference stays valid while later clips are added, because a std::map does not move its
    // elements on insertion.
    static const Made& get(const std::string& name) {
        auto it = made_.find(name);
        if (it == made_.end()) {
            std::optional<Clip> clip = ClipCatalog::synthesize(name);
            if (!clip) {
                // An exception, because a gtest ASSERT needs a function returning void, and this
                // one must return a reference.
                throw std::runtime_error("no clip named " + name);
            }
            // Encoding comes before the move in the next statement, which gives the clip's
            // contents to the map.
            std::vector<std::uint8_t> wav = WavFile::encode(clip->sound.samples(), kRate);
            it = made_.emplace(name, Made{std::move(*clip), std::move(wav)}).first;
        }
        return it->second;
    }
    static const std::vector<std::uint8_t>& file(const std::string& name) { return get(name).wav; }
    static const Clip& clip(const std::string& name) { return get(name).clip; }

    // Leaves out the music, whose ends must not be silent and which has tests of its own.
    static std::vector<std::string> effectNames() {
        std::vector<std::string> out;
        for (const ClipEntry& entry : ClipCatalog::entries()) {
            if (entry.kind == ClipKind::Effect) {
                out.emplace_back(entry.name);
            }
        }
        return out;
    }

private:
    // Static because gtest builds a new fixture object for each test; a plain member would lose
    // the clips between tests.
    static inline std::map<std::string, Made> made_;
};

TEST_F(SfxSynth, MakesExactlyTheClipsTheGameLoads) {
    std::set<std::string> expected;
    for (const Expected& e : kExpected) {
        expected.insert(e.name);
    }
    // A name repeated in the table would shrink the set, so this also proves that the 37 entries
    // are distinct.
    ASSERT_EQ(expected.size(), 37u);
    std::set<std::string> listed;
    for (const ClipEntry& entry : ClipCatalog::entries()) {
        // The set comparison at the end cannot see duplicates, so they are caught on insertion.
        EXPECT_TRUE(listed.insert(std::string(entry.name)).second) << "listed twice: " << entry.name;
        // Comparing the two conditions checks both directions: bg must be music, and nothing else
        // may be.
        EXPECT_EQ(entry.kind == ClipKind::Music, entry.name == "bg") << entry.name;
    }
    EXPECT_EQ(listed, expected);
}

TEST_F(SfxSynth, BuildWritesAFileForEveryClip) {
    std::set<std::string> built;
    // The build's clip list arrives as one comma-separated string.
    std::stringstream list(VANTREL_SFX_BUILD_CLIPS);
    for (std::string name; std::getline(list, name, ',');) {
        EXPECT_TRUE(built.insert(name).second) << "listed twice: " << name;
    }
    const std::vector<std::string> names = ClipCatalog::names();
    // Fails both for a clip the build leaves out and for a name the catalogue does not know.
    EXPECT_EQ(built, std::set<std::string>(names.begin(), names.end()));
}

TEST_F(SfxSynth, NamesAreLookedUpExactly) {
    // Differs from the real name Score10 only in the case of its first letter.
    EXPECT_FALSE(ClipCatalog::synthesize("score10").has_value());
    EXPECT_FALSE(ClipCatalog::synthesize("").has_value());
    const std::optional<Clip> wood = ClipCatalog::synthesize("roller_Wood");
    ASSERT_TRUE(wood.has_value());
    EXPECT_EQ(wood->name, "roller_Wood");
    EXPECT_EQ(wood->kind, ClipKind::Effect);
}

TEST_F(SfxSynth, EveryFileIsA16BitMonoPcmWav) {
    for (const std::string& name : ClipCatalog::names()) {
        SCOPED_TRACE(name);
        const std::vector<std::uint8_t>& wav = file(name);
        const std::size_t samples = clip(name).sound.size();
        // Stops here on a mismatch, since the reads below use fixed offsets within the 44 header
        // bytes.
        ASSERT_EQ(wav.size(), 44u + 2u * samples);
        EXPECT_EQ(tag(wav, 0), "RIFF");
        // The RIFF size leaves out the tag and the size field itself, 8 bytes together.
        EXPECT_EQ(read32(wav, 4), wav.size() - 8);
        EXPECT_EQ(tag(wav, 8), "WAVE");
        EXPECT_EQ(tag(wav, 12), "fmt ");
        EXPECT_EQ(read32(wav, 16), 16u);
        EXPECT_EQ(read16(wav, 20), 1u);  // PCM
        EXPECT_EQ(read16(wav, 22), 1u);  // mono
        EXPECT_EQ(read32(wav, 24), 44100u);
        // Bytes per second: 44100 samples of 2 bytes on one channel.
        EXPECT_EQ(read32(wav, 28), 88200u);
        EXPECT_EQ(read16(wav, 32), 2u);
        EXPECT_EQ(read16(wav, 34), 16u);
        EXPECT_EQ(tag(wav, 36), "data");
        EXPECT_EQ(read32(wav, 40), 2u * samples);
    }
}

TEST(WavFile, RoundsAndClampsSamplesToSixteenBits) {
    const std::vector<std::uint8_t> wav = WavFile::encode({0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 3.0f, -3.0f}, kRate);
    ASSERT_EQ(wav.size(), 44u + 14u);
    // The limits are symmetric: -3.0 lands on -32767, not on -32768, the lowest value 16 bits can
    // hold.
    const std::vector<std::int16_t> expected{0, 16384, -16384, 32767, -32767, 32767, -32767};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(static_cast<std::int16_t>(read16(wav, 44 + 2 * i)), expected[i]) << "sample " << i;
    }
}

TEST_F(SfxSynth, EffectsAreAudibleShortAndUnclipped) {
    // Walks the whole table, so the music is held to these length and peak limits too.
    for (const Expected& e : kExpected) {
        SCOPED_TRACE(e.name);
        const std::vector<double> x = decode(file(e.name));
        const double seconds = static_cast<double>(x.size()) / kRate;
        EXPECT_GE(seconds, e.minSeconds);
        EXPECT_LE(seconds, e.maxSeconds);
        const double peak = peakOf(x, 0, x.size());
        // The upper limit keeps headroom below full scale; the lower one catches a clip that came
        // out nearly silent.
        EXPECT_LT(db(peak), -1.0);
        EXPECT_GT(db(peak), -12.0);
    }
}

TEST_F(SfxSynth, EffectsStartAndEndInSilence) {
    // 44100 / 4000 gives 11 samples, and the 5 ms below give 220.
    const std::size_t quarterMs = kRate / 4000;
    const std::size_t fiveMs = kRate / 200;
    for (const std::string& name : effectNames()) {
        SCOPED_TRACE(name);
        const std::vector<double> x = decode(file(name));
        const double peak = peakOf(x, 0, x.size());
        // A limit of 0.002 allows at most 65 of the 32768 steps, so the clip neither starts nor
        // stops with a click.
        EXPECT_LT(std::abs(x.front()), 0.002);
        EXPECT_LT(std::abs(x.back()), 0.002);
        // The sound rises from silence and has died away by itself, rather than being cut off.
        EXPECT_LT(peakOf(x, 0, quarterMs), 0.25 * peak);
        // The subtraction is unsigned, so the clip must be longer than 220 samples; the shortest
        // length allowed in the table, 0.05 s, is 2205.
        EXPECT_LT(peakOf(x, x.size() - fiveMs, x.size()), 0.1 * peak);
    }
}

TEST_F(SfxSynth, EffectsShareOneLoudness) {
    for (const std::string& name : effectNames()) {
        SCOPED_TRACE(name);
        // Measured on the buffer's own samples, before rounding to 16 bits.
        const ClipStats stats = ClipStats::of(clip(name).sound.samples());
        EXPECT_GT(db(stats.shortTerm), -21.0);
        EXPECT_LT(db(stats.shortTerm), -12.0);
    }
}

TEST_F(SfxSynth, ScoreSoundsBrightenWithTheScore) {
    // The RMS of the sample-to-sample change over the RMS of the signal grows with the mean frequency.
    const auto brightness = [&](const std::string& name) {
        const std::vector<double> x = decode(file(name));
        std::vector<double> diff(x.size() - 1);
        for (std::size_t i = 0; i + 1 < x.size(); ++i) {
            diff[i] = x[i + 1] - x[i];
        }
        // Dividing by the signal's RMS cancels loudness, leaving pitch. For a pure sine the ratio
        // is 2 sin(pi f / rate): about 0.063 at 441 Hz and 0.126 at 882 Hz.
        return rmsOf(diff, 0, diff.size()) / rmsOf(x, 0, x.size());
    };
    const std::vector<std::string> tiers{"Score10", "Score20", "Score30", "Score40", "Score50", "Score100"};
    for (std::size_t i = 1; i < tiers.size(); ++i) {
        EXPECT_GT(brightness(tiers[i]), brightness(tiers[i - 1])) << tiers[i] << " vs " << tiers[i - 1];
    }
}

TEST_F(SfxSynth, MusicLoopsWithoutASeam) {
    const std::vector<double> x = decode(file("bg"));
    // Also guarantees enough samples for the half-second and 50 ms windows taken below.
    ASSERT_GE(x.size(), static_cast<std::size_t>(30 * kRate));
    EXPECT_LT(db(peakOf(x, 0, x.size())), -1.0);

    // The tune plays on across the join: neither end fades out.
    const std::size_t half = kRate / 2;
    EXPECT_GT(db(rmsOf(x, 0, half)), -40.0);
    EXPECT_GT(db(rmsOf(x, x.size() - half, x.size())), -40.0);

    // Across the join the wave goes on like anywhere else: the step from the last sample to the first,
    // and the change of slope there, are of the size of the steps and slope changes around it.
    const std::size_t around = kRate / 20;
    // Reads the loop as endless. The remainder of a negative number is negative in C++, so n is
    // added and the remainder taken again: -1 becomes n - 1, the last sample.
    const auto at = [&](std::int64_t i) {
        const auto n = static_cast<std::int64_t>(x.size());
        return x[static_cast<std::size_t>(((i % n) + n) % n)];
    };
    const auto n = static_cast<std::int64_t>(x.size());
    std::vector<double> steps;
    std::vector<double> bends;
    for (std::int64_t i = n - static_cast<std::int64_t>(around); i < n + static_cast<std::int64_t>(around); ++i) {
        // Index n - 1 holds the step over the join, and the bends at both indices reach across it.
        // Leaving them out keeps a click from raising the limit it is measured against.
        if (i == n - 1 || i == n) {
            continue;  // these steps and bends span the join itself
        }
        steps.push_back(at(i + 1) - at(i));
        bends.push_back(at(i + 1) - 2.0 * at(i) + at(i - 1));
    }
    const double seamStep = std::abs(at(n) - at(n - 1));
    const double seamBend = std::abs(at(n) - 2.0 * at(n - 1) + at(n - 2));
    // The limit is a multiple of the RMS because ordinary steps exceed it as well: the peak of a
    // sine is about 1.41 times its RMS.
    EXPECT_LE(seamStep, 2.0 * rmsOf(steps, 0, steps.size()));
    EXPECT_LE(seamBend, 3.0 * rmsOf(bends, 0, bends.size()));
}

// The music is seamless by construction: it is rendered into a circular buffer of exactly one loop,
// where notes and echoes that run past the end sound again at the start.
TEST(SoundBuffer, CircularBufferFoldsTheEndOntoTheStart) {
    SoundBuffer loop(0.01, true);
    const auto n = static_cast<std::int64_t>(loop.size());
    loop.add(n + 5, 0.5);
    loop.add(-1, 0.25);
    EXPECT_FLOAT_EQ(loop.samples()[5], 0.5f);
    EXPECT_FLOAT_EQ(loop.samples().back(), 0.25f);

    // Without the circular flag, the same two writes fall outside the buffer and must be dropped,
    // not folded.
    SoundBuffer once(0.01);
    once.add(n + 5, 0.5);
    once.add(-1, 0.25);
    for (const float s : once.samples()) {
        EXPECT_EQ(s, 0.0f);
    }
}

TEST(SoundBuffer, EchoOfALoopWrapsAround) {
    SoundBuffer loop(1.0, true);
    const std::int64_t hit = SoundBuffer::toIndex(0.9);
    loop.add(hit, 1.0);
    // Delay 0.3 s, each further echo half the one before, first echo at full level: 1.0, 0.5,
    // 0.25, 0.125.
    applyEcho(loop, 0.3, 0.5, 1.0);
    const std::vector<float>& x = loop.samples();
    EXPECT_FLOAT_EQ(x[static_cast<std::size_t>(SoundBuffer::toIndex(0.2))], 1.0f);  // 0.9 + 0.3, wrapped
    EXPECT_FLOAT_EQ(x[static_cast<std::size_t>(SoundBuffer::toIndex(0.5))], 0.5f);
    EXPECT_FLOAT_EQ(x[static_cast<std::size_t>(SoundBuffer::toIndex(0.8))], 0.25f);
    // The fourth echo has gone once round the loop: 0.9 + 4 x 0.3 = 2.1 s lands at 0.1 s.
    EXPECT_NEAR(x[static_cast<std::size_t>(SoundBuffer::toIndex(0.1))], 0.125f, 1e-6);

    SoundBuffer once(1.0);
    once.add(hit, 1.0);
    applyEcho(once, 0.3, 0.5, 1.0);
    // The first echo would fall at 1.2 s, past the end of a plain buffer, so nothing may appear at
    // 0.2 s.
    EXPECT_EQ(once.samples()[static_cast<std::size_t>(SoundBuffer::toIndex(0.2))], 0.0f);
}

TEST_F(SfxSynth, MusicIsExactlyOneLoop) {
    const SoundBuffer& tune = clip("bg").sound;
    EXPECT_TRUE(tune.circular());
    // Uses the buffer's own time-to-index conversion, so a fraction of a sample is rounded the
    // same way on both sides.
    EXPECT_EQ(tune.size(), static_cast<std::size_t>(SoundBuffer::toIndex(ArcadeTune::loopSeconds())));
    EXPECT_GE(ArcadeTune::loopSeconds(), 30.0);
}

TEST_F(SfxSynth, EveryRunWritesTheSameBytes) {
    // Once as the build tool makes them, all in a row; once each on its own.
    const std::vector<Clip> all = ClipCatalog::synthesizeAll();
    // The loop below visits just what was made, so a clip left out would go unnoticed without this
    // count.
    ASSERT_EQ(all.size(), kExpected.size());
    for (const Clip& c : all) {
        // The fixture makes its clips one by one as tests ask for them, so any state carried from
        // one clip to the next would show up as different bytes.
        EXPECT_EQ(WavFile::encode(c.sound.samples(), kRate), file(c.name)) << c.name;
    }
}

// The game ships the Ogg Vorbis form: decoded by the game's own reader, every clip must keep its
// length to the sample and sound as loud as it was made (peak, whole-clip and loudest-window levels),
// in a small part of the bytes of the WAV.
TEST_F(SfxSynth, EveryClipShipsAsOggThatSoundsTheSame) {
    std::size_t wavBytes = 0, oggBytes = 0;
    for (const std::string& name : ClipCatalog::names()) {
        SCOPED_TRACE(name);
        const std::vector<float>& made = clip(name).sound.samples();
        std::string error;
        const std::vector<std::uint8_t> ogg = OggVorbisFile::encode(made, kRate, error);
        ASSERT_FALSE(ogg.empty()) << error;
        Log::clearErrors();
        const auto decoded = vt::AudioClip::fromOgg(ogg, name);
        ASSERT_NE(decoded, nullptr) << (Log::errors().empty() ? "" : Log::errors().back());
        EXPECT_EQ(decoded->channels(), 1);
        EXPECT_EQ(decoded->sampleRate(), kRate);
        ASSERT_EQ(decoded->frameCount(), made.size());
        std::vector<float> heard;
        heard.reserve(made.size());
        for (const std::int16_t s : decoded->samples()) heard.push_back(static_cast<float>(s) / 32767.0f);
        const ClipStats before = ClipStats::of(made), after = ClipStats::of(heard);
        EXPECT_NEAR(db(after.peak), db(before.peak), 1.0);
        EXPECT_NEAR(db(after.rms), db(before.rms), 0.3);
        EXPECT_NEAR(db(after.shortTerm), db(before.shortTerm), 0.5);
        wavBytes += file(name).size();
        oggBytes += ogg.size();
    }
    EXPECT_LT(oggBytes * 5, wavBytes) << oggBytes << " bytes of Ogg for " << wavBytes << " of WAV";
}

TEST_F(SfxSynth, EveryRunEncodesTheSameOggBytes) {
    for (const char* name : {"bg", "roll", "Score100"}) {
        std::string error;
        const std::vector<float>& made = clip(name).sound.samples();
        const std::vector<std::uint8_t> first = OggVorbisFile::encode(made, kRate, error);
        EXPECT_FALSE(first.empty()) << error;
        EXPECT_EQ(OggVorbisFile::encode(made, kRate, error), first) << name;
    }
}

}  // namespace
}  // namespace vt::sfx
