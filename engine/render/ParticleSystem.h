#pragma once
// A particle effect's playback state. Headless no particles are simulated: the system keeps
// whether it plays, its playback time and what it was asked to emit. A non-looping system
// stops by itself once its duration has passed (scaled time unless useUnscaledTime), and
// Play/Stop/Pause/Clear reach the systems on child objects too unless told otherwise.
// Deactivating the object stops and clears it; activating it plays it again if playOnAwake.
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Enum.h"
#include "engine/math/Types.h"

namespace engine {

class ParticleTemplate;

ENGINE_ENUM(ParticleSystemStopBehavior, int, StopEmittingAndClear, StopEmitting);

class ParticleSystem : public Behaviour {
public:
    void Fields(FieldVisitor& v) override;
    // Starts from the beginning, or resumes when paused. Ignored while the object is inactive.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Emits `count` particles at once (counted only).
    void Emit(int count);

    bool isPlaying() const { return _state == State::Playing; }
    bool isPaused() const { return _state == State::Paused; }
    bool isStopped() const { return _state == State::Stopped; }
    bool isEmitting() const { return isPlaying() && _emissionEnabled; }
    bool IsAlive() const { return !isStopped(); }
    // Playback position in seconds since the last start.
    float time() const { return _time; }
    void SetTime(float t) { _time = t; }

    // The main settings.
    float duration() const { return _duration; }
    void SetDuration(float seconds) { _duration = seconds; }
    bool loop() const { return _loop; }
    void SetLoop(bool on) { _loop = on; }
    bool playOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool on) { _playOnAwake = on; }
    Color startColor() const { return _startColor; }
    void SetStartColor(const Color& c) { _startColor = c; }
    float startLifetime() const { return _startLifetime; }
    void SetStartLifetime(float s) { _startLifetime = s; }
    float startSpeed() const { return _startSpeed; }
    void SetStartSpeed(float s) { _startSpeed = s; }
    float startSize() const { return _startSize; }
    void SetStartSize(float s) { _startSize = s; }
    float simulationSpeed() const { return _simulationSpeed; }
    void SetSimulationSpeed(float s) { _simulationSpeed = s; }
    bool useUnscaledTime() const { return _useUnscaledTime; }
    void SetUseUnscaledTime(bool on) { _useUnscaledTime = on; }
    // The emission module.
    bool emissionEnabled() const { return _emissionEnabled; }
    void SetEmissionEnabled(bool on) { _emissionEnabled = on; }

    // Counters for tests and tools (playCount counts starts, not resumes).
    int playCount() const { return _playCount; }
    int clearCount() const { return _clearCount; }
    int emittedCount() const { return _emitted; }

    // Moves the effect to the scene root keeping its world pose (so it outlives its parent).
    void Detach();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    enum class State { Stopped, Playing, Paused };
    std::vector<ParticleSystem*> Targets(bool withChildren);
    void PlaySelf();

    AssetRef<ParticleTemplate> _template;  // the file's template: duration, loop, lifetime
    State _state = State::Stopped;
    float _time = 0.0f;
    float _duration = 5.0f;
    bool _loop = true;
    bool _playOnAwake = true;
    Color _startColor = Color::white();
    float _startLifetime = 5.0f;
    float _startSpeed = 5.0f;
    float _startSize = 1.0f;
    float _simulationSpeed = 1.0f;
    bool _useUnscaledTime = false;
    bool _emissionEnabled = true;
    int _playCount = 0;
    int _clearCount = 0;
    int _emitted = 0;
};

}  // namespace engine
