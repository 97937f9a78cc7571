/*
 * Checks how AudioClip turns WAV and Ogg Vorbis bytes into 16-bit samples, first from files built
 * in memory, then from cut and damaged ones, and last by path through its cache. The tests of bad
 * input hold it to one contract: a load gives either a clip and no logged error, or null and
 * exactly one error. The error log belongs to the whole process, so it is cleared just before the
 * calls whose errors are counted. The clip cache, the assets folder and the switch for keeping
 * samples are shared as well, and the fixture for loading by path puts them back around each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "tests/engine/audio/ScratchDir.h"
#include "tests/engine/audio/WavBytes.h"
#include "tools/sfxsynth/OggVorbisFile.h"

namespace vt {
namespace {

using test::WavBytes;

// A file that must load, with the layout and samples expected from it.
struct GoodCase {
    const char* name;
    std::vector<std::uint8_t> file;
    int channels;
    int sampleRate;
    // Interleaved, one value per channel in turn: {1, -1, 2, -2} in stereo is two frames, (1, -1)
    // and (2, -2).
    std::vector<std::int16_t> samples;
};

// The first argument of fmt is the WAVE format code, 1 for integer PCM and 3 for float, followed
// by channels, sample rate and bits per sample. Besides the plain layouts the table holds files
// that break the rules mildly and must still load, such as a RIFF size of 0.
std::vector<GoodCase> goodCases() {
    // 8-bit samples are unsigned and become (byte - 128) * 256: 0xFF gives 127 * 256 = 32512 and
    // 0x00 gives -32768. Floats are clamped to -1..1, scaled by 32767 and rounded: 0.5 gives
    // 16383.5, so 16384, and -1.0 gives -32767. In the case with bytes after the end, the RIFF
    // size 40 covers "WAVE" (4), the fmt chunk (24), the data header (8) and 4 data bytes, which
    // leaves "xyz" outside. In the last case 6 bytes hold one 4-byte stereo frame, and the 2 left
    // over are dropped.
    return {
        {"8-bit mono, centred on 128", WavBytes().fmt(1, 1, 11025, 8).data({0x80, 0xFF, 0x00, 0x81}).bytes(), 1, 11025,
         {0, 32512, -32768, 256}},
        {"16-bit mono", WavBytes().fmt(1, 1, 44100, 16).data(WavBytes::pcm16({0, 1000, -1000, 32767})).bytes(), 1,
         44100, {0, 1000, -1000, 32767}},
        {"16-bit stereo", WavBytes().fmt(1, 2, 22050, 16).data(WavBytes::pcm16({1, -1, 2, -2})).bytes(), 2, 22050,
         {1, -1, 2, -2}},
        {"float mono, clamped to full scale",
         WavBytes().fmt(3, 1, 48000, 32).data(WavBytes::float32({0.0f, 0.5f, -1.0f, 2.0f})).bytes(), 1, 48000,
         {0, 16384, -32767, 32767}},
        {"extensible 16-bit stereo, as the wave writer writes",
         WavBytes().fmtExtensible(1, 2, 44100, 16).data(WavBytes::pcm16({5, 6, 7, 8})).bytes(), 2, 44100,
         {5, 6, 7, 8}},
        {"extensible float stereo", WavBytes().fmtExtensible(3, 2, 44100, 32).data(WavBytes::float32({1.0f, -0.5f})).bytes(),
         2, 44100, {32767, -16384}},
        {"odd-sized chunks before and between, padded",
         WavBytes().chunk("LIST", {1, 2, 3}).fmt(1, 1, 8000, 16).chunk("junk", {9}).data(WavBytes::pcm16({42})).bytes(),
         1, 8000, {42}},
        {"RIFF size left at 0 by a streaming writer",
         WavBytes().fmt(1, 1, 8000, 16).data(WavBytes::pcm16({3, 4})).bytes(0), 1, 8000, {3, 4}},
        {"bytes after the RIFF end are ignored",
         WavBytes().fmt(1, 1, 8000, 16).data(WavBytes::pcm16({3, 4})).raw({'x', 'y', 'z'}).bytes(36 + 4), 1, 8000, {3, 4}},
        {"a partial frame at the end is dropped", WavBytes().fmt(1, 2, 8000, 16).data({1, 0, 2, 0, 3, 0}).bytes(), 2,
         8000, {1, 2}},
    };
}

TEST(AudioClip, ReadsThePcmLayoutsTheGameUses) {
    for (const GoodCase& c : goodCases()) {
        SCOPED_TRACE(c.name);
        Log::clearErrors();
        const auto clip = AudioClip::fromWav(c.file, "clip");
        ASSERT_NE(clip, nullptr);
        EXPECT_TRUE(Log::errors().empty());
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->sampleRate(), c.sampleRate);
        EXPECT_EQ(std::vector<std::int16_t>(clip->samples().begin(), clip->samples().end()), c.samples);
        // Frames, not samples: four samples in stereo are two frames. Counting samples would
        // double the length of each stereo clip.
        EXPECT_EQ(clip->frameCount(), c.samples.size() / static_cast<std::size_t>(c.channels));
        EXPECT_DOUBLE_EQ(clip->length(), static_cast<double>(clip->frameCount()) / c.sampleRate);
    }
}

TEST(AudioClip, LengthIsFramesOverTheSampleRate) {
    // Half a second of 16-bit stereo at 44.1 kHz.
    const std::vector<std::uint8_t> data(44100 / 2 * 4, 0);
    // The data is 88200 bytes, 22050 frames of 4 bytes each. A length worked out from samples
    // would come to 1.0 here, not 0.5.
    const auto clip = AudioClip::fromWav(WavBytes().fmt(1, 2, 44100, 16).data(data).bytes(), "half");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->frameCount(), 22050u);
    EXPECT_DOUBLE_EQ(clip->length(), 0.5);
}

// A file that must be refused, and why.
struct BadCase {
    const char* name;
    std::vector<std::uint8_t> file;
    // Only a piece of the message is compared, enough to tell that the file failed at the intended
    // check and not at an earlier one.
    const char* reason;  // part of the logged line
};

std::vector<BadCase> badCases() {
    const auto pcm = WavBytes::pcm16({1, 2, 3, 4});
    // RIFX is given a full 12-byte header so that its tag is at fault and not its length. The last
    // argument of fmt sets a block align by hand: 16-bit stereo needs 4 and gets 2. The second
    // argument of data, and the third of chunk, declare a size other than the real one: 1000 for 8
    // bytes, and 0xFFFFFFFF, which would wrap around if added to a 32-bit offset.
    return {
        {"empty", {}, "too short"},
        {"not RIFF", {'R', 'I', 'F', 'X', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}, "not a RIFF file"},
        {"RIFF but not WAVE", WavBytes().fmt(1, 1, 8000, 16).data(pcm).bytes(WavBytes::kActualSize, "AVI "), "not WAVE"},
        {"no fmt chunk", WavBytes().chunk("LIST", {1, 2}).bytes(), "no fmt chunk"},
        {"data before fmt", WavBytes().data(pcm).fmt(1, 1, 8000, 16).bytes(), "before the fmt chunk"},
        {"no data chunk", WavBytes().fmt(1, 1, 8000, 16).bytes(), "no data chunk"},
        {"fmt chunk too short", WavBytes().chunk("fmt ", {1, 0, 1, 0, 0x40, 0x1F, 0, 0}).data(pcm).bytes(),
         "shorter than 16"},
        {"compressed (ADPCM)", WavBytes().fmt(2, 1, 8000, 4, 1).data(pcm).bytes(), "not supported"},
        {"24-bit PCM", WavBytes().fmt(1, 1, 8000, 24).data({1, 2, 3, 4, 5, 6}).bytes(), "not supported"},
        {"three channels", WavBytes().fmt(1, 3, 8000, 16).data({1, 2, 3, 4, 5, 6}).bytes(), "channels"},
        {"sample rate 0", WavBytes().fmt(1, 1, 0, 16).data(pcm).bytes(), "sample rate"},
        {"block align wrong", WavBytes().fmt(1, 2, 8000, 16, 2).data(pcm).bytes(), "block align"},
        {"extensible with an unknown GUID", WavBytes().fmtExtensible(1, 2, 8000, 16, false).data(pcm).bytes(),
         "unknown sub-format"},
        {"data cut short", WavBytes().fmt(1, 1, 8000, 16).data(pcm, 1000).bytes(), "truncated"},
        {"chunk size 0xFFFFFFFF", WavBytes().fmt(1, 1, 8000, 16).chunk("LIST", {}, 0xFFFFFFFFu).data(pcm).bytes(),
         "truncated"},
        {"ends inside a chunk header", WavBytes().fmt(1, 1, 8000, 16).raw({'d', 'a', 't'}).bytes(), "chunk header"},
        {"no samples", WavBytes().fmt(1, 1, 8000, 16).data({}).bytes(), "no samples"},
    };
}

TEST(AudioClip, RejectsMalformedFilesWithOneLoggedError) {
    for (const BadCase& c : badCases()) {
        SCOPED_TRACE(c.name);
        Log::clearErrors();
        EXPECT_EQ(AudioClip::fromWav(c.file, "broken"), nullptr);
        // Asserted, not expected, because the next lines read the first entry.
        ASSERT_EQ(Log::errors().size(), 1u);
        EXPECT_NE(Log::errors()[0].find("\"broken\""), std::string::npos) << Log::errors()[0];
        EXPECT_NE(Log::errors()[0].find(c.reason), std::string::npos) << Log::errors()[0];
    }
}

TEST(AudioClip, EveryTruncationOfAFileIsRejected) {
    const std::vector<std::uint8_t> whole =
        WavBytes().chunk("LIST", {1, 2, 3}).fmt(1, 2, 8000, 16).data(WavBytes::pcm16({1, 2, 3, 4, 5, 6})).bytes();
    // The uncut file has to load, or the refusals below would prove nothing about the cuts.
    ASSERT_NE(AudioClip::fromWav(whole, "whole"), nullptr);
    // Runs from the empty file to the one short of a single byte. Here the data chunk declares
    // more than is left, so even a cut between two frames is refused; a partial frame is forgiven
    // only when the declared size is true.
    for (std::size_t size = 0; size < whole.size(); ++size) {
        SCOPED_TRACE(size);
        Log::clearErrors();
        const std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_EQ(AudioClip::fromWav(cut, "cut"), nullptr);
        EXPECT_EQ(Log::errors().size(), 1u);
    }
}

TEST(AudioClip, AnyDamagedByteEitherLoadsOrLogsOneError) {
    const std::vector<std::uint8_t> whole =
        WavBytes().fmtExtensible(1, 2, 8000, 16).chunk("LIST", {7}).data(WavBytes::pcm16({1, 2, 3, 4})).bytes();
    for (std::size_t at = 0; at < whole.size(); ++at) {
        // In the top byte of a little-endian size, 0x7F makes a number just below 2^31 and 0xFF
        // one far above it, while 0x00 can empty a field. Where the byte already had the value,
        // the file is unchanged and simply loads.
        for (const std::uint8_t value : {std::uint8_t{0x00}, std::uint8_t{0x7F}, std::uint8_t{0xFF}}) {
            std::vector<std::uint8_t> damaged = whole;
            damaged[at] = value;
            Log::clearErrors();
            const auto clip = AudioClip::fromWav(damaged, "damaged");
            // Either outcome is right, as a changed sample is still a sample, but clip and log
            // must agree: no clip without an error, and no error beside a clip.
            EXPECT_EQ(Log::errors().size(), clip ? 0u : 1u) << "byte " << at;
            if (clip) {
                EXPECT_TRUE(clip->channels() == 1 || clip->channels() == 2);
                EXPECT_GT(clip->frameCount(), 0u);
            }
        }
    }
}

TEST(AudioClip, SamplesMadeInCodeMustFormWholeFrames) {
    EXPECT_NE(AudioClip::fromSamples("ok", {1, 2, 3, 4}, 2, 8000), nullptr);
    Log::clearErrors();
    // Three samples leave half a stereo frame. Six samples on six channels would make one whole
    // frame, so there it is the channel count that is refused. A rate of 0 would leave the length
    // to be divided by zero.
    EXPECT_EQ(AudioClip::fromSamples("odd", {1, 2, 3}, 2, 8000), nullptr);
    EXPECT_EQ(AudioClip::fromSamples("empty", {}, 1, 8000), nullptr);
    EXPECT_EQ(AudioClip::fromSamples("surround", {1, 2, 3, 4, 5, 6}, 6, 8000), nullptr);
    EXPECT_EQ(AudioClip::fromSamples("rate", {1}, 1, 0), nullptr);
    EXPECT_EQ(Log::errors().size(), 4u);
}

// A short tone as the build's encoder writes it: the form the game's clips ship in.
std::vector<std::uint8_t> oggTone(std::size_t frames, int sampleRate = 22050) {
    std::vector<float> samples(frames);
    // The phase steps 0.06 radians per sample whatever the rate, about 210 Hz at 22050 Hz, so a
    // test can work out sample i again from i alone. The peak of 0.5 leaves room for the codec to
    // overshoot without clipping.
    for (std::size_t i = 0; i < frames; ++i) samples[i] = 0.5f * std::sin(0.06f * static_cast<float>(i));
    std::string error;
    return sfx::OggVorbisFile::encode(samples, sampleRate, error);
}

TEST(AudioClip, ReadsOggVorbisToTheSample) {
    // Vorbis decodes in blocks, so a sound of 1 or 100 samples has the right length only if the
    // padding after its end is cut off.
    for (const std::size_t frames : {std::size_t{1}, std::size_t{100}, std::size_t{4096}, std::size_t{22050}}) {
        SCOPED_TRACE(frames);
        const std::vector<std::uint8_t> ogg = oggTone(frames);
        Log::clearErrors();
        const auto clip = AudioClip::fromFile(ogg, "tone");
        ASSERT_NE(clip, nullptr);
        EXPECT_TRUE(Log::errors().empty());
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_EQ(clip->sampleRate(), 22050);
        EXPECT_EQ(clip->frameCount(), frames);
        ASSERT_EQ(clip->samples().size(), frames);
        // Lossy, but the tone is there: the samples follow it closely.
        double error = 0.0;
        for (std::size_t i = 0; i < frames; ++i) {
            // Dividing by 32767 brings the sample back to -1..1. The largest single deviation is
            // kept, so one bad stretch cannot hide in an average.
            error = std::max(error, std::abs(clip->samples()[i] / 32767.0 - 0.5 * std::sin(0.06 * static_cast<double>(i))));
        }
        // The very short tones are held only to their length. For the longer ones 0.05 is a tenth
        // of the tone's peak.
        if (frames >= 4096) {
            EXPECT_LT(error, 0.05);
        }
        // With false the samples are left out, yet the length must come out the same.
        const auto silent = AudioClip::fromOgg(ogg, "tone", false);
        ASSERT_NE(silent, nullptr);
        EXPECT_EQ(silent->frameCount(), frames);
        EXPECT_FALSE(silent->hasSamples());
    }
}

// A cut or damaged Ogg file is never played past what it holds: it is refused with one error, or
// read as the shorter sound its whole pages hold.
TEST(AudioClip, DamagedOrTruncatedOggIsRefusedOrReadWhole) {
    const std::vector<std::uint8_t> whole = oggTone(22050);
    ASSERT_GT(whole.size(), 400u);
    std::vector<std::vector<std::uint8_t>> variants;
    // Cuts at each length from 0 to 200, where the headers lie, then every 97 bytes through the
    // audio.
    for (std::size_t size = 0; size < whole.size(); size += size < 200 ? 1 : 97) {
        variants.emplace_back(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
    }
    for (std::size_t at = 0; at < whole.size(); at += 13) {
        std::vector<std::uint8_t> damaged = whole;
        // XOR with a value other than zero changes the byte whatever it was, so none of these
        // variants equals the whole file.
        damaged[at] ^= 0xA5;
        variants.push_back(std::move(damaged));
    }
    std::size_t refused = 0;
    for (const std::vector<std::uint8_t>& bytes : variants) {
        Log::clearErrors();
        const auto clip = AudioClip::fromFile(bytes, "damaged");
        EXPECT_EQ(Log::errors().size(), clip ? 0u : 1u) << bytes.size() << " bytes";
        if (clip) {
            // The tone is mono, so samples and frames are the same number. Damage may shorten the
            // sound but never make it longer than the 22050 frames encoded.
            EXPECT_EQ(clip->samples().size(), clip->frameCount());
            EXPECT_LE(clip->frameCount(), std::size_t{22050});
        } else {
            ++refused;
            EXPECT_NE(Log::errors()[0].find("\"damaged\""), std::string::npos) << Log::errors()[0];
        }
    }
    // The lengths 0 to 199 make up these 200 cuts.
    EXPECT_GE(refused, 200u);  // every cut inside the headers at least
}

// Without its samples a clip is read from its first and last pages alone: the same layout and
// length as decoding it whole, and a file cut short (its last page lost) is refused with one error.
TEST(AudioClip, AnOggClipReadWithoutSamplesKnowsItsLengthFromItsPages) {
    for (const int rate : {8000, 22050, 44100}) {
        for (const std::size_t frames : {std::size_t{1}, std::size_t{3000}, std::size_t{50000}}) {
            SCOPED_TRACE(std::to_string(rate) + " Hz, " + std::to_string(frames) + " frames");
            const std::vector<std::uint8_t> ogg = oggTone(frames, rate);
            // The full decode is the measure: the length read from the pages must equal the one
            // found by decoding the same bytes.
            const auto decoded = AudioClip::fromOgg(ogg, "tone", true);
            const auto layout = AudioClip::fromOgg(ogg, "tone", false);
            ASSERT_NE(decoded, nullptr);
            ASSERT_NE(layout, nullptr);
            EXPECT_EQ(layout->frameCount(), decoded->frameCount());
            EXPECT_EQ(layout->sampleRate(), rate);
            EXPECT_EQ(layout->channels(), 1);
            EXPECT_FALSE(layout->hasSamples());
        }
    }
    const std::vector<std::uint8_t> whole = oggTone(22050);
    // The cuts are an empty file, one inside the first page's header, one just after that 58-byte
    // page, one halfway, and one that lacks only its final byte. That single byte is enough to
    // spoil the last page, from which the length is read.
    for (const std::size_t cut : {std::size_t{0}, std::size_t{20}, std::size_t{60}, whole.size() / 2, whole.size() - 1}) {
        SCOPED_TRACE(cut);
        Log::clearErrors();
        const std::vector<std::uint8_t> bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_EQ(AudioClip::fromOgg(bytes, "cut", false), nullptr);
        ASSERT_EQ(Log::errors().size(), 1u);
        EXPECT_NE(Log::errors()[0].find("\"cut\""), std::string::npos) << Log::errors()[0];
    }
}

// Gives each test an assets folder of its own and an empty cache. Tests write different files
// under the same path, audio/roll.wav, so a clip left in the cache by one would be handed to the
// next.
class AudioClipCache : public ::testing::Test {
protected:
    void SetUp() override {
        // Must be read before the folder is replaced, as TearDown puts this value back.
        previous_ = Resources::assetsDir();
        Resources::setAssetsDir(dir_.path());
        std::filesystem::create_directories(dir_.path() / "audio");
        AudioClip::clearCache();
    }
    void TearDown() override {
        AudioClip::clearCache();
        // A test that opens the null backend leaves loaded clips without samples; other tests in
        // the process expect to find them.
        AudioClip::setLoadedClipsKeepSamples(true);
        Resources::setAssetsDir(previous_);
    }
    // The path is relative to the scratch folder, and its directory must exist already, since a
    // stream creates files but no folders; SetUp makes audio. An existing file is emptied first,
    // so writing {} leaves a file of 0 bytes.
    void write(const std::string& path, const std::vector<std::uint8_t>& bytes) const {
        std::ofstream out(dir_.path() / path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    test::ScratchDir dir_;
    std::filesystem::path previous_;
};

TEST_F(AudioClipCache, LoadsOnceByPathAndNamesTheClipAfterTheFile) {
    write("audio/roll.wav", WavBytes().fmt(1, 1, 44100, 16).data(WavBytes::pcm16({1, 2})).bytes());
    const auto first = AudioClip::load("audio/roll.wav");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "roll");
    // The file changing on disk does not matter any more: the cache answers.
    write("audio/roll.wav", {});
    // Compares pointers: it must be the very same clip, not an equal one read again.
    EXPECT_EQ(AudioClip::load("audio/roll.wav"), first);
    AudioClip::clearCache();
    Log::clearErrors();
    // With the cache dropped the emptied file is really read, and refused. That shows the answer
    // before came from memory.
    EXPECT_EQ(AudioClip::load("audio/roll.wav"), nullptr);
    EXPECT_EQ(Log::errors().size(), 1u);
}

// With no device the clips only keep time: their length is all the null backend needs, so their
// samples are not held; once something plays them (a device, the wave writer) they are read whole.
TEST_F(AudioClipCache, ClipsForTheNullBackendHoldTheirLengthButNoSamples) {
    // 4410 samples at 44100 Hz last 0.1 s. They are all 300, not 0, so that samples really read
    // can be told from silence.
    const std::vector<std::int16_t> samples(4410, 300);
    std::vector<std::uint8_t> pcm;
    for (const std::int16_t s : samples) {
        const std::vector<std::uint8_t> one = WavBytes::pcm16({s});
        pcm.insert(pcm.end(), one.begin(), one.end());
    }
    write("audio/roll.wav", WavBytes().fmt(1, 1, 44100, 16).data(pcm).bytes());
    {
        // Opening the null backend is what makes the load below leave its samples out; nothing
        // else in the block asks for it.
        const AudioSystem silent(AudioConfig{.backend = AudioBackendKind::Null});
        const auto clip = AudioClip::load("audio/roll.wav");
        ASSERT_NE(clip, nullptr);
        EXPECT_FALSE(clip->hasSamples());
        EXPECT_TRUE(clip->samples().empty());
        EXPECT_EQ(clip->frameCount(), samples.size());
        EXPECT_DOUBLE_EQ(clip->length(), 0.1);
    }
    AudioClip::setLoadedClipsKeepSamples(true);
    // Same path as before, but the clip loaded in the block has no samples and can't serve here.
    // The cache must not answer with it once samples are wanted, so the file is read again, whole.
    const auto played = AudioClip::load("audio/roll.wav");
    ASSERT_NE(played, nullptr);
    EXPECT_EQ(std::vector<std::int16_t>(played->samples().begin(), played->samples().end()), samples);
    // From now on the full clip is the cached one.
    EXPECT_EQ(AudioClip::load("audio/roll.wav"), played);
}

TEST_F(AudioClipCache, OggClipsLoadByPathLikeWavOnes) {
    write("audio/bg.ogg", oggTone(2205, 44100));
    {
        const AudioSystem silent(AudioConfig{.backend = AudioBackendKind::Null});
        const auto timed = AudioClip::load("audio/bg.ogg");
        ASSERT_NE(timed, nullptr);
        EXPECT_EQ(timed->name(), "bg");
        EXPECT_FALSE(timed->hasSamples());
        // 2205 frames at 44100 Hz are 0.05 s, known without decoding the audio.
        EXPECT_DOUBLE_EQ(timed->length(), 0.05);
    }
    AudioClip::setLoadedClipsKeepSamples(true);
    const auto played = AudioClip::load("audio/bg.ogg");
    ASSERT_NE(played, nullptr);
    EXPECT_EQ(played->samples().size(), 2205u);
}

TEST_F(AudioClipCache, AMissingOrBrokenClipIsReportedOnce) {
    // Four bytes with the right tag, but too short to be a WAV file.
    write("audio/bad.wav", {'R', 'I', 'F', 'F'});
    Log::clearErrors();
    // Three rounds over two bad paths give two errors, not six: a failed load is remembered like a
    // good one, so a clip asked for again and again does not flood the log.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(AudioClip::load("audio/missing.wav"), nullptr);
        EXPECT_EQ(AudioClip::load("audio/bad.wav"), nullptr);
    }
    ASSERT_EQ(Log::errors().size(), 2u);
    // The errors stand in the order of the first round. A missing file is named by its path, a
    // broken one by its clip name, the file name without folder and extension.
    EXPECT_NE(Log::errors()[0].find("audio/missing.wav"), std::string::npos);
    EXPECT_NE(Log::errors()[1].find("\"bad\""), std::string::npos);
}

}  // namespace
}  // namespace vt
