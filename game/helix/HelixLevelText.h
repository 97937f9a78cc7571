#pragma once
// Helix level text: floors ended by "|", segments ended by ";", eight comma-separated fields per
// segment (type, template, height, turn, height scale, "True"/"False", swing start, swing end).
// Numbers are read and written with "." as the decimal point whatever the machine's locale.
//
// One reader, two ways of reading:
//   Read   what the tower builds: a bad segment is skipped with a fault naming it, floors past the
//          tower's 21st are dropped, a floor keeps at most 64 segments; the rest of the level stands.
//   Parse  what the content checks use: the text must be exactly right, and the first fault is named.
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

struct HelixLevelReading {
    std::vector<HelixFloorData> floors;
    // One line per piece that was left out, in text order.
    std::vector<std::string> faults;
};

class HelixLevelText {
public:
    // The tower has 21 floor objects.
    static constexpr int kMaxFloors = 21;
    // More segments than this on one floor are left out.
    static constexpr int kMaxSegmentsPerFloor = 64;

    // The floors the text describes, keeping every good segment.
    static HelixLevelReading Read(std::string_view text);
    // The floors, or nothing with the first fault in `error`.
    static std::optional<std::vector<HelixFloorData>> Parse(std::string_view text, std::string& error);

    // A decimal as level text writes it: the shortest fixed form that reads back to the same float.
    static std::string Decimal(float value);
    // One segment, ending with ";".
    static std::string SegmentText(const HelixSegmentData& segment);
    // Whole floors, each ending with "|".
    static std::string Write(const std::vector<HelixFloorData>& floors);
};

}  // namespace helix
