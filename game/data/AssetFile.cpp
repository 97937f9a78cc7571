/*
 * Reads a whole file into memory in binary, after checking that the path exists and is a regular
 * file. A missing file returns nothing with an empty error, and the failures found later each set
 * a text.
 */
#include "game/data/AssetFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

std::optional<std::vector<std::uint8_t>> AssetFile::read(const std::filesystem::path& file, std::string& error) {
    error.clear();
    // With an error code given, status reports a failure through it instead of throwing.
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (!std::filesystem::exists(status)) return std::nullopt;
    if (!std::filesystem::is_regular_file(status)) {
        error = "it is not a file";
        return std::nullopt;
    }
    // Opening at the end makes tellg give the file's size.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    const std::streamoff size = in.tellg();
    if (size < 0) {
        error = "its size cannot be read";
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    try {
        bytes.resize(static_cast<std::size_t>(size));
    } catch (const std::bad_alloc&) {
        error = "it is too large";
        return std::nullopt;
    }
    in.seekg(0);
    // An empty file skips the read and returns an empty vector, which differs from no result.
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) {
        error = "it could not be read to its end";
        return std::nullopt;
    }
    return bytes;
}

std::string AssetFile::refusedPath(const std::string& path) { return "Resources: refused asset path \"" + path + "\""; }
