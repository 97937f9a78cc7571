#pragma once
// Writing an encoded sound file's bytes to disk, shared by the WAV and the Ogg Vorbis writers.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vt::sfx {

// Writes `bytes` to `path`, replacing what was there; on failure returns false and says why in error.
bool writeSoundFileBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes, std::string& error);

}  // namespace vt::sfx
