/*
 * Sizes silent buffers, rounds times to sample indices and sums one buffer into another through
 * add(), which drops or folds overruns.
 */
#include "tools/sfxsynth/SoundBuffer.h"

#include <algorithm>
#include <cmath>

namespace vt::sfx {

// At least one sample, so the modulo in a circular add() cannot divide by zero.
SoundBuffer::SoundBuffer(double seconds, bool circular)
    : samples_(static_cast<std::size_t>(std::max<std::int64_t>(toIndex(seconds), 1)), 0.0f), circular_(circular) {}

std::int64_t SoundBuffer::toIndex(double seconds) {
    return static_cast<std::int64_t>(std::llround(seconds * kSampleRate));
}

void SoundBuffer::mix(const SoundBuffer& other, double gain, std::int64_t offset) {
    const std::vector<float>& src = other.samples();
    for (std::size_t i = 0; i < src.size(); ++i) {
        add(offset + static_cast<std::int64_t>(i), gain * src[i]);
    }
}

}  // namespace vt::sfx
