/*
 * Holds no state of its own: each static call goes to the current engine's AudioSystem, which
 * keeps the volume and the pause and passes them to its backend.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace vt {

float AudioListener::volume() { return Engine::current().ensureSystem<AudioSystem>().listenerVolume(); }
void AudioListener::setVolume(float volume) { Engine::current().ensureSystem<AudioSystem>().setListenerVolume(volume); }
bool AudioListener::pause() { return Engine::current().ensureSystem<AudioSystem>().listenerPaused(); }
void AudioListener::setPause(bool paused) { Engine::current().ensureSystem<AudioSystem>().setListenerPaused(paused); }

}  // namespace vt
