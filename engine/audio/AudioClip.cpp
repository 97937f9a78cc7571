/*
 * Turns the bytes of a WAV or Ogg Vorbis file, or ready-made samples, into clips of 16-bit
 * interleaved PCM, and caches the clips loaded by path. Loading runs from path to bytes, then by
 * the leading tag to one of two readers, which check the layout before they build a clip. A
 * refused input is logged with its reason and gives a null pointer. Either reader can also make a
 * clip without samples, which still knows its frames, channels and rate, so its length can be
 * worked out when nothing will be heard. Whether loaded clips keep their samples is one
 * process-wide switch, read at each load.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>
#include <unordered_map>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace vt {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
// Bytes 2..15 of every standard sub-format GUID (KSDATAFORMAT_SUBTYPE_*); the first two hold the tag.
constexpr std::uint8_t kSubFormatTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                             0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// Built byte by byte, so it reads little-endian data at any alignment on any host: 0x44 0xAC gives
// 0xAC44, which is 44100.
std::uint16_t u16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t u32(const std::uint8_t* p) {
    // Each byte is widened before its shift; as a plain int, a top byte of 0x80 or more would be
    // shifted into the sign bit.
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
// Reads four bytes without a length, so the caller must have checked that they are there.
bool isTag(const std::uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }
std::string tagText(const std::uint8_t* p) {
    std::string text(reinterpret_cast<const char*>(p), 4);
    for (char& c : text) {
        // Makes the tag printable for an error message. Bytes from 0x80 up are caught whether char
        // is signed (they are negative, below 0x20) or unsigned (they are above 0x7E).
        if (c < 0x20 || c > 0x7E) c = '?';
    }
    return text;
}

// ---- Ogg pages: enough of the container to learn a stream's layout and length without decoding

struct OggPage {
    std::size_t end = 0;  // the offset just past the page's body
    std::uint8_t flags = 0;
    // On an audio page, the count of frames the stream has reached once the page's packets are
    // decoded; on the last page this is the clip's length.
    std::uint64_t granule = 0;
    std::size_t bodyAt = 0;
};

constexpr std::uint8_t kOggLastPage = 0x04;

// The page whose header begins at `at`, when a whole one does.
std::optional<OggPage> oggPageAt(std::span<const std::uint8_t> bytes, std::size_t at) {
    const std::size_t size = bytes.size();
    // The fixed header is 27 bytes, so that much must be present before the tag, the version byte
    // and the segment count are read.
    if (at + 27 > size || !isTag(bytes.data() + at, "OggS") || bytes[at + 4] != 0) return std::nullopt;
    const std::size_t segments = bytes[at + 26];
    if (at + 27 + segments > size) return std::nullopt;
    std::size_t body = 0;
    // The body's length is the sum of the segment table that follows the header. With two segments
    // of 255 and 45 bytes at offset 0, the body starts at 29 and ends at 329.
    for (std::size_t i = 0; i < segments; ++i) body += bytes[at + 27 + i];
    OggPage page;
    page.bodyAt = at + 27 + segments;
    page.end = page.bodyAt + body;
    if (page.end > size) return std::nullopt;
    page.flags = bytes[at + 5];
    // The granule position is little-endian in bytes 6 to 13, so the loop starts from the highest
    // byte and shifts the others in below it.
    for (int i = 7; i >= 0; --i) page.granule = (page.granule << 8) | bytes[at + 6 + static_cast<std::size_t>(i)];
    return page;
}

struct OggLayout {
    int channels = 0;
    std::uint32_t sampleRate = 0;
    std::size_t frames = 0;
};

// A Vorbis stream's layout from its identification header (the first page) and its length from the
// granule position of its last page: what a backend that plays nothing needs, read without setting
// up a decoder (which costs as much as many frames of play for each clip).
std::optional<OggLayout> oggLayout(std::span<const std::uint8_t> bytes, std::string& error) {
    const std::optional<OggPage> first = oggPageAt(bytes, 0);
    // The fields read below reach byte 15 of the body, hence the 16 bytes asked for.
    if (!first || first->end - first->bodyAt < 16) {
        error = "its first page does not hold a Vorbis identification header";
        return std::nullopt;
    }
    const std::uint8_t* id = bytes.data() + first->bodyAt;
    // Packet type 1, the codec's name, then a version that must be 0.
    if (id[0] != 1 || std::memcmp(id + 1, "vorbis", 6) != 0 || u32(id + 7) != 0) {
        error = "its first page does not hold a Vorbis identification header";
        return std::nullopt;
    }
    OggLayout layout;
    layout.channels = id[11];
    layout.sampleRate = u32(id + 12);
    // The last page ends the file and says so; a file cut short has lost it.
    for (std::size_t at = bytes.size() >= 27 ? bytes.size() - 27 : 0;; --at) {
        // The search goes backwards from the last offset where a bare header would fit. Asking
        // that the page end exactly at the end of the file rejects an "OggS" that merely turns up
        // inside a body.
        if (const std::optional<OggPage> page = oggPageAt(bytes, at); page && page->end == bytes.size()) {
            // A granule of all ones means that no packet ends on this page, so it gives no length.
            if (!(page->flags & kOggLastPage) || page->granule == ~std::uint64_t{0}) break;
            // Capped because size_t may be 32 bits wide, where a plain cast could turn a huge
            // length into a small, plausible one.
            layout.frames = static_cast<std::size_t>(std::min<std::uint64_t>(page->granule, std::numeric_limits<std::size_t>::max()));
            return layout;
        }
        if (at == 0 || bytes.size() - at > 65307) break;  // a page is at most 65,307 bytes
    }
    error = "it has no samples (or its last page is missing: a truncated file)";
    return std::nullopt;
}

struct WavFormat {
    std::uint16_t tag = 0;  // PCM or float, after unwrapping an extensible chunk
    int channels = 0;
    int sampleRate = 0;
    int blockAlign = 0;
    int bits = 0;
};

struct WavLayout {
    WavFormat format;
    // Points into the caller's bytes, so a layout must not outlive them.
    const std::uint8_t* data = nullptr;
    std::size_t dataBytes = 0;
};

// Reads a fmt chunk and accepts only what decode() can handle, so later steps need not check the
// format again. On success blockAlign is at least 1, which fromWav() relies on when it divides by
// it.
std::optional<WavFormat> parseFormat(const std::uint8_t* body, std::size_t size, std::string& error) {
    if (size < 16) {
        error = "fmt chunk is " + std::to_string(size) + " bytes, shorter than 16";
        return std::nullopt;
    }
    WavFormat f;
    f.tag = u16(body);
    f.channels = u16(body + 2);
    // Capped before the cast so that a rate above the int range does not turn negative.
    f.sampleRate = static_cast<int>(std::min<std::uint32_t>(u32(body + 4), 0x7FFFFFFF));
    f.blockAlign = u16(body + 12);
    f.bits = u16(body + 14);
    if (f.tag == kFormatExtensible) {
        // An extensible chunk carries 22 extra bytes after its own size field: 16 + 2 + 22 = 40.
        // The sub-format GUID fills the last 16, from byte 24.
        if (size < 40 || u16(body + 16) < 22) {
            error = "extensible fmt chunk is too short";
            return std::nullopt;
        }
        if (std::memcmp(body + 26, kSubFormatTail, sizeof kSubFormatTail) != 0) {
            error = "extensible fmt chunk names an unknown sub-format";
            return std::nullopt;
        }
        // From here on the real tag stands in for the wrapper, so the checks below treat both
        // kinds of chunk alike.
        f.tag = u16(body + 24);
    }
    const bool pcm = f.tag == kFormatPcm && (f.bits == 8 || f.bits == 16);
    const bool floating = f.tag == kFormatFloat && f.bits == 32;
    if (!pcm && !floating) {
        error = "sample format " + std::to_string(f.tag) + " with " + std::to_string(f.bits) +
                " bits is not supported (8- or 16-bit PCM, 32-bit float)";
        return std::nullopt;
    }
    if (f.channels != 1 && f.channels != 2) {
        error = std::to_string(f.channels) + " channels are not supported (mono or stereo)";
        return std::nullopt;
    }
    if (f.sampleRate < 1 || f.sampleRate > AudioClip::kMaxSampleRate) {
        error = "sample rate " + std::to_string(f.sampleRate) + " is out of range";
        return std::nullopt;
    }
    // decode() steps by the sample size alone, so frames with padding would be read out of step.
    // 16-bit stereo must give 2 * 16 / 8 = 4.
    if (f.blockAlign != f.channels * f.bits / 8) {
        error = "block align " + std::to_string(f.blockAlign) + " does not match " + std::to_string(f.channels) +
                " channels of " + std::to_string(f.bits) + " bits";
        return std::nullopt;
    }
    return f;
}

// Walks the RIFF chunks up to the format and the first data chunk. Sizes are never trusted: every
// read is checked against the bytes that are really there.
std::optional<WavLayout> parseLayout(std::span<const std::uint8_t> bytes, std::string& error) {
    const std::size_t size = bytes.size();
    const std::uint8_t* base = bytes.data();
    if (size < 12) {
        error = "file is " + std::to_string(size) + " bytes, too short for a WAV header";
        return std::nullopt;
    }
    if (!isTag(base, "RIFF")) {
        error = "not a RIFF file";
        return std::nullopt;
    }
    if (!isTag(base + 8, "WAVE")) {
        error = "RIFF file of type \"" + tagText(base + 8) + "\", not WAVE";
        return std::nullopt;
    }
    // Some writers leave the RIFF size at 0 or too large; then the file's own end bounds the walk.
    const std::uint64_t riffEnd = static_cast<std::uint64_t>(u32(base + 4)) + 8;
    // The end is 64-bit so that adding 8 to a size near 4 GiB cannot wrap. A RIFF size of 0 gives
    // 8, which is below 12, so the file's size is used; bytes after a valid RIFF end are ignored.
    const std::size_t end = (riffEnd >= 12 && riffEnd <= size) ? static_cast<std::size_t>(riffEnd) : size;

    std::optional<WavFormat> format;
    WavLayout layout;
    bool haveData = false;
    std::size_t pos = 12;
    while (!(format && haveData)) {
        // pos starts at 12 and is later clamped to end, and end is at least 12, so this
        // subtraction cannot wrap below zero.
        if (end - pos < 8) {
            if (end - pos > 0) {
                error = "file ends inside a chunk header";
            } else {
                error = format ? "no data chunk" : "no fmt chunk";
            }
            return std::nullopt;
        }
        const std::uint8_t* header = base + pos;
        const std::size_t chunkSize = u32(header + 4);
        const std::size_t body = pos + 8;
        const std::size_t available = end - body;
        // Compared with what remains rather than by adding to the offset, since a huge declared
        // size could overflow the sum where size_t is 32 bits.
        if (chunkSize > available) {
            error = "chunk \"" + tagText(header) + "\" declares " + std::to_string(chunkSize) + " bytes but " +
                    std::to_string(available) + " remain (truncated file)";
            return std::nullopt;
        }
        // Chunks with other tags, and a second fmt chunk, fall through both branches and are
        // skipped by their size.
        if (isTag(header, "fmt ") && !format) {
            format = parseFormat(base + body, chunkSize, error);
            if (!format) return std::nullopt;
        } else if (isTag(header, "data") && !haveData) {
            if (!format) {
                error = "data chunk comes before the fmt chunk";
                return std::nullopt;
            }
            layout.data = base + body;
            layout.dataBytes = chunkSize;
            haveData = true;
        }
        // Chunks are padded to an even size; a missing pad byte at the very end is tolerated.
        pos = std::min(end, body + chunkSize + (chunkSize & 1u));
    }
    layout.format = *format;
    return layout;
}

// Scales to a symmetric range: 1.0 gives 32767, -1.0 gives -32767, 0.5 gives 16384, and 2.0 is
// clamped to 32767.
std::int16_t floatToPcm(float v) {
    // Tested first because clamp lets NaN through and rounding it to an integer has no defined
    // result.
    if (!(v == v)) return 0;  // NaN
    v = std::clamp(v, -1.0f, 1.0f);
    return static_cast<std::int16_t>(std::lround(v * 32767.0f));
}

// Needs frames * blockAlign bytes at layout.data; fromWav() rounds the frame count down to ensure
// this.
std::vector<std::int16_t> decode(const WavLayout& layout, std::size_t frames) {
    const WavFormat& f = layout.format;
    const std::size_t count = frames * static_cast<std::size_t>(f.channels);
    std::vector<std::int16_t> out(count);
    const std::uint8_t* p = layout.data;
    for (std::size_t i = 0; i < count; ++i) {
        if (f.bits == 8) {
            // 8-bit WAV samples are unsigned with silence at 128: 128 becomes 0, 0 becomes -32768
            // and 255 becomes 32512.
            out[i] = static_cast<std::int16_t>((static_cast<int>(p[i]) - 128) * 256);
        } else if (f.bits == 16) {
            out[i] = static_cast<std::int16_t>(u16(p + 2 * i));
        } else {
            const std::uint32_t raw = u32(p + 4 * i);
            float v = 0.0f;
            // Copies the bits, since a value cast would turn the pattern into a number of its own
            // size.
            std::memcpy(&v, &raw, sizeof v);
            out[i] = floatToPcm(v);
        }
    }
    return out;
}

// Ids start at 1 and stay distinct even when clips are made on several threads at once.
std::uint64_t nextClipId() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

// The switch behind setLoadedClipsKeepSamples(), consulted by load(). In the from...() readers a
// parameter of the same name hides it, so those obey their caller instead.
bool& keepSamples() {
    static bool keep = true;
    return keep;
}

// Keyed by the path as given, so two spellings of one path are two entries. A null value records a
// load that failed.
std::unordered_map<std::string, std::shared_ptr<const AudioClip>>& cache() {
    static std::unordered_map<std::string, std::shared_ptr<const AudioClip>> clips;
    return clips;
}

}  // namespace

// The frame count is passed apart from the samples because a clip may be made without them.
AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, std::size_t frames, int channels,
                     int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), frames_(frames), channels_(channels),
      sampleRate_(sampleRate), id_(nextClipId()) {}

std::shared_ptr<AudioClip> AudioClip::fromWav(std::span<const std::uint8_t> bytes, std::string name, bool keepSamples) {
    std::string error;
    const std::optional<WavLayout> layout = parseLayout(bytes, error);
    if (!layout) {
        Log::errorf("Audio: clip \"%s\" is not a usable WAV file: %s", name.c_str(), error.c_str());
        return nullptr;
    }
    const auto blockAlign = static_cast<std::size_t>(layout->format.blockAlign);
    // Rounds down to whole frames: 10 bytes of 16-bit stereo make 2 frames, and the 2 bytes left
    // over are dropped with a warning below.
    const std::size_t frames = layout->dataBytes / blockAlign;
    if (frames == 0) {
        Log::errorf("Audio: clip \"%s\" is not a usable WAV file: it has no samples", name.c_str());
        return nullptr;
    }
    if (layout->dataBytes % blockAlign != 0) {
        Log::warningf("Audio: clip \"%s\" ends in a partial frame; dropped", name.c_str());
    }
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name),
                                                    keepSamples ? decode(*layout, frames) : std::vector<std::int16_t>{},
                                                    frames, layout->format.channels, layout->format.sampleRate));
}

std::shared_ptr<AudioClip> AudioClip::fromOgg(std::span<const std::uint8_t> bytes, std::string name, bool keepSamples) {
    // Holds the name by reference, so it must not be called once the name has been moved into a
    // clip.
    auto refuse = [&name](const std::string& why) {
        Log::errorf("Audio: clip \"%s\" is not a usable Ogg Vorbis file: %s", name.c_str(), why.c_str());
        return nullptr;
    };
    // stb_vorbis takes the length as an int.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return refuse("it is too large");
    // This path reads just the first and last pages and repeats the decoder path's limits on
    // channels, rate and length, so a clip over those limits is refused in either mode.
    if (!keepSamples) {
        std::string why;
        const std::optional<OggLayout> layout = oggLayout(bytes, why);
        if (!layout) return refuse(why);
        if (layout->channels != 1 && layout->channels != 2) {
            return refuse(std::to_string(layout->channels) + " channels are not supported (mono or stereo)");
        }
        if (layout->sampleRate < 1 || layout->sampleRate > static_cast<std::uint32_t>(kMaxSampleRate)) {
            return refuse("sample rate " + std::to_string(layout->sampleRate) + " is out of range");
        }
        const int sampleRate = static_cast<int>(layout->sampleRate);
        if (layout->frames == 0) return refuse("it has no samples");
        // The length comes from the file's own claim, so it is bounded before use. At 48000 Hz,
        // 96000 frames count as 2 s.
        if (static_cast<double>(layout->frames) > kMaxSeconds * sampleRate) {
            return refuse("it says it lasts " + std::to_string(layout->frames / layout->sampleRate) +
                          " s, longer than a clip may be");
        }
        return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), {}, layout->frames, layout->channels, sampleRate));
    }
    int error = 0;
    stb_vorbis* stream = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr);
    if (!stream) return refuse("its headers do not decode (stb_vorbis error " + std::to_string(error) + ")");
    // Closes the decoder on each of the returns below, refusals included.
    struct Closer {
        stb_vorbis* stream;
        ~Closer() { stb_vorbis_close(stream); }
    } closer{stream};
    const stb_vorbis_info info = stb_vorbis_get_info(stream);
    const int channels = info.channels;
    const int sampleRate = static_cast<int>(std::min<unsigned>(info.sample_rate, 0x7FFFFFFF));
    if (channels != 1 && channels != 2) return refuse(std::to_string(channels) + " channels are not supported (mono or stereo)");
    if (sampleRate < 1 || sampleRate > kMaxSampleRate) return refuse("sample rate " + std::to_string(sampleRate) + " is out of range");
    const std::size_t frames = stb_vorbis_stream_length_in_samples(stream);
    if (frames == 0) return refuse("it has no samples (or its last page is missing: a truncated file)");
    // Must come before the resize below, which allocates memory for as many frames as the file
    // claims.
    if (static_cast<double>(frames) > kMaxSeconds * sampleRate) {
        return refuse("it says it lasts " + std::to_string(frames / static_cast<std::size_t>(sampleRate)) +
                      " s, longer than a clip may be");
    }
    std::vector<std::int16_t> samples;
    if (keepSamples) {
        if (stb_vorbis_seek_start(stream) == 0) return refuse("it cannot be read from its start");
        samples.resize(frames * static_cast<std::size_t>(channels));
        std::size_t decoded = 0;
        while (decoded < frames) {
            // Counted in single samples, all channels together, while the decoder returns frames:
            // 100 stereo frames left make room for 200.
            const std::size_t room = (frames - decoded) * static_cast<std::size_t>(channels);
            const int got = stb_vorbis_get_samples_short_interleaved(
                stream, channels, samples.data() + decoded * static_cast<std::size_t>(channels),
                static_cast<int>(std::min<std::size_t>(room, 1u << 20)));
            // Nothing more can be decoded; without this exit a damaged stream would loop forever.
            if (got <= 0) break;
            decoded += static_cast<std::size_t>(got);
        }
        // Refused rather than kept, as the rest of the buffer would be silence the file does not
        // contain.
        if (decoded < frames) {
            return refuse("it ends after " + std::to_string(decoded) + " of its " + std::to_string(frames) +
                          " samples (a damaged or truncated file)");
        }
    }
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(samples), frames, channels, sampleRate));
}

std::shared_ptr<AudioClip> AudioClip::fromFile(std::span<const std::uint8_t> bytes, std::string name, bool keepSamples) {
    // The size is checked first because the tag test reads four bytes. Whatever is not Ogg goes to
    // the WAV reader, whose error then describes it.
    if (bytes.size() >= 4 && isTag(bytes.data(), "OggS")) return fromOgg(bytes, std::move(name), keepSamples);
    return fromWav(bytes, std::move(name), keepSamples);
}

std::shared_ptr<AudioClip> AudioClip::fromSamples(std::string name, std::vector<std::int16_t> interleaved, int channels,
                                                  int sampleRate) {
    const char* problem = nullptr;
    if (channels != 1 && channels != 2) {
        problem = "only mono and stereo clips are played";
    } else if (sampleRate < 1 || sampleRate > kMaxSampleRate) {
        // The order of these tests matters: the channel count is known to be 1 or 2 before the
        // next one divides by it.
        problem = "the sample rate is out of range";
    } else if (interleaved.empty() || interleaved.size() % static_cast<std::size_t>(channels) != 0) {
        problem = "the samples do not make whole frames";
    }
    if (problem) {
        Log::errorf("Audio: clip \"%s\" cannot be made: %s", name.c_str(), problem);
        return nullptr;
    }
    const std::size_t frames = interleaved.size() / static_cast<std::size_t>(channels);
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(interleaved), frames, channels, sampleRate));
}

std::shared_ptr<const AudioClip> AudioClip::load(std::string_view path) {
    auto& clips = cache();
    const std::string key(path);
    // A cached entry serves if it is a remembered failure, has samples, or samples are not wanted
    // now. A clip loaded without samples is therefore read again once they are wanted, and the new
    // clip has a new id.
    if (auto it = clips.find(key); it != clips.end() && (!it->second || it->second->hasSamples() || !keepSamples())) {
        return it->second;
    }

    std::shared_ptr<const AudioClip> clip;
    if (const auto bytes = Resources::loadBytes(path)) {
        // The clip is named after the bare file name, so "sfx/hit.ogg" becomes "hit"; the cache
        // still keys on the full path.
        clip = fromFile(*bytes, std::filesystem::path(key).stem().string(), keepSamples());
    } else {
        Log::errorf("Audio: no clip file at \"%s\"", key.c_str());
    }
    // A failure is remembered too, so a missing clip is reported once, not on every play.
    clips.insert_or_assign(key, clip);
    return clip;
}

// Affects later loads. Clips already cached keep the samples they have.
void AudioClip::setLoadedClipsKeepSamples(bool keep) { keepSamples() = keep; }

// Forgets failures too, so a path that was missing is tried again. Clips still held elsewhere live
// on, but the next load of their path makes a separate one.
void AudioClip::clearCache() { cache().clear(); }

}  // namespace vt
