#pragma once
// Small clips made in the test: a sine tone of a given length, quick to make and to play.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace vt::test {

inline std::shared_ptr<const AudioClip> toneClip(double seconds, int sampleRate = 8000, float amplitude = 0.5f,
                                                 std::string name = "tone") {
    const auto frames = static_cast<std::size_t>(std::lround(seconds * sampleRate));
    std::vector<std::int16_t> samples(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        const double phase = 2.0 * 3.14159265358979 * 440.0 * static_cast<double>(i) / sampleRate;
        samples[i] = static_cast<std::int16_t>(std::lround(amplitude * 32767.0 * std::sin(phase)));
    }
    return AudioClip::fromSamples(std::move(name), std::move(samples), 1, sampleRate);
}

}  // namespace vt::test
