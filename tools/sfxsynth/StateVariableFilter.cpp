/*
 * Splits each input into low, band and high using two states carried between samples; setCutoff()
 * must come first, as the zero default coefficients leave low and band silent.
 */
#include "tools/sfxsynth/StateVariableFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/sfxsynth/SoundBuffer.h"

namespace vt::sfx {

void StateVariableFilter::setCutoff(double hz, double q) {
    // Just under Nyquist: the tangent below blows up at half the sample rate.
    const double fc = std::clamp(hz, 10.0, 0.45 * SoundBuffer::kSampleRate);
    const double g = std::tan(std::numbers::pi * fc / SoundBuffer::kSampleRate);
    // The floor on q limits k_ to 20 and avoids dividing by zero.
    k_ = 1.0 / std::max(q, 0.05);
    a1_ = 1.0 / (1.0 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

StateVariableFilter::Output StateVariableFilter::process(double input) {
    const double v3 = input - ic2_;
    const double v1 = a1_ * ic1_ + a2_ * v3;
    const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    return Output{v2, k_ * v1, input - k_ * v1 - v2};
}

}  // namespace vt::sfx
