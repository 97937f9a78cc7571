#include "tools/sfxsynth/Rng.h"

namespace vt::sfx {

Rng::Rng(std::uint64_t seed) {
    // splitmix64 spreads small seeds (1, 2, 3 ...) over the whole state; xorshift must not start at 0.
    std::uint64_t z = seed + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    state_ = z != 0 ? z : 0x9E3779B97F4A7C15ull;
}

std::uint64_t Rng::next() {
    // xorshift64*
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return state_ * 0x2545F4914F6CDD1Dull;
}

double Rng::uniform() {
    return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0);
}

double Rng::bipolar() {
    return uniform() * 2.0 - 1.0;
}

double Rng::range(double lo, double hi) {
    return lo + (hi - lo) * uniform();
}

}  // namespace vt::sfx
