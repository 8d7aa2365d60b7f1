/*
 * Turns hits into a growing flat offset from a stored starting place. ApplyDamage hands Push only
 * the weapon type, so the damage amount has no effect.
 */
#include "game/battle/damage/DamageableWreckPush.h"

#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "game/foundation/scenes/GameController.h"

namespace game {

ENGINE_COMPONENT(DamageableWreckPush);

void DamageableWreckPush::Fields(engine::FieldVisitor& v) {
    DamageableBase::Fields(v);
    v("_pushConfig", _pushConfig);
    v("_maxOffsetFromStart", _maxOffsetFromStart);
}

// Push rebuilds the position from this point, so it must be stored before the first hit.
void DamageableWreckPush::Awake() { _initialPosition = transform()->position(); }

bool DamageableWreckPush::ApplyDamage(DamageData data) {
    Push(data.WeaponType);
    return false;
}

void DamageableWreckPush::Push(WeaponTypes weaponType) {
    GameController* controller = GameController::Instance();
    engine::Transform* heli = controller ? controller->HelicopterTransform() : nullptr;
    const DamageableWreckPushConfig* config = _pushConfig.TryGet();
    if (!heli || !config) return;

    engine::Transform* self = transform();
    engine::Vector3 direction = self->position() - heli->position();
    direction.y = 0.0f;
    // Almost straight below or above the helicopter (about 0.03 units apart on the flat) there is
    // no usable direction, so the hit does nothing.
    if (engine::SqrMagnitude(direction) < 0.001f) return;
    direction = engine::Normalized(direction);

    _targetOffset += direction * config->GetPushStrength(weaponType);
    // The offset stays flat (both parts of the sum are), so scaling it scales its flat part.
    const float length = engine::Magnitude(_targetOffset);
    // An offset of 40 with a limit of 30 is scaled by 0.75, which shortens it without changing its
    // direction.
    if (length > _maxOffsetFromStart) _targetOffset *= _maxOffsetFromStart / length;
    _targetOffset.y = 0.0f;
    self->SetPosition(_initialPosition + _targetOffset);

    engine::Vector3 flatForward = self->forward();
    flatForward.y = 0.0f;
    flatForward = engine::Normalized(flatForward);
    const float angle = engine::SignedAngle(flatForward, direction, engine::Vec3::up);
    // At 90 degrees, a strength of 0.1 turns the wreck by 9. Multiplying from the left turns it
    // about the world's up axis, whatever its tilt.
    self->SetRotation(engine::AngleAxis(angle * config->GetTorqueStrength(weaponType), engine::Vec3::up) *
                      self->rotation());
}

}  // namespace game
