#pragma once
// The one seedable random source of the game. Integer ranges exclude their top; float ranges include
// both ends. The generator and the conversions are our own, so a seed gives the same game everywhere.
#include <cstdint>

namespace vt {

class Random {
public:
    static void seed(std::uint32_t seed);
    static int range(int minInclusive, int maxExclusive);         // min when the range is empty
    static float range(float minInclusive, float maxInclusive);
    static float value();                                         // [0, 1]
    static std::uint32_t next();
};

// A generator of its own, for code that must not disturb the shared sequence (level generation).
class RandomStream {
public:
    explicit RandomStream(std::uint32_t seed);
    std::uint32_t next();
    int range(int minInclusive, int maxExclusive);
    float range(float minInclusive, float maxInclusive);
    float value();

private:
    std::uint64_t state_[2] = {0, 0};
};

}  // namespace vt
