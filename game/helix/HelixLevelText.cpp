#include "game/helix/HelixLevelText.h"

#include <charconv>
#include <cmath>

#include "game/helix/HelixSegmentShapes.h"

namespace helix {
namespace {

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        pieces.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return pieces;
        start = end + 1;
    }
}

std::optional<int> Whole(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<float> Decimal(std::string_view text) {
    float value = 0.0f;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

std::optional<std::vector<HelixFloorData>> HelixLevelText::Parse(std::string_view text, std::string& error) {
    std::vector<HelixFloorData> floors;
    const auto floorPieces = Split(text, '|');
    if (!floorPieces.back().empty()) {
        error = "the text after the last \"|\" is not empty";
        return std::nullopt;
    }
    for (std::size_t f = 0; f + 1 < floorPieces.size(); ++f) {
        const std::string where = "floor " + std::to_string(f);
        const auto segmentPieces = Split(floorPieces[f], ';');
        if (segmentPieces.size() < 2 || !segmentPieces.back().empty()) {
            error = where + ": every segment ends with \";\" and a floor has at least one";
            return std::nullopt;
        }
        HelixFloorData floor;
        for (std::size_t s = 0; s + 1 < segmentPieces.size(); ++s) {
            const std::string at = where + ", segment " + std::to_string(s) + " \"" + std::string(segmentPieces[s]) + "\"";
            const auto fields = Split(segmentPieces[s], ',');
            if (fields.size() != 8) {
                error = at + ": " + std::to_string(fields.size()) + " fields, not 8";
                return std::nullopt;
            }
            const auto type = Whole(fields[0]);
            const auto typeIndex = Whole(fields[1]);
            const auto position = Decimal(fields[2]);
            const auto rotation = Decimal(fields[3]);
            const auto scale = Decimal(fields[4]);
            const auto swingStart = Decimal(fields[6]);
            const auto swingEnd = Decimal(fields[7]);
            if (!type || (*type != 0 && *type != 1)) {
                error = at + ": the type is not 0 (normal) or 1 (obstacle)";
                return std::nullopt;
            }
            const int templates = *type == 0 ? HelixSegmentShapes::kNormalTemplates : HelixSegmentShapes::kObstacleTemplates;
            if (!typeIndex || *typeIndex < 0 || *typeIndex >= templates) {
                error = at + ": no template " + std::string(fields[1]) + " of that type (there are " +
                        std::to_string(templates) + ")";
                return std::nullopt;
            }
            if (!position || !rotation || !scale || !swingStart || !swingEnd) {
                error = at + ": a height, turn, scale or swing end is not a decimal number";
                return std::nullopt;
            }
            if (fields[5] != "True" && fields[5] != "False") {
                error = at + ": the swing field is \"" + std::string(fields[5]) + "\", not True or False";
                return std::nullopt;
            }
            floor.push_back({*type, *typeIndex, *position, *rotation, *scale, fields[5] == "True", *swingStart, *swingEnd});
        }
        floors.push_back(std::move(floor));
    }
    if (static_cast<int>(floors.size()) > kMaxFloors) {
        error = std::to_string(floors.size()) + " floors; the tower has " + std::to_string(kMaxFloors);
        return std::nullopt;
    }
    return floors;
}

}  // namespace helix
