#pragma once
// Amplitude envelope of one voice, stepped sample by sample: a smooth rise from silence, an optional
// exponential fall toward a sustain level, and a smooth fade back to silence at the voice's end. Both
// ends are exactly zero, so no voice can click when it starts or stops.
#include <cstdint>

namespace vt::sfx {

class Envelope {
public:
    // Times in seconds. decay is the time constant of the fall (0 = no fall, the level stays at 1).
    Envelope(double attack, double decay, double sustain, double release, double duration);

    // Level of the next sample, then advances.
    double next();
    std::int64_t length() const { return total_; }

private:
    std::int64_t total_ = 0;
    std::int64_t attack_ = 0;
    std::int64_t releaseStart_ = 0;
    std::int64_t release_ = 0;
    double sustain_ = 1.0;
    double decayFactor_ = 1.0;
    double fall_ = 1.0;
    std::int64_t position_ = 0;
};

}  // namespace vt::sfx
