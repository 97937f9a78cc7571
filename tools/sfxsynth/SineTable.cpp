/*
 * Fills the sine table once, on the first lookup, running two points into the next cycle so
 * interpolation has a right-hand neighbour.
 */
#include "tools/sfxsynth/SineTable.h"

#include <numbers>

namespace vt::sfx {

const std::array<double, SineTable::kSize + 2>& SineTable::values() {
    static const std::array<double, kSize + 2> table = [] {
        std::array<double, kSize + 2> v{};
        for (std::size_t i = 0; i < v.size(); ++i) {
            v[i] = std::sin(2.0 * std::numbers::pi * static_cast<double>(i) / kSize);
        }
        return v;
    }();
    return table;
}

}  // namespace vt::sfx
