/*
 * Replaces a file's contents with the given bytes, unaltered because of binary mode, and reports a
 * failed open or write through error.
 */
#include "tools/sfxsynth/SoundFileBytes.h"

#include <fstream>

namespace vt::sfx {

bool writeSoundFileBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes, std::string& error) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        error = "cannot open " + path.string() + " for writing";
        return false;
    }
    // An empty vector still leaves an empty file, since opening already truncated it.
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

}  // namespace vt::sfx
