/*
 * Produces repeatable pseudo-random numbers. A 32-bit seed is stretched by splitMix into 128 bits
 * of state, and next turns that state into 32-bit draws from which the ranges and fractions are
 * computed. The static calls share one stream, so a draw by one caller shifts what later callers
 * get.
 */
#include "engine/core/Random.h"

namespace vt {
namespace {

std::uint64_t splitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Created on first use with seed 1, so a run that sets no seed still repeats.
RandomStream& shared() {
    static RandomStream stream(1);
    return stream;
}

}  // namespace

RandomStream::RandomStream(std::uint32_t seed) {
    std::uint64_t x = seed;
    // The two outputs always differ, because the mixing is one-to-one and x has moved on. The
    // state therefore can't be all zero, from which next would return 0 forever.
    state_[0] = splitMix(x);
    state_[1] = splitMix(x);
}

// xoroshiro128+: fast, small state, good enough for games.
std::uint32_t RandomStream::next() {
    const std::uint64_t s0 = state_[0];
    std::uint64_t s1 = state_[1];
    const std::uint64_t result = s0 + s1;
    s1 ^= s0;
    state_[0] = ((s0 << 24) | (s0 >> 40)) ^ s1 ^ (s1 << 16);
    state_[1] = (s1 << 37) | (s1 >> 27);
    return static_cast<std::uint32_t>(result >> 32);
}

int RandomStream::range(int minInclusive, int maxExclusive) {
    // An empty range uses up no draw, so the sequence stays where it was.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Subtracting in 64 bits keeps a span such as INT_MIN to INT_MAX from overflowing. For 3 to 7
    // the span is 4, and a draw of 0x80000000 scales to 2, giving 5.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    const std::uint64_t pick = (static_cast<std::uint64_t>(next()) * span) >> 32;
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(pick));
}

float RandomStream::value() { return static_cast<float>(static_cast<double>(next()) / 4294967295.0); }

float RandomStream::range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

void Random::seed(std::uint32_t seed) { shared() = RandomStream(seed); }
int Random::range(int minInclusive, int maxExclusive) { return shared().range(minInclusive, maxExclusive); }
float Random::range(float minInclusive, float maxInclusive) { return shared().range(minInclusive, maxInclusive); }
float Random::value() { return shared().value(); }
std::uint32_t Random::next() { return shared().next(); }

}  // namespace vt
