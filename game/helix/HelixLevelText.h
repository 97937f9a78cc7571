#pragma once
// A helix level text read strictly, as the content checks read it: floors ended by "|", segments ended
// by ";", eight comma-separated fields per segment (type, template, height, turn, height scale,
// "True"/"False", swing start, swing end). Unlike the game's tower builder, which stops quietly at the
// first piece it cannot use, this reader names the first fault.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace helix {

struct HelixSegmentData {
    int type = 0;       // 0 normal, 1 obstacle
    int typeIndex = 0;  // template of that type
    float position = 0.0f;
    float rotation = 0.0f;
    float scale = 1.0f;
    bool swings = false;
    float swingStart = 0.0f;
    float swingEnd = 0.0f;
};

using HelixFloorData = std::vector<HelixSegmentData>;

class HelixLevelText {
public:
    // The tower has 21 floor objects.
    static constexpr int kMaxFloors = 21;

    // The floors, or nothing with the fault in `error`.
    static std::optional<std::vector<HelixFloorData>> Parse(std::string_view text, std::string& error);
};

}  // namespace helix
