// Registration of the player's projectile kinds, surfaces and impact asset; the homing turn
// and the effects cache.
#include <algorithm>

#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "game/combat/weapons/projectiles/HomingProjectile.h"
#include "game/combat/weapons/projectiles/Surface.h"

namespace game {

ENGINE_COMPONENT(Projectile);
ENGINE_COMPONENT(HomingProjectile);
ENGINE_COMPONENT(Surface);
ENGINE_ASSET(BulletImpactConfig);

// Turns the flight direction towards the target by a capped angle, then lets Step fly the frame
// along the new direction. Without a live target the shot keeps its last direction.
void HomingProjectile::Update() {
    if (!_isActive) return;
    const float dt = engine::Time::deltaTime();
    engine::Transform* target = _hasTargetTransform && _target ? _target->Transform() : nullptr;
    if (target) {
        const engine::Vector3 toTarget = target->position() - transform()->position();
        // Within 1e-5 units of the target the offset is too short to give a direction, and a zero
        // flight direction has no angle to measure, so the turn is skipped and only Step runs.
        if (engine::SqrMagnitude(toTarget) > 1e-10f && engine::SqrMagnitude(_direction) > 0.0f) {
            const engine::Vector3 desired = engine::Normalized(toTarget);
            const float angle = engine::Angle(_direction, desired);
            // A _turnSpeed of 90 over a 0.02 s frame allows a turn of 1.8.
            const float maxTurn = _turnSpeed * dt;
            // Taking the wanted direction outright when it is within reach keeps the shot from
            // swinging past the target and back.
            if (angle <= maxTurn) {
                _direction = desired;
            } else if (angle > 0.0f) {
                engine::Vector3 axis = engine::Cross(_direction, desired);
                // Opposite directions: any axis across the flight turns it.
                if (engine::SqrMagnitude(axis) < 1e-12f) axis = engine::Cross(_direction, engine::Vec3::up);
                // A shot flying straight up or down is parallel to up, so that cross product is
                // zero too and right has to serve.
                if (engine::SqrMagnitude(axis) < 1e-12f) axis = engine::Cross(_direction, engine::Vec3::right);
                _direction = engine::Normalized(engine::AngleAxis(maxTurn, engine::Normalized(axis)) * _direction);
            }
            transform()->SetRotation(engine::LookRotation(_direction));
        }
    }
    Step(dt);
}

void BulletImpactConfig::BuildCache() const {
    _cache.clear();
    for (size_t i = 0; i < _surfaceEffects.size(); ++i)
        _cache.emplace(static_cast<int>(_surfaceEffects[i].SurfaceType), i);  // first record wins
}

// The index is built on first use. A surface without a record falls back to the Default one, and
// null comes back when that is missing as well, so callers must check. The pointer aims into
// _surfaceEffects and lasts only while that list is unchanged.
const BulletImpactSurfaceEffects* BulletImpactConfig::GetEffects(SurfaceTypes surface) const {
    if (_cache.empty()) BuildCache();
    auto it = _cache.find(static_cast<int>(surface));
    if (it == _cache.end()) it = _cache.find(static_cast<int>(SurfaceTypes::Default));
    if (it == _cache.end() || it->second >= _surfaceEffects.size()) return nullptr;
    return &_surfaceEffects[it->second];
}

}  // namespace game
