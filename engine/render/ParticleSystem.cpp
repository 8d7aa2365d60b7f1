/*
 * Runs a small state machine of stopped, playing and paused, with counters recording starts,
 * clears and emitted particles. Play, Stop, Pause and Clear gather their targets through Targets
 * and act on each one, while enabling and disabling affect this system alone. Update moves the
 * time only while playing, and wraps or stops it at the duration.
 */
#include "engine/render/ParticleSystem.h"

#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/ParticleTemplate.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

ENGINE_COMPONENT(ParticleSystem);
ENGINE_METHOD(ParticleSystem, Play);
ENGINE_METHOD(ParticleSystem, Clear);
ENGINE_METHOD(ParticleSystem, Emit);

void ParticleSystem::Fields(FieldVisitor& v) {
    // The template first: values the file gives next override it.
    AssetRef<ParticleTemplate> asset = _template;
    v("template", asset);
    // Template values are applied only when the visitor changed the reference. A visit that leaves
    // it alone therefore keeps durations and lifetimes set on this system.
    if (asset != _template) {
        _template = asset;
        if (const ParticleTemplate* t = asset.TryGet()) {
            _duration = t->duration();
            _loop = t->looping();
            _startLifetime = t->startLifetime();
        }
    }
    v("duration", _duration);
    v("loop", _loop);
    v("playOnAwake", _playOnAwake);
    v("startColor", _startColor);
    v("startLifetime", _startLifetime);
    v("startSpeed", _startSpeed);
    v("startSize", _startSize);
    v("simulationSpeed", _simulationSpeed);
    v("useUnscaledTime", _useUnscaledTime);
    v("emissionEnabled", _emissionEnabled);
}

std::vector<ParticleSystem*> ParticleSystem::Targets(bool withChildren) {
    if (!withChildren) return {this};
    return GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::PlaySelf() {
    if (!gameObject()->activeInHierarchy() || _state == State::Playing) return;
    // Only a start from stopped rewinds and counts. A paused system skips this and continues from
    // its current time.
    if (_state == State::Stopped) {
        _time = 0.0f;
        ++_playCount;
    }
    _state = State::Playing;
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* p : Targets(withChildren)) p->PlaySelf();
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    for (ParticleSystem* p : Targets(withChildren)) {
        // The time is left where it was; the next start resets it.
        p->_state = State::Stopped;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) ++p->_clearCount;
    }
}

void ParticleSystem::Pause(bool withChildren) {
    // Stopped systems are skipped, otherwise a later Play would treat them as paused and resume
    // without a rewind or a count.
    for (ParticleSystem* p : Targets(withChildren))
        if (p->_state == State::Playing) p->_state = State::Paused;
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* p : Targets(withChildren)) ++p->_clearCount;
}

void ParticleSystem::Emit(int count) {
    // Zero and negative counts are ignored. Emitting counts in any state, even when stopped.
    if (count > 0) _emitted += count;
}

void ParticleSystem::Detach() { transform()->SetParent(nullptr, true); }

void ParticleSystem::OnEnable() {
    if (_playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
    // A system that is already stopped adds no clear. One that is paused is stopped too, so
    // enabling it again starts from zero.
    if (_state != State::Stopped) {
        _state = State::Stopped;
        ++_clearCount;
    }
}

void ParticleSystem::Update() {
    if (_state != State::Playing) return;
    const float dt = _useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    _time += dt * _simulationSpeed;
    // Keeps a zero duration away from fmod. A looping system stays playing at time 0, and a
    // non-looping one stops on its first update.
    if (_duration <= 0.0f) {
        if (!_loop) _state = State::Stopped;
        _time = 0.0f;
        return;
    }
    if (_time >= _duration) {
        if (_loop) {
            // Carries the overshoot into the next cycle: with duration 5, a time of 5.2 becomes
            // 0.2. Without looping it would rest at 5.
            _time = std::fmod(_time, _duration);
        } else {
            _time = _duration;
            _state = State::Stopped;
        }
    }
}

}  // namespace engine
