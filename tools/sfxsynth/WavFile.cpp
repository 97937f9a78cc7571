/*
 * Turns mono float samples into a complete WAV image in memory, then hands those bytes to the
 * shared file writer. The header is built field by field in file order, and its sizes are computed
 * from the sample count before any sample is appended, so nothing is patched afterwards.
 */
#include "tools/sfxsynth/WavFile.h"

#include <algorithm>
#include <cmath>

#include "tools/sfxsynth/SoundFileBytes.h"

namespace vt::sfx {
namespace {

// Shifting out the low byte first gives the little-endian order WAV needs, whatever the byte order
// of the host.
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFFu));
    }
}

void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFFu));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFFu));
}

// The array type admits four-character literals, and the terminating zero is not copied.
void putTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
    out.insert(out.end(), tag, tag + 4);
}

}  // namespace

std::vector<std::uint8_t> WavFile::encode(const std::vector<float>& samples, int sampleRate) {
    constexpr std::uint16_t channels = 1;
    constexpr std::uint16_t blockAlign = channels * kBitsPerSample / 8;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * blockAlign);

    std::vector<std::uint8_t> out;
    out.reserve(kHeaderBytes + dataBytes);
    putTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 - 8 = 36 header bytes, plus the
    // data.
    put32(out, 36u + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16u);
    put16(out, 1u);  // PCM
    put16(out, channels);
    put32(out, static_cast<std::uint32_t>(sampleRate));
    put32(out, static_cast<std::uint32_t>(sampleRate) * blockAlign);
    put16(out, blockAlign);
    put16(out, static_cast<std::uint16_t>(kBitsPerSample));
    putTag(out, "data");
    put32(out, dataBytes);
    for (const float s : samples) {
        // Clamping comes before scaling so the rounded value fits 16 bits: 1.5 becomes 32767 and
        // -1.0 becomes -32767.
        const double clamped = std::clamp(static_cast<double>(s), -1.0, 1.0);
        const auto value = static_cast<std::int16_t>(std::lround(clamped * 32767.0));
        put16(out, static_cast<std::uint16_t>(value));
    }
    return out;
}

bool WavFile::write(const std::filesystem::path& path, const std::vector<float>& samples, int sampleRate,
                    std::string& error) {
    const std::vector<std::uint8_t> bytes = encode(samples, sampleRate);
    return writeSoundFileBytes(path, bytes, error);
}

}  // namespace vt::sfx
