/*
 * Turns health events into at most one running damage effect. Both health events recompute the
 * fraction, pick a stage and play or stop each stage's effect to match. Death and empty fuel clear
 * _isActive, and from then on health events are ignored.
 */
#include "game/combat/health/HelicopterHealthVisualState.h"

#include "engine/core/Registry.h"
#include "engine/math/Mathf.h"
#include "game/combat/fuel/HelicopterFuel.h"
#include "game/combat/health/HelicopterHealth.h"

namespace game {

ENGINE_COMPONENT(HelicopterHealthVisualState);

void HelicopterHealthVisualState::Awake() {
    ListenWhileEnabled(HelicopterHealth::OnHealthInitialized, &HelicopterHealthVisualState::OnHealthChanged);
    ListenWhileEnabled(HelicopterHealth::OnHealthChanged, &HelicopterHealthVisualState::OnHealthChanged);
    ListenWhileEnabled(HelicopterHealth::OnPlayerDied, &HelicopterHealthVisualState::OnPlayerDied);
    ListenWhileEnabled(HelicopterFuel::OnEmptyFuel, &HelicopterHealthVisualState::OnEmptyFuel);
}

// The backward scan lets a later stage win, so thresholds should fall along the list. With 0.6 and
// 0.3, health 0.25 gives stage 1, 0.5 gives stage 0 and 0.8 gives -1.
int HelicopterHealthVisualState::ActiveStage(float health01) const {
    for (int i = static_cast<int>(_stages.size()) - 1; i >= 0; --i)
        if (_stages[static_cast<size_t>(i)].HealthThreshold >= health01) return i;
    return -1;
}

void HelicopterHealthVisualState::OnHealthChanged(float current, float max) {
    if (!_isActive) return;
    // A zero or negative maximum counts as no health left, which also avoids the division.
    const float f = engine::Mathf::Clamp01(max > 0.0f ? current / max : 0.0f);
    const int active = ActiveStage(f);
    for (size_t i = 0; i < _stages.size(); ++i) {
        engine::ParticleSystem* fx = _stages[i].Effect.TryGet();
        if (!fx) continue;
        if (static_cast<int>(i) == active) {
            // An effect already playing is left alone, so repeated hits within one stage do not
            // restart it.
            if (!fx->isPlaying()) fx->Play();
        } else if (fx->isPlaying()) {
            fx->Stop();
        }
    }
}

void HelicopterHealthVisualState::OnPlayerDied() {
    // Cleared first, so a later health event cannot restart a stage that StopAll ends.
    _isActive = false;
    if (engine::ParticleSystem* fx = _airDeathFx.TryGet()) fx->Play();
    StopAll();
}

void HelicopterHealthVisualState::OnEmptyFuel() {
    _isActive = false;
    StopAll();
}

void HelicopterHealthVisualState::StopAll() {
    for (HealthVisualStage& stage : _stages)
        if (engine::ParticleSystem* fx = stage.Effect.TryGet()) fx->Stop();
}

}  // namespace game
