#pragma once
// Reads one asset file, safe on any thread: it logs nothing itself (the log belongs to the main
// thread) and throws nothing; what went wrong comes back as text for the caller to log.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class AssetFile {
public:
    // The file's bytes. Nothing when it is missing (`error` left empty: a missing asset is an
    // expected answer) or cannot be read: a folder, no permission, an I/O error (`error` says which).
    static std::optional<std::vector<std::uint8_t>> read(const std::filesystem::path& file, std::string& error);
    // The one message for an asset path that would leave the assets folder ("../", an absolute path).
    static std::string refusedPath(const std::string& path);
};
