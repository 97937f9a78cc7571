#pragma once
// Sine by table lookup with linear interpolation: several times faster than std::sin and, with 4096
// points per cycle, off by under 3e-7, a hundred times finer than a 16-bit step. Inline, since every
// oscillator calls it once or twice per sample.
#include <array>
#include <cmath>
#include <cstddef>

namespace vt::sfx {

class SineTable {
public:
    static constexpr int kSize = 4096;

    // sin(2 pi cycles), for any cycles (whole turns are dropped).
    static double sinCycles(double cycles) {
        const double position = (cycles - std::floor(cycles)) * kSize;
        const auto index = static_cast<std::size_t>(position);
        const double fraction = position - static_cast<double>(index);
        const std::array<double, kSize + 2>& v = values();
        // position may round up to exactly kSize; the table holds points kSize and kSize + 1 for it.
        return v[index] + fraction * (v[index + 1] - v[index]);
    }
    // cos(2 pi cycles).
    static double cosCycles(double cycles) { return sinCycles(cycles + 0.25); }

private:
    static const std::array<double, kSize + 2>& values();
};

}  // namespace vt::sfx
