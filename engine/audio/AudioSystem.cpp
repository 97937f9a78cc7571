/*
 * Lends a fixed set of voices to the sources and mirrors each one into the backend slot of the
 * same number. A sound enters through play, which fills a slot and returns a handle; it leaves
 * through release, whether stopped, outranked, finished or orphaned. Each use of a slot gets a new
 * generation, so a late call with an old handle does nothing. beginFrame frees ended sounds, and
 * endFrame carries changed source settings to the voices still busy.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/OpenALAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace vt {
namespace {

constexpr int kMostVoices = 256;

// The gain is clamped after the product, so volume 0.5 at scale 3 gives 1, not 1.5. Mute works
// through the gain alone and leaves the pitch, so a muted clip keeps moving and ends on time.
VoiceParams paramsFor(const AudioSource& source, float volumeScale, bool oneShot) {
    VoiceParams p;
    p.gain = source.mute ? 0.0f : std::clamp(source.volume * volumeScale, 0.0f, 1.0f);
    // NaN from game arithmetic must not reach the device: it plays as pitch 1.
    p.pitch = source.pitch == source.pitch ? std::clamp(source.pitch, 0.0f, AudioSource::kMaxPitch) : 1.0f;
    // A looping one-shot would never end, and its source keeps no handle to stop it by.
    p.loop = !oneShot && source.loop;
    return p;
}

}  // namespace

AudioSystem::AudioSystem(const AudioConfig& config) { start(config); }

AudioSystem::~AudioSystem() { releaseAll(); }

void AudioSystem::start(const AudioConfig& config) {
    // 1. Everything stops; sources holding a voice see it gone.
    if (backend_) releaseAll();
    // The old backend closes before the next one opens: a wave writer restarted on the same path
    // must complete its file before the new one touches it.
    backend_.reset();
    // A request for 0 gives one voice and 1000 gives 256; takeVoice relies on there being at least
    // one.
    voices_.assign(static_cast<std::size_t>(std::clamp(config.maxVoices, 1, kMostVoices)), Voice{});

    // 2. The backend asked for, else the null one.
    if (config.backend != AudioBackendKind::Null) {
        std::string failure;
        backend_ = OpenALAudioBackend::open(config, failure);
        if (!backend_ && config.backend == AudioBackendKind::WaveFile) {
            Log::errorf("Audio: the wave writer cannot start (%s); sounds keep their timing unheard", failure.c_str());
        } else if (!backend_) {
            Log::warningf("Audio: %s; sounds keep their timing unheard", failure.c_str());
        } else {
            Log::debugf("Audio: playing through \"%s\" (%s)", backend_->deviceName().c_str(), toString(backend_->kind()));
        }
    }
    if (!backend_) backend_ = std::make_unique<NullAudioBackend>(maxVoices());
    backend_->setListenerGain(listenerVolume_);
    // The null backend only keeps time: clips it is given need no samples.
    AudioClip::setLoadedClipsKeepSamples(backend_->kind() != AudioBackendKind::Null);
}

int AudioSystem::activeVoiceCount() const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.busy(); }));
}

std::vector<AudioVoiceInfo> AudioSystem::voices() const {
    std::vector<AudioVoiceInfo> out;
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        const Voice& v = voices_[i];
        if (!v.busy()) continue;
        out.push_back(AudioVoiceInfo{v.source.get(), v.clip.get(), v.params, backend_->position(static_cast<int>(i)),
                                     v.paused, v.oneShot});
    }
    return out;
}

void AudioSystem::setListenerVolume(float volume) {
    listenerVolume_ = volume == volume ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
    backend_->setListenerGain(listenerVolume_);
}

void AudioSystem::setListenerPaused(bool paused) {
    if (paused == listenerPaused_) return;
    listenerPaused_ = paused;
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        // A voice sounds only when neither pause holds it: one that its source paused stays held
        // when the listener resumes, since true || false is true.
        if (voices_[i].busy()) backend_->setPaused(static_cast<int>(i), voices_[i].paused || paused);
    }
}

bool AudioSystem::ownedBy(const Voice& voice, const AudioSource& source) const {
    return voice.busy() && voice.source.id() == source.id();
}

bool AudioSystem::isCurrent(VoiceHandle voice) const {
    // The bounds check covers handles from before a restart with fewer voices; the test against 0
    // keeps an empty generation from matching a free slot.
    return voice.slot >= 0 && static_cast<std::size_t>(voice.slot) < voices_.size() &&
           voices_[static_cast<std::size_t>(voice.slot)].generation == voice.generation && voice.generation != 0;
}

// Gives a free slot if there is one, else empties the best victim. With priorities 128, 200, 200
// and start serials 5, 9, 7, the choice moves from slot 0 to 1 (less important), then to 2
// (started earlier). A newcomer at 128, or at an equal 200, takes slot 2; one at 250 gets -1.
int AudioSystem::takeVoice(int priority) {
    int victim = -1;
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        const Voice& v = voices_[i];
        if (!v.busy()) return static_cast<int>(i);
        if (victim < 0) {
            victim = static_cast<int>(i);
            continue;
        }
        const Voice& w = voices_[static_cast<std::size_t>(victim)];
        // The least important sound yields; among equals, the one that started first.
        if (v.priority > w.priority || (v.priority == w.priority && v.startSerial < w.startSerial)) {
            victim = static_cast<int>(i);
        }
    }
    const Voice& taken = voices_[static_cast<std::size_t>(victim)];
    if (taken.priority < priority) return -1;
    Log::debugf("Audio: every voice is busy; \"%s\" gives way", taken.clip ? taken.clip->name().c_str() : "?");
    release(victim);
    return victim;
}

VoiceHandle AudioSystem::play(AudioSource& source, const std::shared_ptr<const AudioClip>& clip,
                              float volumeScale, bool oneShot, VoiceHandle reuse) {
    // Reusing a voice skips takeVoice, so a restart disturbs no other sound; the new generation
    // below makes the old handle stale.
    int slot = isCurrent(reuse) ? reuse.slot : takeVoice(source.priority);
    if (slot < 0) {
        Log::debugf("Audio: every voice holds a more important sound; \"%s\" is not played", clip->name().c_str());
        return {};
    }
    Voice& v = voices_[static_cast<std::size_t>(slot)];
    v.clip = clip;
    v.source = Ref<AudioSource>(&source);
    v.generation = nextGeneration_++;
    v.startSerial = nextSerial_++;
    v.priority = source.priority;
    v.volumeScale = volumeScale;
    v.params = paramsFor(source, volumeScale, oneShot);
    v.paused = false;
    v.oneShot = oneShot;
    // A sound started under a listener pause is held at its start, yet v.paused stays false, so
    // its source counts as playing.
    if (!backend_->start(slot, clip, v.params, listenerPaused_)) {
        release(slot);
        return {};
    }
    return VoiceHandle{slot, v.generation};
}

void AudioSystem::release(int slot) {
    Voice& v = voices_[static_cast<std::size_t>(slot)];
    if (!v.busy()) return;
    // The backend stops while the voice still holds the clip, because a device buffer may be
    // deleted once its clip is gone.
    backend_->stop(slot);
    v = Voice{};
}

void AudioSystem::releaseAll() {
    for (std::size_t i = 0; i < voices_.size(); ++i) release(static_cast<int>(i));
}

void AudioSystem::stop(VoiceHandle voice) {
    if (isCurrent(voice)) release(voice.slot);
}

void AudioSystem::stopAll(const AudioSource& source) {
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        if (ownedBy(voices_[i], source)) release(static_cast<int>(i));
    }
}

void AudioSystem::setPaused(const AudioSource& source, bool paused) {
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        Voice& v = voices_[i];
        if (!ownedBy(v, source) || v.paused == paused) continue;
        // The source's own flag changes even under a listener pause, where the backend stays
        // paused until the listener resumes.
        v.paused = paused;
        backend_->setPaused(static_cast<int>(i), paused || listenerPaused_);
    }
}

bool AudioSystem::isPlaying(const AudioSource& source) const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& v) { return ownedBy(v, source) && !v.paused; });
}

bool AudioSystem::isPaused(const AudioSource& source) const {
    return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return ownedBy(v, source) && v.paused; });
}

double AudioSystem::position(VoiceHandle voice) const { return isCurrent(voice) ? backend_->position(voice.slot) : 0.0; }

void AudioSystem::seek(VoiceHandle voice, double seconds) {
    if (isCurrent(voice)) backend_->seek(voice.slot, seconds);
}

void AudioSystem::beginFrame() {
    // The real time since the last frame has been heard; what played to its end is over.
    backend_->advance(Time::unscaledDeltaTime());
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        if (voices_[i].busy() && backend_->finished(static_cast<int>(i))) release(static_cast<int>(i));
    }
}

void AudioSystem::endFrame() {
    // What the game changed on its sources this frame reaches their voices.
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        Voice& v = voices_[i];
        if (!v.busy()) continue;
        const AudioSource* source = v.source.get();
        if (!source) {
            release(static_cast<int>(i));
            continue;
        }
        // takeVoice compares this copy, so a priority changed during the frame counts for a
        // sounding voice only from here on.
        v.priority = source->priority;
        const VoiceParams params = paramsFor(*source, v.volumeScale, v.oneShot);
        if (params == v.params) continue;
        v.params = params;
        backend_->setParams(static_cast<int>(i), params);
    }
}

}  // namespace vt
