/*
 * Aims in two separate steps: the turret turns level, and the barrel pitches within it. Only the
 * turret's level angle decides _canFire; the barrel's pitch has no say. The turret step comes
 * first because the barrel's angle is measured in the turret's space.
 */
#include "game/battle/enemies/kinds/TankEnemy.h"

#include "engine/core/Registry.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "game/battle/enemies/EnemyTurning.h"

namespace game {

ENGINE_COMPONENT(TankEnemy);

engine::Transform* TankEnemy::GetFirePoint() const {
    if (engine::Transform* barrel = _barrelTransform.TryGet()) return barrel;
    return _aimTransform.TryGet();
}

void TankEnemy::UpdateRotationToTarget() {
    engine::Transform* target = _target.TryGet();
    engine::Transform* aim = _aimTransform.TryGet();
    if (!target || !aim) return;
    engine::Vector3 direction = target->position() - aim->position();
    // Height is dropped, so a target 30 ahead and 30 up counts as 0 degrees off, not 45.
    direction.y = 0.0f;
    direction = engine::Normalized(direction);
    _canFire = engine::Angle(aim->forward(), direction) <= _config->MaxFireAngle;
    // The turret stops once inside MaxFireAngle instead of centring: with 10, one that is 25
    // degrees off turns only until 10 remain.
    if (DistanceToTarget() <= _config->FireRange && !_canFire) TryToRotateAimTowards(direction, _config->RotationSpeed);

    engine::Transform* barrel = _barrelTransform.TryGet();
    if (!barrel) return;
    const engine::Vector3 local = aim->InverseTransformDirection(target->position() - barrel->position());
    // A target 10 ahead and 10 up asks for 45 degrees and is held to the default 25. One behind
    // the turret gives an angle beyond 90 and is held to the limit as well.
    const float pitch = engine::Mathf::Clamp(engine::Mathf::Atan2(local.y, local.z) * engine::Mathf::Rad2Deg,
                                             -_maxBarrelPitch, _maxBarrelPitch);
    // The pitch is negated because raising the barrel is a negative turn about x.
    barrel->SetLocalRotation(
        EnemyTurning::Step(barrel->localRotation(), engine::Euler(-pitch, 0.0f, 0.0f), _barrelPitchSpeed));
}

}  // namespace game
