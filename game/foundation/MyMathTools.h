#pragma once
// Random choices on the engine's one random source (integer ranges exclude their top).
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

class MyMathTools {
public:
    MyMathTools() = delete;

    // `count` distinct whole numbers from min to max - 1, in the order drawn. A count below 1 gives
    // none; so does a count larger than the range holds (logged), which could never be drawn.
    static std::vector<int> getRandomNums(int min, int max, int count);

    // Moves `count` randomly chosen items out of `list` into the returned list, in the order chosen.
    // Asking for more than the list holds moves them all.
    template <class T>
    static std::vector<T> getRandomList(int count, std::vector<T>& list) {
        std::vector<T> chosen;
        const std::size_t wanted = count > 0 ? static_cast<std::size_t>(count) : 0;
        chosen.reserve(wanted < list.size() ? wanted : list.size());
        while (chosen.size() < wanted && !list.empty()) {
            const auto at = static_cast<std::size_t>(vt::Random::range(0, static_cast<int>(list.size())));
            chosen.push_back(std::move(list[at]));
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
        }
        return chosen;
    }

    // True when p × 100 is greater than a random whole number 0..99: p = 0.2 one time in five, p >= 1
    // always, p <= 0 never.
    static bool isProbalilityTrue(float p);

    // A random real number from min to max, both included.
    static float RandomValue(float min, float max);

    // `total` + `delta`, held at the ends of an int instead of wrapping round. Every count the
    // profile keeps that grows (tickets, lottery tickets, hints, advert counts) grows through this,
    // so a full count stays full: 2147483600 tickets + 200 are 2147483647, never a negative total.
    static int SaturatingAdd(int total, long long delta);
};
