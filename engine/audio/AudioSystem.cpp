/*
 * Holds the listener settings and raw pointers to the registered sources, and advances those
 * sources once per frame by the scaled delta.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace engine {

AudioSystem& AudioSystem::Current() { return Runtime::Current().System<AudioSystem>(); }

void AudioSystem::SetListenerVolume(float v) { _listenerVolume = std::isfinite(v) ? Mathf::Clamp01(v) : 0.0f; }

void AudioSystem::Register(AudioSource& s) { _sources.push_back(&s); }

void AudioSystem::Unregister(AudioSource& s) {
    auto it = std::find(_sources.begin(), _sources.end(), &s);
    if (it == _sources.end()) return;
    // Erasing during the pass would shift later sources and make the loop skip one, so the slot is
    // nulled and swept up afterwards.
    if (_advancing) {
        *it = nullptr;
        ++_holes;
    } else {
        _sources.erase(it);
    }
}

void AudioSystem::OnFrameStart() {
    const float delta = Time::deltaTime();
    _advancing = true;
    // Sources registered during the pass start next frame.
    const size_t n = _sources.size();
    // Indexing stays valid if a registration reallocates the vector, where iterators would not.
    for (size_t i = 0; i < n; ++i)
        if (AudioSource* s = _sources[i]) s->Advance(delta, _listenerPaused);
    _advancing = false;
    if (_holes) {
        std::erase(_sources, nullptr);
        _holes = 0;
    }
}

}  // namespace engine
