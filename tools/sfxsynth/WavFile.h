#pragma once
// 16-bit PCM mono WAV, the format the audio backend loads.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vt::sfx {

class WavFile {
public:
    static constexpr int kBitsPerSample = 16;
    static constexpr std::size_t kHeaderBytes = 44;

    // Samples in [-1, 1] (anything beyond is clamped), rounded to 16 bits.
    static std::vector<std::uint8_t> encode(const std::vector<float>& samples, int sampleRate);
    // Writes the encoded bytes; on failure returns false and says why in error.
    static bool write(const std::filesystem::path& path, const std::vector<float>& samples, int sampleRate,
                      std::string& error);
};

}  // namespace vt::sfx
