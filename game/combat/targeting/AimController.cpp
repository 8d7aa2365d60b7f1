/*
 * Tells whether the helicopter faces its current target, by comparing the horizontal direction to
 * it with an angle limit taken from the last activated weapon.
 */
#include "game/combat/targeting/AimController.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "game/combat/weapons/Weapon.h"
#include "game/combat/weapons/WeaponSettings.h"

namespace game {

ENGINE_COMPONENT(AimController);

void AimController::Awake() { ListenWhileEnabled(Weapon::OnActivateWeapon, &AimController::OnActivateWeapon); }

void AimController::Fields(engine::FieldVisitor& v) {
    v("_helicopterTransform", _helicopterTransform);
    v("_maxAimAngle", _maxAimAngle);
}

// Falls back to this component's own transform when none is assigned.
const engine::Transform& AimController::Helicopter() const {
    return _helicopterTransform ? *_helicopterTransform : *transform();
}

// Overwrites the configured limit, which therefore holds only until a weapon is activated.
void AimController::OnActivateWeapon(const WeaponSettings& settings) { _maxAimAngle = settings.AimAngle; }

engine::Vector3 AimController::GetFlatDirectionToTarget() const {
    const IAimTarget* target = _currentTarget.Get();
    if (!target) return engine::Vector3(0.0f);
    engine::Vector3 offset = target->WorldPosition() - Helicopter().position();
    // Height is dropped before normalizing: an offset of (3, 40, 4) becomes (3, 0, 4), length 5,
    // direction (0.6, 0, 0.8).
    offset.y = 0.0f;
    const float length = engine::Magnitude(offset);
    return length > 0.00001f ? offset / length : engine::Vector3(0.0f);
}

bool AimController::IsAimed() const {
    // Needed first: having no target also yields a zero direction, which would pass the angle
    // test.
    if (!HasTarget()) return false;
    // A zero vector gives angle 0: a target straight below counts as aimed.
    return engine::Angle(GetFlatDirectionToTarget(), Helicopter().forward()) <= _maxAimAngle;
}

}  // namespace game
