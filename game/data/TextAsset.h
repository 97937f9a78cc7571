#pragma once
// An asset read as raw bytes (a table file, a text); text() views the same bytes as characters.
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "game/data/Asset.h"

class TextAsset final : public Asset {
public:
    explicit TextAsset(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

    std::span<const std::uint8_t> bytes() const { return bytes_; }
    std::string_view text() const {
        return {reinterpret_cast<const char*>(bytes_.data()), bytes_.size()};
    }

private:
    std::vector<std::uint8_t> bytes_;
};
