#pragma once
// One noise voice: white noise (or sparse crackle) through a state-variable filter whose cutoff may
// sweep, shaped by an envelope.
#include <cstdint>

namespace vt::sfx {

enum class NoiseFilter { None, Lowpass, Bandpass, Highpass };

struct NoiseDef {
    double start = 0.0;
    double duration = 0.1;
    double amp = 0.3;
    double attack = 0.002;
    double decay = 0.0;
    double sustain = 0.0;
    double release = 0.01;
    NoiseFilter filter = NoiseFilter::None;
    double cutoff = 1000.0;
    double cutoffEnd = 0.0;         // 0 keeps the cutoff; otherwise an exponential sweep over the voice
    double q = 0.707;
    double impulsesPerSecond = 0.0; // 0 = continuous noise; otherwise random clicks at this mean rate
    std::uint64_t seed = 1;
};

}  // namespace vt::sfx
