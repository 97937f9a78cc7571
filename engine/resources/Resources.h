#pragma once
// Assets by path, relative to the assets folder (found next to the executable, or given on the
// command line). Paths are the game's own names ("package_data_prototype/P_CrazyMode"); a path that
// tries to leave the assets folder is refused.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

class Resources {
public:
    static void setAssetsDir(const std::filesystem::path& dir);
    static const std::filesystem::path& assetsDir();
    // The assets folder next to the running executable (or the current folder's "assets").
    static std::filesystem::path defaultAssetsDir();

    // Full path of an asset, or nothing when the path is absolute or climbs out with "..".
    static std::optional<std::filesystem::path> resolve(std::string_view path);

    static std::optional<std::vector<std::uint8_t>> loadBytes(std::string_view path);
    static std::optional<std::string> loadText(std::string_view path);
    static bool exists(std::string_view path);
};

}  // namespace vt
