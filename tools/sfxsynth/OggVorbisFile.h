#pragma once
// Ogg Vorbis, the format the game ships its sounds in: a tenth of the size of 16-bit PCM and decoded
// by the game (stb_vorbis) on every platform.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vt::sfx {

class OggVorbisFile {
public:
    // Vorbis's own quality scale (-0.1 .. 1): 0.3 is clear for the game's synthesized sounds at a
    // fraction of the bytes of 0.5 and more.
    static constexpr float kQuality = 0.3f;

    // Mono samples in [-1, 1] (anything beyond is clamped), encoded at `quality`. The stream's serial
    // number is fixed so the same samples always give the same bytes. Empty on an encoder failure,
    // with the reason in `error`.
    static std::vector<std::uint8_t> encode(const std::vector<float>& samples, int sampleRate, std::string& error,
                                            float quality = kQuality);
    // Encodes and writes the file; on failure returns false and says why in `error`.
    static bool write(const std::filesystem::path& path, const std::vector<float>& samples, int sampleRate,
                      std::string& error);
};

}  // namespace vt::sfx
