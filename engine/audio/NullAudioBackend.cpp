/*
 * Plays nothing but keeps time: advance moves each running, unpaused voice through its clip's
 * length, and a voice that reaches the end is reset, which finished then reports. Voice numbers
 * are used unchecked, so callers must stay within the count given at construction.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace vt {

NullAudioBackend::NullAudioBackend(int voices) : voices_(static_cast<std::size_t>(std::max(voices, 1))) {}

bool NullAudioBackend::start(int voice, const std::shared_ptr<const AudioClip>& clip, const VoiceParams& params,
                             bool paused) {
    Voice& v = voices_[static_cast<std::size_t>(voice)];
    v = Voice{clip->length(), 0.0, params, true, paused};
    return true;
}

void NullAudioBackend::stop(int voice) { voices_[static_cast<std::size_t>(voice)] = Voice{}; }

void NullAudioBackend::setPaused(int voice, bool paused) { voices_[static_cast<std::size_t>(voice)].paused = paused; }

void NullAudioBackend::setParams(int voice, const VoiceParams& params) {
    voices_[static_cast<std::size_t>(voice)].params = params;
}

void NullAudioBackend::seek(int voice, double seconds) {
    Voice& v = voices_[static_cast<std::size_t>(voice)];
    // Seeking to the very end leaves the voice running; the next advance that moves it ends or
    // wraps it.
    if (v.running) v.position = std::clamp(seconds, 0.0, v.length);
}

double NullAudioBackend::position(int voice) const { return voices_[static_cast<std::size_t>(voice)].position; }

bool NullAudioBackend::finished(int voice) const { return !voices_[static_cast<std::size_t>(voice)].running; }

void NullAudioBackend::advance(double seconds) {
    for (Voice& v : voices_) {
        if (!v.running || v.paused) continue;
        v.position += seconds * v.params.pitch;
        if (v.position < v.length) continue;
        if (v.params.loop && v.length > 0.0) {
            // The overshoot is kept: a 2 s loop at 1.5 s, advanced 0.1 s at pitch 10, reaches 2.5
            // and wraps to 0.5. A clip of length 0 has no remainder to take, so it ends even when
            // looping.
            v.position = std::fmod(v.position, v.length);
        } else {
            v = Voice{};
        }
    }
}

}  // namespace vt
