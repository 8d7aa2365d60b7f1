// Registration of the enemy projectile kinds and their impact asset; the homing kind's turn.
#include <cmath>

#include "engine/core/Registry.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "game/battle/enemies/projectiles/StraightEnemyProjectile.h"
#include "game/battle/enemies/projectiles/WeakHomingEnemyProjectile.h"

namespace game {

// Registers the kind by name with the engine, as the two lines below do for the homing kind and
// the config asset.
ENGINE_COMPONENT(StraightEnemyProjectile);
ENGINE_COMPONENT(WeakHomingEnemyProjectile);
ENGINE_ASSET(EnemyProjectileConfig);

// Re-arms homing on each launch, so an instance that gave up on an earlier target can steer again.
void WeakHomingEnemyProjectile::Init(Enemy& shooter, engine::Transform* target) {
    _homingActive = true;
    EnemyProjectileBase::Init(shooter, target);
}

void WeakHomingEnemyProjectile::UpdateDirection(float deltaTime) {
    engine::Transform* target = _target.TryGet();
    if (!_homingActive || !target) return;
    const engine::Vector3 toTarget = target->position() - transform()->position();
    // Giving up is latched: once the target lies beyond the limit, the shot keeps its last
    // direction until the next Init, even if the target comes back into range.
    if (engine::Angle(_direction, toTarget) > _maxHomingAngle) {
        _homingActive = false;
        return;
    }
    // Share of the remaining angle turned this frame: strength 2 and a 0.02 s frame give 0.04, so
    // 50 degrees off turns by 2. The clamp stops a long frame from swinging past the target.
    const float t = engine::Mathf::Clamp01(_homingStrength * deltaTime);
    const engine::Vector3 a = engine::Normalized(_direction), b = engine::Normalized(toTarget);
    const float theta = engine::Angle(a, b) * engine::Mathf::Deg2Rad;
    const float s = std::sin(theta);
    // Spherical between unit directions; nearly parallel ones blend straight.
    _direction = s > 1e-5f ? engine::Normalized(a * (std::sin((1.0f - t) * theta) / s) + b * (std::sin(t * theta) / s))
                           : engine::Normalized(engine::LerpUnclamped(a, b, t));
    transform()->SetRotation(engine::LookRotation(_direction));
}

}  // namespace game
