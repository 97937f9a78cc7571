#pragma once
// A sound in memory: interleaved 16-bit samples, mono or stereo, at its own sample rate. Clips are
// shared and never change once made; the backends give each one a device buffer the first time it is
// played. The game's clips are Ogg Vorbis files in the assets (WAV is read too), loaded once by path
// and then cached.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

class AudioClip {
public:
    // A clip from a WAV file's bytes: PCM of 8 or 16 bits, or 32-bit float (which the wave writer
    // produces), mono or stereo, in a plain or an extensible format chunk. A malformed or truncated
    // file is logged as an error and gives nothing.
    // Without `keepSamples` the clip knows its layout and length but holds no samples (for a backend
    // that plays nothing).
    static std::shared_ptr<AudioClip> fromWav(std::span<const std::uint8_t> bytes, std::string name,
                                              bool keepSamples = true);
    // A clip from an Ogg Vorbis stream's bytes (mono or stereo), decoded by stb_vorbis. A malformed or
    // truncated stream is logged as an error and gives nothing. Without `keepSamples` only the
    // stream's first and last pages are read (its layout and length), with no decoder set up.
    static std::shared_ptr<AudioClip> fromOgg(std::span<const std::uint8_t> bytes, std::string name,
                                              bool keepSamples = true);
    // A clip from a sound file's bytes, WAV or Ogg Vorbis, told apart by their first bytes.
    static std::shared_ptr<AudioClip> fromFile(std::span<const std::uint8_t> bytes, std::string name,
                                               bool keepSamples = true);
    // A clip from samples made in code. Nothing (logged) when the layout is not one we play.
    static std::shared_ptr<AudioClip> fromSamples(std::string name, std::vector<std::int16_t> interleaved,
                                                  int channels, int sampleRate);

    // The clip at an assets path ("audio/roll.ogg"), read through Resources the first time and cached
    // by path after that. A missing or broken file is logged once and gives nothing from then on.
    static std::shared_ptr<const AudioClip> load(std::string_view path);
    static void clearCache();
    // Whether clips loaded by path keep their samples: only where something plays them (a device or
    // the wave writer); the audio system says so when it starts its backend. A clip cached without
    // samples is read again when samples are wanted.
    static void setLoadedClipsKeepSamples(bool keep);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    std::size_t frameCount() const { return frames_; }
    // Seconds at pitch 1.
    double length() const { return static_cast<double>(frameCount()) / sampleRate_; }
    // Empty for a clip made without its samples.
    std::span<const std::int16_t> samples() const { return samples_; }
    bool hasSamples() const { return !samples_.empty(); }
    // Unique for the life of the process; the backends key their buffers by it.
    std::uint64_t id() const { return id_; }

    static constexpr int kMaxSampleRate = 192000;
    // Longer clips are refused before they are decoded (a damaged length could ask for gigabytes).
    static constexpr double kMaxSeconds = 600.0;

private:
    AudioClip(std::string name, std::vector<std::int16_t> samples, std::size_t frames, int channels, int sampleRate);

    std::string name_;
    std::vector<std::int16_t> samples_;
    std::size_t frames_ = 0;
    int channels_ = 1;
    int sampleRate_ = 44100;
    std::uint64_t id_ = 0;
};

}  // namespace vt
