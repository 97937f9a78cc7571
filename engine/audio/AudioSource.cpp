/*
 * Passes a component's playback calls to the AudioSystem, which owns the voices. The source keeps
 * its main clip and the handle of the voice that clip last started on. Calls by handle (time,
 * setTime, the stop in setClip) touch the main clip alone, while Stop, Pause and the playing
 * queries go by source and so cover one-shots too.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace vt {

// Null without an engine or an audio system; callers then treat the source as silent: commands do
// nothing, queries give false or 0.
AudioSystem* AudioSource::system() const {
    Engine* engine = Engine::currentOrNull();
    return engine ? engine->system<AudioSystem>() : nullptr;
}

bool AudioSource::canPlay(const AudioClip* clip) const {
    if (!isActiveAndEnabled()) {
        Log::warningf("Audio: \"%s\" cannot play while its object is inactive or the source is disabled",
                      gameObject().name().c_str());
        return false;
    }
    if (!clip) {
        Log::warningf("Audio: \"%s\" has no clip to play", gameObject().name().c_str());
        return false;
    }
    return true;
}

void AudioSource::setClip(std::shared_ptr<const AudioClip> clip) {
    if (clip == clip_) return;
    clip_ = std::move(clip);
    // Only the main clip goes; one-shots play on.
    if (AudioSystem* audio = system()) audio->stop(voice_);
    voice_ = {};
}

void AudioSource::Play() {
    if (!canPlay(clip_.get())) return;
    // Handing back the old handle restarts the clip on its own voice instead of layering a second
    // copy over it.
    voice_ = Engine::current().ensureSystem<AudioSystem>().play(*this, clip_, 1.0f, false, voice_);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!canPlay(clip.get())) return;
    // The empty handle asks for a separate voice, and the returned one is dropped, so a one-shot
    // cannot be sought or stopped by itself.
    Engine::current().ensureSystem<AudioSystem>().play(*this, clip, volumeScale, true, VoiceHandle{});
}

void AudioSource::Stop() {
    voice_ = {};
    if (AudioSystem* audio = system()) audio->stopAll(*this);
}

void AudioSource::Pause() {
    if (AudioSystem* audio = system()) audio->setPaused(*this, true);
}

void AudioSource::UnPause() {
    if (AudioSystem* audio = system()) audio->setPaused(*this, false);
}

bool AudioSource::isPlaying() const {
    const AudioSystem* audio = system();
    return audio && audio->isPlaying(*this);
}

bool AudioSource::isPaused() const {
    const AudioSystem* audio = system();
    return audio && audio->isPaused(*this);
}

float AudioSource::time() const {
    const AudioSystem* audio = system();
    return audio ? static_cast<float>(audio->position(voice_)) : 0.0f;
}

void AudioSource::setTime(float seconds) {
    if (AudioSystem* audio = system()) audio->seek(voice_, seconds);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace vt
