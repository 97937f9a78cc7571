#pragma once
// A small deterministic random source for noise and scattered sparkles. Every clip seeds its own, so
// the same build always writes the same bytes.
#include <cstdint>

namespace vt::sfx {

class Rng {
public:
    explicit Rng(std::uint64_t seed);

    std::uint64_t next();
    // Uniform in [0, 1).
    double uniform();
    // Uniform in [-1, 1).
    double bipolar();
    // Uniform in [lo, hi).
    double range(double lo, double hi);

private:
    std::uint64_t state_ = 0x9E3779B97F4A7C15ull;
};

}  // namespace vt::sfx
