/*
 * Forwards the global volume and pause flag to the current runtime's AudioSystem; without a
 * runtime the getters still answer, with full volume and not paused.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"

namespace engine {

float AudioListener::volume() {
    Runtime* rt = Runtime::TryCurrent();
    return rt ? rt->System<AudioSystem>().listenerVolume() : 1.0f;
}

void AudioListener::SetVolume(float volume) { AudioSystem::Current().SetListenerVolume(volume); }

bool AudioListener::pause() {
    Runtime* rt = Runtime::TryCurrent();
    return rt && rt->System<AudioSystem>().listenerPaused();
}

void AudioListener::SetPause(bool paused) { AudioSystem::Current().SetListenerPaused(paused); }

}  // namespace engine
