/*
 * Measures a clip in a single pass, keeping a sliding sum of squares beside the overall one, and
 * converts between linear levels and decibels.
 */
#include "tools/sfxsynth/ClipStats.h"

#include <algorithm>
#include <cmath>

#include "tools/sfxsynth/SoundBuffer.h"

namespace vt::sfx {

ClipStats ClipStats::of(const std::vector<float>& samples) {
    ClipStats stats;
    if (samples.empty()) {
        return stats;
    }
    stats.seconds = static_cast<double>(samples.size()) / SoundBuffer::kSampleRate;
    // A clip shorter than the window is measured as one window of its own length.
    const std::size_t window =
        std::min<std::size_t>(samples.size(), static_cast<std::size_t>(SoundBuffer::toIndex(kShortTermSeconds)));
    double total = 0.0;
    double running = 0.0;
    double loudest = 0.0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double s = samples[i];
        stats.peak = std::max(stats.peak, std::abs(s));
        total += s * s;
        running += s * s;
        // With a window of 3, i = 3 drops sample 0, leaving samples 1 to 3; the first full sum is
        // at i = 2.
        if (i >= window) {
            const double old = samples[i - window];
            running -= old * old;
        }
        if (i + 1 >= window) {
            loudest = std::max(loudest, running);
        }
    }
    stats.rms = std::sqrt(total / static_cast<double>(samples.size()));
    stats.shortTerm = std::sqrt(std::max(loudest, 0.0) / static_cast<double>(window));
    return stats;
}

double ClipStats::toDb(double linear) {
    // Zero has no finite logarithm, so silence reports -200; 0.5 gives about -6.02.
    return linear > 0.0 ? 20.0 * std::log10(linear) : -200.0;
}

double ClipStats::fromDb(double db) {
    return std::pow(10.0, db / 20.0);
}

}  // namespace vt::sfx
