#pragma once
// A component that plays clips. Each source plays one clip at a time from its start (Play), plus any
// number of one-shots over it; they sound on voices the audio system lends while they play. A source
// whose object is deactivated, or that is disabled or destroyed, stops everything it plays.
#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Component.h"

namespace vt {

class AudioClip;

class AudioSource final : public Component {
public:
    static constexpr float kMaxPitch = 10.0f;

    float volume = 1.0f;        // 0..1
    float pitch = 1.0f;         // 0..kMaxPitch; a clip lasts its length / pitch
    bool mute = false;          // silent, but the clip goes on playing and its time moves on
    bool loop = false;
    bool playOnAwake = false;   // plays from the start each time the source becomes active and enabled
    int priority = 128;         // 0 the most important; when voices run out the least important yields

    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    // A different clip stops the one this source is playing.
    void setClip(std::shared_ptr<const AudioClip> clip);

    // From the start of the clip, whether it was playing, paused or stopped.
    void Play();
    void Stop();
    // Holds the clip (and the one-shots) where they are; UnPause goes on from there.
    void Pause();
    void UnPause();
    // Plays `clip` once over whatever this source plays, at volume × volumeScale.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);

    bool isPlaying() const;
    bool isPaused() const;
    // Seconds into the clip (0 when it is not playing); setting it moves a playing clip there.
    float time() const;
    void setTime(float seconds);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool canPlay(const AudioClip* clip) const;
    AudioSystem* system() const;

    std::shared_ptr<const AudioClip> clip_;
    VoiceHandle voice_{};
};

}  // namespace vt
