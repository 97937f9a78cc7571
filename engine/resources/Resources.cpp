/*
 * Asset names become paths under one process-wide folder, and files are read whole into memory.
 * Loading and existence checks both go through `resolve`, so the rule on acceptable paths lives in
 * one place. A file that is absent gives an empty result without a log line, while loading a
 * refused path is logged.
 */
#include "engine/resources/Resources.h"

#include <fstream>
#include <system_error>
#include <unistd.h>

#include "engine/core/Log.h"

namespace vt {
namespace {

// Built on first use, so the folder is known whichever function is called first.
std::filesystem::path& assetsDirStorage() {
    static std::filesystem::path dir = Resources::defaultAssetsDir();
    return dir;
}

}  // namespace

void Resources::setAssetsDir(const std::filesystem::path& dir) { assetsDirStorage() = dir; }
const std::filesystem::path& Resources::assetsDir() { return assetsDirStorage(); }

std::filesystem::path Resources::defaultAssetsDir() {
    std::error_code ec;
    // On Linux this link names the running binary, which makes the result independent of the
    // working directory. The fallback is returned without checking that it exists.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const auto beside = exe.parent_path() / "assets";
        if (std::filesystem::is_directory(beside, ec)) return beside;
    }
    return std::filesystem::current_path(ec) / "assets";
}

std::optional<std::filesystem::path> Resources::resolve(std::string_view path) {
    const std::filesystem::path relative(path);
    // Joining an absolute path with `/` would discard the assets folder altogether, hence the test
    // before the join.
    if (path.empty() || relative.is_absolute()) return std::nullopt;
    for (const auto& part : relative) {
        // Whole components are compared: "a..b/c" passes, while "a/../b" is refused although it
        // would stay inside.
        if (part == "..") return std::nullopt;
    }
    return assetsDir() / relative;
}

std::optional<std::vector<std::uint8_t>> Resources::loadBytes(std::string_view path) {
    const auto full = resolve(path);
    if (!full) {
        Log::errorf("Resources: refused asset path \"%.*s\"", static_cast<int>(path.size()), path.data());
        return std::nullopt;
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(*full, ec)) return std::nullopt;
    // Opening at the end lets `tellg` report the size; the read then has to seek back to 0.
    std::ifstream in(*full, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    const std::streamoff size = in.tellg();
    if (size < 0) return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    // An empty file skips the read and returns an empty vector, which differs from the nullopt of
    // a failure.
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) return std::nullopt;
    return bytes;
}

std::optional<std::string> Resources::loadText(std::string_view path) {
    auto bytes = loadBytes(path);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

bool Resources::exists(std::string_view path) {
    const auto full = resolve(path);
    std::error_code ec;
    return full && std::filesystem::is_regular_file(*full, ec);
}

}  // namespace vt
