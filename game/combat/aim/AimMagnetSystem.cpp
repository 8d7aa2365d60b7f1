/*
 * Pulls the aim point toward a nearby enemy. UpdateMagnet holds one target at a time, acquiring it
 * within one radius and releasing it beyond another or on death, and moves a weight up or down
 * over time. GetAimPosition only reads that target and weight to blend the position. An assigned
 * source replaces the enemy registry for both searching and marking.
 */
#include "game/combat/aim/AimMagnetSystem.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector.h"
#include "game/battle/enemies/Enemy.h"
#include "game/battle/enemies/EnemyRegistry.h"

namespace game {

ENGINE_COMPONENT(AimMagnetSystem);

void AimMagnetSystem::Fields(engine::FieldVisitor& v) {
    v("_config", _config);
    v("_source", _source);
}

const AimWorldTargetConfig& AimMagnetSystem::Config() const {
    // Static, so the returned reference stays valid when no config is assigned.
    static const AimWorldTargetConfig defaults;
    return _config ? *_config : defaults;
}

AimTargetRef AimMagnetSystem::ClosestEnemy(engine::Vector3 position, float maxDistance) const {
    if (IAimMagnetSource* source = _source.TryGet()) return source->GetClosestEnemy(position, maxDistance);
    return AimTargetRef::Of(EnemyRegistry::GetClosestEnemy(position, maxDistance));
}

void AimMagnetSystem::MarkChosen(const AimTargetRef& enemy, bool chosen) const {
    if (IAimMagnetSource* source = _source.TryGet()) {
        source->ChangeChoosenByPlayer(enemy, chosen);
    } else if (auto* registered = dynamic_cast<Enemy*>(enemy.Get())) {
        registered->ChangeChoosenByPlayer(chosen);
    }
}

void AimMagnetSystem::UpdateMagnet(engine::Vector3 position, bool hasInput) {
    const AimWorldTargetConfig& config = Config();
    const float dt = engine::Time::deltaTime();
    // A destroyed enemy reads as none here and is simply dropped.
    if (!_currentTarget) {
        _currentTarget.Reset();
        _currentTarget = ClosestEnemy(position, config.MagnetRadius);
        // Marked as chosen only if there is input at the moment of acquisition; a held target is
        // not marked later.
        if (_currentTarget && hasInput) MarkChosen(_currentTarget, true);
        // The weight starts rising on the next update, since this one still eases out and returns.
        _magnetWeight = engine::Mathf::MoveTowards(_magnetWeight, 0.0f, config.MagnetEaseOutSpeed * dt);
        return;
    }
    engine::Vector3 offset = _currentTarget->WorldPosition() - position;
    // Height is ignored, so the release distance is measured on the ground plane.
    offset.y = 0.0f;
    if (engine::Magnitude(offset) > config.ReleaseRadius || !_currentTarget->IsAlive()) {
        // The mark must be cleared before the reset, while the reference still names the enemy.
        MarkChosen(_currentTarget, false);
        _currentTarget.Reset();
    }
    _magnetWeight = engine::Mathf::MoveTowards(_magnetWeight, 1.0f, config.MagnetEaseInSpeed * dt);
}

engine::Vector3 AimMagnetSystem::GetAimPosition(engine::Vector3 position) const {
    const IAimTarget* target = _currentTarget.Get();
    if (!target && _magnetWeight <= 0.001f) return position;
    const engine::Vector3 goal = target ? target->WorldPosition() : position;
    const float w = engine::Mathf::Clamp01(EaseInOut(_magnetWeight));
    // Only x and z blend and the caller's height is kept: with w at 0.5, x of 2 and a goal of 6
    // give 4.
    return engine::Vector3(position.x + (goal.x - position.x) * w, position.y, position.z + (goal.z - position.z) * w);
}

}  // namespace game
