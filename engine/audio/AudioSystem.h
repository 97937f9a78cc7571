#pragma once
// The engine's audio: a fixed set of voices shared by every audio source, and the backend that makes
// them sound. The game starts it once at boot:
//     engine.ensureSystem<AudioSystem>().start({.backend = AudioBackendKind::OpenAL});
// Until then (and in every test) it runs the null backend, which keeps each sound's state and timing
// without a device. Playback follows real, unscaled time, as a device does: the game's time scale
// never speeds or slows a clip; only pitch does.
//
// Each frame: at its start the backend's clock moves on and voices that played to their end are
// freed (their sources stop playing); at its end the volume, pitch and loop of every source that is
// sounding reach its voices.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioConfig.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"

namespace vt {

class AudioClip;
class AudioSource;

// Names one use of a voice; a stopped or stolen voice no longer answers to it.
struct VoiceHandle {
    int slot = -1;
    std::uint64_t generation = 0;
};

// What a busy voice is doing (tests and debugging).
struct AudioVoiceInfo {
    const AudioSource* source = nullptr;
    const AudioClip* clip = nullptr;
    VoiceParams params{};
    double position = 0.0;
    bool paused = false;
    bool oneShot = false;
};

class AudioSystem final : public EngineSystem {
public:
    explicit AudioSystem(const AudioConfig& config = {});
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Stops every sound, closes the running backend and opens the one `config` asks for. A device that
    // cannot be opened leaves the null backend running and says so in one log line.
    void start(const AudioConfig& config);
    // The backend actually running (Null after a fallback).
    AudioBackendKind backend() const { return backend_->kind(); }
    std::string deviceName() const { return backend_->deviceName(); }
    int maxVoices() const { return static_cast<int>(voices_.size()); }
    int activeVoiceCount() const;
    std::vector<AudioVoiceInfo> voices() const;

    // The listener: one volume over every sound, and a pause of every sound at once.
    float listenerVolume() const { return listenerVolume_; }
    void setListenerVolume(float volume);
    bool listenerPaused() const { return listenerPaused_; }
    void setListenerPaused(bool paused);

    // ---- used by AudioSource ----
    // Starts `clip` for `source`, on `reuse` when that voice is still the source's, else on a free
    // voice or the one taken from the least important sound. An empty handle when every voice holds
    // something more important.
    VoiceHandle play(AudioSource& source, const std::shared_ptr<const AudioClip>& clip, float volumeScale,
                     bool oneShot, VoiceHandle reuse);
    bool isCurrent(VoiceHandle voice) const;
    void stop(VoiceHandle voice);
    void stopAll(const AudioSource& source);
    void setPaused(const AudioSource& source, bool paused);
    // A voice of the source sounding (muted counts; paused does not).
    bool isPlaying(const AudioSource& source) const;
    bool isPaused(const AudioSource& source) const;
    double position(VoiceHandle voice) const;
    void seek(VoiceHandle voice, double seconds);

    void beginFrame() override;
    void endFrame() override;

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;  // held while the voice is busy
        Ref<AudioSource> source;
        std::uint64_t generation = 0;  // 0 while free
        std::uint64_t startSerial = 0;
        int priority = 128;
        float volumeScale = 1.0f;
        VoiceParams params{};
        bool paused = false;
        bool oneShot = false;
        bool busy() const { return generation != 0; }
    };

    int takeVoice(int priority);
    void release(int slot);
    void releaseAll();
    bool ownedBy(const Voice& voice, const AudioSource& source) const;

    std::unique_ptr<AudioBackend> backend_;
    std::vector<Voice> voices_;
    std::uint64_t nextGeneration_ = 1;
    std::uint64_t nextSerial_ = 1;
    float listenerVolume_ = 1.0f;
    bool listenerPaused_ = false;
};

}  // namespace vt
