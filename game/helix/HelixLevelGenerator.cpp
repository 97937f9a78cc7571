#include "game/helix/HelixLevelGenerator.h"

#include <algorithm>

namespace helix {
namespace {

// A whole number from `min` up to `max`, both included.
int Between(vt::RandomStream& random, int min, int max) { return random.range(min, max + 1); }

// True when p x 100 is above a whole number drawn from 0 to 99: p = 0.1 is one time in ten, p = 0.101
// one time in nine (0 to 10 are below 10.1). Computed in single precision, as the game's test is.
bool ProbabilityTrue(vt::RandomStream& random, float p) {
    const float scaled = p * 100.0f;
    return scaled > static_cast<float>(random.range(0, 100));
}

std::string Segment(int type, int typeIndex, const char* position, int rotation, const char* scale, bool swings,
                    int swingStart, int swingEnd) {
    return std::to_string(type) + "," + std::to_string(typeIndex) + "," + position + "," + std::to_string(rotation) + "," +
           scale + "," + (swings ? "True" : "False") + "," + std::to_string(swingStart) + "," + std::to_string(swingEnd) +
           ";";
}

}  // namespace

std::string GenerateHelixLevel(int level, vt::RandomStream& random) {
    // Every tenth level (but the first) has a slightly better chance of obstacles on each floor.
    const float obstacleChance = (level != 0 && level % 10 == 0) ? 0.101f : 0.1f;
    std::string text;
    for (int floor = 0; floor < kGeneratedFloorCount; ++floor) {
        if (floor == 0) {
            // The first floor: the widest ring, turned within a range the camera frames well.
            text += Segment(0, 3, "0", Between(random, -60, 139), "1", false, 0, 0);
        } else {
            const int typeIndex = Between(random, 0, 3);
            text += Segment(0, typeIndex, "0", Between(random, -360, 359), "1", false, 0, 0);
            if (ProbabilityTrue(random, obstacleChance)) {
                const int obstacles = ProbabilityTrue(random, 0.9f) ? 1 : 2;
                for (int o = 0; o < obstacles; ++o) {
                    const int kind = Between(random, 0, 19);
                    const int x = Between(random, -360, 359);
                    const int y = Between(random, -360, 359);
                    const bool swings = ProbabilityTrue(random, 0.3f);
                    // Starts somewhere between its two swing ends, either end included.
                    const int rotation = Between(random, std::min(x, y), std::max(x, y));
                    if (kind >= 10) {
                        text += Segment(1, 1, "0", rotation, "1", swings, x, y);
                    } else {
                        text += Segment(1, 0, "0.24", rotation, "0.85", swings, x, y);
                    }
                }
            }
        }
        text += "|";
    }
    return text;
}

std::vector<std::string> GenerateHelixLevels(std::uint32_t seed) {
    vt::RandomStream random(seed);
    std::vector<std::string> levels;
    levels.reserve(kGeneratedLevelCount);
    for (int level = 0; level < kGeneratedLevelCount; ++level) levels.push_back(GenerateHelixLevel(level, random));
    return levels;
}

}  // namespace helix
