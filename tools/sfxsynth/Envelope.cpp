/*
 * Converts the times to sample counts once; each next() call then takes the rise or the fall and
 * multiplies it by the end fade.
 */
#include "tools/sfxsynth/Envelope.h"

#include <algorithm>
#include <cmath>

#include "tools/sfxsynth/SineTable.h"
#include "tools/sfxsynth/SoundBuffer.h"

namespace vt::sfx {

Envelope::Envelope(double attack, double decay, double sustain, double release, double duration)
    : total_(SoundBuffer::toIndex(duration)), sustain_(decay > 0.0 ? sustain : 1.0) {
    // At least 1, since next() divides by it; the upper bound stays valid even when total_ is zero
    // or negative.
    attack_ = std::clamp<std::int64_t>(SoundBuffer::toIndex(attack), 1, std::max<std::int64_t>(total_, 1));
    release_ = std::clamp<std::int64_t>(SoundBuffer::toIndex(release), 1, std::max<std::int64_t>(total_, 1));
    releaseStart_ = total_ - release_;
    if (decay > 0.0) {
        decayFactor_ = std::exp(-1.0 / (decay * SoundBuffer::kSampleRate));
    }
}

double Envelope::next() {
    const std::int64_t n = position_++;
    if (n >= total_) {
        return 0.0;
    }
    double level = 1.0;
    if (n < attack_) {
        const double s = SineTable::sinCycles(0.25 * static_cast<double>(n) / static_cast<double>(attack_));
        level = s * s;
    } else {
        // fall_ starts at 1, so the fall leaves from the attack's peak without a step.
        level = sustain_ + (1.0 - sustain_) * fall_;
        fall_ *= decayFactor_;
    }
    if (n >= releaseStart_) {
        // The + 1 puts the last sample at exactly a quarter turn: a release of 4 gives about 0.85,
        // 0.5, 0.15, 0.
        const double c = SineTable::cosCycles(0.25 * static_cast<double>(n - releaseStart_ + 1) /
                                              static_cast<double>(release_));
        level *= c * c;
    }
    return level;
}

}  // namespace vt::sfx
