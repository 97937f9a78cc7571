#pragma once
// The last step of every clip: level and safety. Effects are brought to a common short-term loudness
// under a peak ceiling; the music is set to its own, lower peak.
#include "tools/sfxsynth/SoundBuffer.h"

namespace vt::sfx {

class Mastering {
public:
    // Every clip stays under this (1 dB of headroom, half a dB more for rounding to 16 bits).
    static constexpr double kPeakCeilingDb = -1.5;
    // Short-term loudness an ordinary effect is brought to.
    static constexpr double kEffectLoudnessDb = -14.0;
    // The music sits under the effects.
    static constexpr double kMusicPeakDb = -8.0;

    static void finishEffect(SoundBuffer& clip, double loudnessDb);
    static void finishMusic(SoundBuffer& music);
};

}  // namespace vt::sfx
