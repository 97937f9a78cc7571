#pragma once
// The backend on OpenAL Soft: a device (the machine's, or OpenAL Soft's wave writer), one context,
// one OpenAL source per voice made the first time that voice plays, and one buffer per clip made the
// first time the clip plays and dropped once the clip is gone. Sounds are not placed in space: every
// source sits on the listener.
#include <AL/al.h>
#include <AL/alc.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace vt {

class OpenALAudioBackend final : public AudioBackend {
public:
    // Opens the device `config` asks for (OpenAL or WaveFile). Nothing, with the reason in `failure`,
    // when it cannot be opened.
    static std::unique_ptr<OpenALAudioBackend> open(const AudioConfig& config, std::string& failure);
    ~OpenALAudioBackend() override;
    OpenALAudioBackend(const OpenALAudioBackend&) = delete;
    OpenALAudioBackend& operator=(const OpenALAudioBackend&) = delete;

    AudioBackendKind kind() const override { return kind_; }
    std::string deviceName() const override { return deviceName_; }
    bool start(int voice, const std::shared_ptr<const AudioClip>& clip, const VoiceParams& params,
               bool paused) override;
    void stop(int voice) override;
    void setPaused(int voice, bool paused) override;
    void setParams(int voice, const VoiceParams& params) override;
    void seek(int voice, double seconds) override;
    double position(int voice) const override;
    bool finished(int voice) const override;
    void advance(double) override {}
    void setListenerGain(float gain) override;

private:
    struct Buffer {
        ALuint name = 0;
        std::weak_ptr<const AudioClip> clip;
    };
    struct Voice {
        ALuint source = 0;  // 0 until the voice first plays
        int sampleRate = 1;
        std::size_t frames = 0;
    };

    OpenALAudioBackend(ALCdevice* device, ALCcontext* context, AudioBackendKind kind, std::string deviceName,
                       int voices);
    ALuint sourceFor(int voice);
    ALuint bufferFor(const std::shared_ptr<const AudioClip>& clip);
    void dropUnusedBuffers();

    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    AudioBackendKind kind_ = AudioBackendKind::OpenAL;
    std::string deviceName_;
    std::vector<Voice> voices_;
    std::unordered_map<std::uint64_t, Buffer> buffers_;
    bool sourceErrorLogged_ = false;
};

}  // namespace vt
