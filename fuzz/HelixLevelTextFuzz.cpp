// Feeds arbitrary bytes to the helix level reader as level text, both ways it reads. Any crash, hang,
// leak or sanitizer report is a fault, and so is a reading that breaks the reader's promises: no more
// floors than the tower has, no more segments than a floor keeps, only valid segments, the strict
// reading agreeing with the forgiving one, and what is written back reading as the same floors.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/helix/HelixLevelText.h"
#include "game/helix/HelixSegmentShapes.h"

using namespace helix;

namespace {

void check(bool ok) {
    if (!ok) __builtin_trap();
}

bool same(const std::vector<HelixFloorData>& a, const std::vector<HelixFloorData>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t f = 0; f < a.size(); ++f) {
        if (a[f].size() != b[f].size()) return false;
        for (std::size_t s = 0; s < a[f].size(); ++s) {
            const HelixSegmentData& x = a[f][s];
            const HelixSegmentData& y = b[f][s];
            if (x.type != y.type || x.typeIndex != y.typeIndex || x.position != y.position || x.rotation != y.rotation ||
                x.scale != y.scale || x.swings != y.swings || x.swingStart != y.swingStart || x.swingEnd != y.swingEnd) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const HelixLevelReading reading = HelixLevelText::Read(text);
    check(reading.floors.size() <= static_cast<std::size_t>(HelixLevelText::kMaxFloors));
    for (const HelixFloorData& floor : reading.floors) {
        check(floor.size() <= static_cast<std::size_t>(HelixLevelText::kMaxSegmentsPerFloor));
        for (const HelixSegmentData& s : floor) {
            check(s.type == 0 || s.type == 1);
            const int templates = s.type == 0 ? HelixSegmentShapes::kNormalTemplates : HelixSegmentShapes::kObstacleTemplates;
            check(s.typeIndex >= 0 && s.typeIndex < templates);
            check(std::isfinite(s.position) && std::isfinite(s.rotation) && std::isfinite(s.scale) &&
                  std::isfinite(s.swingStart) && std::isfinite(s.swingEnd));
        }
    }
    // Text the strict reading takes is text the forgiving one takes whole.
    std::string error;
    if (const auto strict = HelixLevelText::Parse(text, error)) {
        check(reading.faults.empty());
        check(same(*strict, reading.floors));
    }
    // What the game writes back reads as the same floors, without a fault.
    const std::string written = HelixLevelText::Write(reading.floors);
    const HelixLevelReading again = HelixLevelText::Read(written);
    check(again.faults.empty());
    // Empty floors at the foot are not counted by the reader; compare up to the last built floor.
    std::vector<HelixFloorData> built = reading.floors;
    while (!built.empty() && built.back().empty()) built.pop_back();
    check(same(again.floors, built));
    return 0;
}
