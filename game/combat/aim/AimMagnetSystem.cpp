#include "game/combat/aim/AimMagnetSystem.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector.h"

namespace game {

ENGINE_COMPONENT(AimMagnetSystem);

void AimMagnetSystem::Fields(engine::FieldVisitor& v) {
    v("_config", _config);
    v("_source", _source);
}

const AimWorldTargetConfig& AimMagnetSystem::Config() const {
    static const AimWorldTargetConfig defaults;
    return _config ? *_config : defaults;
}

void AimMagnetSystem::UpdateMagnet(engine::Vector3 position, bool hasInput) {
    const AimWorldTargetConfig& config = Config();
    const float dt = engine::Time::deltaTime();
    // A destroyed enemy reads as none here and is simply dropped.
    if (!_currentTarget) {
        _currentTarget.Reset();
        if (_source) {
            _currentTarget = _source->GetClosestEnemy(position, config.MagnetRadius);
            if (_currentTarget && hasInput) _source->ChangeChoosenByPlayer(_currentTarget, true);
        }
        _magnetWeight = engine::Mathf::MoveTowards(_magnetWeight, 0.0f, config.MagnetEaseOutSpeed * dt);
        return;
    }
    engine::Vector3 offset = _currentTarget->WorldPosition() - position;
    offset.y = 0.0f;
    if (engine::Magnitude(offset) > config.ReleaseRadius || !_currentTarget->IsAlive()) {
        if (_source) _source->ChangeChoosenByPlayer(_currentTarget, false);
        _currentTarget.Reset();
    }
    _magnetWeight = engine::Mathf::MoveTowards(_magnetWeight, 1.0f, config.MagnetEaseInSpeed * dt);
}

engine::Vector3 AimMagnetSystem::GetAimPosition(engine::Vector3 position) const {
    const IAimTarget* target = _currentTarget.Get();
    if (!target && _magnetWeight <= 0.001f) return position;
    const engine::Vector3 goal = target ? target->WorldPosition() : position;
    const float w = engine::Mathf::Clamp01(EaseInOut(_magnetWeight));
    return engine::Vector3(position.x + (goal.x - position.x) * w, position.y, position.z + (goal.z - position.z) * w);
}

}  // namespace game
