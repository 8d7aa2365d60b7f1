/*
 * Builds a weapon from its settings' template beneath the slot's transform, then forwards
 * activation and aim calls to it. Load logs and returns early on each failure, so its event is
 * raised just for a weapon that was fully set up. The forwarding methods look the weapon up on
 * every call and do nothing without one, so callers need not test the slot first.
 */
#include "game/combat/weapons/WeaponSlot.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "game/combat/weapons/Weapon.h"
#include "game/combat/weapons/WeaponSettings.h"

namespace game {

ENGINE_COMPONENT(WeaponSlot);

void WeaponSlot::Fields(engine::FieldVisitor& v) { v("_type", _type); }

void WeaponSlot::Load(const engine::AssetRef<WeaponSettings>& settings, int level) {
    // Stored before the checks, so Level() reports the requested level even when loading fails.
    _level = level;
    if (!settings) {
        engine::Log::Errorf("WeaponSlot '{}': no weapon settings for {}; the slot stays empty", gameObject()->name(),
                            engine::EnumName(_type));
        return;
    }
    if (!settings->Prefab) {
        engine::Log::Errorf("WeaponSlot '{}': weapon '{}' has no template; the slot stays empty", gameObject()->name(),
                            settings->name());
        return;
    }
    engine::GameObject* instance = engine::Instantiate(settings->Prefab, transform());
    Weapon* weapon = instance ? instance->GetComponent<Weapon>() : nullptr;
    if (!weapon) {
        engine::Log::Errorf("WeaponSlot '{}': template of '{}' has no Weapon; the slot stays empty",
                            gameObject()->name(), settings->name());
        // The template was already instantiated under the slot, so the useless instance has to be
        // removed again.
        if (instance) engine::Object::Destroy(instance);
        return;
    }
    _weapon = engine::Ref<Weapon>(weapon);
    // Settings go in before Load, which receives nothing but the level.
    weapon->SetSettings(settings);
    weapon->Load(level);
    // Drops any offset, rotation or scale left on the instance, so the weapon sits exactly on the
    // mount.
    engine::Transform* t = instance->transform();
    t->SetLocalPosition(engine::Vector3(0.0f));
    t->SetLocalRotation(engine::QuaternionIdentity);
    t->SetLocalScale(engine::Vector3(1.0f));
    OnLoadWeapon.Invoke(*settings, level);
}

bool WeaponSlot::IsActive() const {
    const Weapon* weapon = GetWeapon();
    return weapon && weapon->IsActive();
}

void WeaponSlot::ChangeActiveStatus(bool active) {
    Weapon* weapon = GetWeapon();
    if (!weapon) return;
    if (active) weapon->Activate();
    else weapon->Deactivate();
}

void WeaponSlot::SetHasAimTarget(bool hasTarget) {
    if (Weapon* weapon = GetWeapon()) weapon->SetHasTarget(hasTarget);
}

void WeaponSlot::SetIsAimed(bool isAimed) {
    if (Weapon* weapon = GetWeapon()) weapon->SetIsAimed(isAimed);
}

void WeaponSlot::SetAimPoint(const AimTargetRef& target) {
    if (Weapon* weapon = GetWeapon()) weapon->SetAimPoint(target);
}

}  // namespace game
