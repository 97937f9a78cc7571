#pragma once
// The backend without a device. Each voice keeps the clock a device would: it moves through its clip
// at `pitch` clip seconds per real second, wraps when looping, and ends after length / pitch.
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace vt {

class NullAudioBackend final : public AudioBackend {
public:
    explicit NullAudioBackend(int voices);

    AudioBackendKind kind() const override { return AudioBackendKind::Null; }
    std::string deviceName() const override { return "none"; }
    bool start(int voice, const std::shared_ptr<const AudioClip>& clip, const VoiceParams& params,
               bool paused) override;
    void stop(int voice) override;
    void setPaused(int voice, bool paused) override;
    void setParams(int voice, const VoiceParams& params) override;
    void seek(int voice, double seconds) override;
    double position(int voice) const override;
    bool finished(int voice) const override;
    void advance(double seconds) override;
    void setListenerGain(float gain) override { listenerGain_ = gain; }

    float listenerGain() const { return listenerGain_; }

private:
    struct Voice {
        double length = 0.0;
        double position = 0.0;
        VoiceParams params{};
        bool running = false;
        bool paused = false;
    };
    std::vector<Voice> voices_;
    float listenerGain_ = 1.0f;
};

}  // namespace vt
