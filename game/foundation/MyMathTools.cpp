#include "game/foundation/MyMathTools.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"

std::vector<int> MyMathTools::getRandomNums(int min, int max, int count) {
    std::vector<int> drawn;
    if (count < 1) return drawn;
    // Widened before subtracting, as max - min can overflow an int.
    const long long span = static_cast<long long>(max) - min;
    // Without this check the loop below would never end once every number was used.
    if (count > span) {
        vt::Log::errorf("getRandomNums(%d, %d, %d): the range holds only %lld numbers", min, max, count,
                        std::max(0LL, span));
        return drawn;
    }
    drawn.reserve(static_cast<std::size_t>(count));
    while (static_cast<int>(drawn.size()) < count) {
        // Drawn again until it differs from every number drawn before.
        const int n = vt::Random::range(min, max);
        if (std::find(drawn.begin(), drawn.end(), n) == drawn.end()) drawn.push_back(n);
    }
    return drawn;
}

// p = 0.005 gives 0.5, which beats only a draw of 0, so it is true one time in 100.
bool MyMathTools::isProbalilityTrue(float p) { return p * 100.0f > static_cast<float>(vt::Random::range(0, 100)); }

float MyMathTools::RandomValue(float min, float max) { return vt::Random::range(min, max); }

int MyMathTools::SaturatingAdd(int total, long long delta) {
    constexpr long long kLeast = std::numeric_limits<int>::min();
    constexpr long long kMost = std::numeric_limits<int>::max();
    // A delta beyond an int's span saturates too; only then can the sum itself overflow a long long.
    const long long step = std::clamp(delta, kLeast - kMost, kMost - kLeast);
    return static_cast<int>(std::clamp(static_cast<long long>(total) + step, kLeast, kMost));
}
