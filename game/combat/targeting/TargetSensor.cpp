/*
 * Runs a repeating overlap query while enabled and rebuilds the list of live targets from it each
 * time. Readers see the result of the last scan, so an entry may have died since and must be
 * checked before use. Activating a weapon changes the radius, which the next scan picks up.
 */
#include "game/combat/targeting/TargetSensor.h"

#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/combat/weapons/Weapon.h"
#include "game/combat/weapons/WeaponSettings.h"

namespace game {

ENGINE_COMPONENT(TargetSensor);

// Room for a full overlap buffer is reserved up front, so scans don't reallocate the list.
TargetSensor::TargetSensor() { _availableTargets.reserve(BufferSize); }

void TargetSensor::Awake() { ListenWhileEnabled(Weapon::OnActivateWeapon, &TargetSensor::OnActivateWeapon); }

void TargetSensor::OnEnable() { _scanRoutine = StartRoutine(ScanRoutine()); }

void TargetSensor::OnDisable() {
    StopRoutine(_scanRoutine);
    // Cleared so that a disabled sensor reports no targets instead of its last scan.
    _availableTargets.clear();
}

void TargetSensor::OnActivateWeapon(const WeaponSettings& settings) { _radius = settings.GetShootRange(0); }

engine::Routine TargetSensor::ScanRoutine() {
    // Read once per start: a changed interval takes effect when the sensor is next enabled.
    const float interval = _updateInterval;
    while (true) {
        Scan();
        co_await engine::WaitForSeconds(interval);
    }
}

void TargetSensor::Scan() {
    _availableTargets.clear();
    engine::Vector3 centre = transform()->position();
    // The sphere is centred at height zero, so the helicopter's altitude doesn't shrink its reach
    // on the ground.
    centre.y = 0.0f;
    const int count = engine::Physics::OverlapSphereNonAlloc(centre, _radius, _overlapBuffer.data(), BufferSize,
                                                             engine::LayerMask(_targetMask));
    for (int i = 0; i < count; ++i) {
        engine::Collider* collider = _overlapBuffer[static_cast<size_t>(i)];
        if (!collider) continue;
        auto* target = collider->GetComponent<IAimTarget>();
        if (target && target->IsAlive()) _availableTargets.push_back(AimTargetRef::Of(target));
    }
    _overlapBuffer.fill(nullptr);  // colliders die at the end of a frame: keep none
}

}  // namespace game
