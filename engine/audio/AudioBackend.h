#pragma once
// What the audio system asks of a backend: a fixed set of voices, numbered from 0, each playing one
// clip at a time. The system decides which voice plays what; the backend makes it sound (or, for the
// null backend, keeps the time it would take) and tells where each voice is.
#include <memory>
#include <string>

#include "engine/audio/AudioConfig.h"

namespace vt {

class AudioClip;

struct VoiceParams {
    float gain = 1.0f;   // 0..1, mute included
    float pitch = 1.0f;  // playback speed; the clip lasts length / pitch
    bool loop = false;
    bool operator==(const VoiceParams&) const = default;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual AudioBackendKind kind() const = 0;
    virtual std::string deviceName() const = 0;

    // Plays `clip` on `voice` from its start (held at once when `paused`). False when the device
    // could not take it; the voice then stays silent.
    virtual bool start(int voice, const std::shared_ptr<const AudioClip>& clip, const VoiceParams& params,
                       bool paused) = 0;
    virtual void stop(int voice) = 0;
    virtual void setPaused(int voice, bool paused) = 0;
    virtual void setParams(int voice, const VoiceParams& params) = 0;
    // Seconds into the clip.
    virtual void seek(int voice, double seconds) = 0;
    virtual double position(int voice) const = 0;
    // True once a started voice has played to its end (a looping one never does).
    virtual bool finished(int voice) const = 0;

    // Real time has moved on by `seconds` (a device keeps its own clock and ignores this).
    virtual void advance(double seconds) = 0;
    virtual void setListenerGain(float gain) = 0;
};

}  // namespace vt
