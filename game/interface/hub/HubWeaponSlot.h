#pragma once
// One weapon type's mount on a hub helicopter model: shows one weapon model at a time.
#include "engine/core/AssetRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/combat/weapons/WeaponSettings.h"
#include "game/foundation/WeaponTypes.h"

namespace game {

class HubWeaponSlot : public engine::Behaviour {
public:
    WeaponTypes Type() const { return _type; }
    // The weapon model shown now; none before a load or when the last load had no template.
    engine::GameObject* Weapon() const { return _weapon.TryGet(); }

    // Replaces the model shown with the weapon's template, placed on the mount. A weapon
    // without a template (or none at all) leaves the mount empty and says which.
    void Load(const engine::AssetRef<WeaponSettings>& settings);

    void Fields(engine::FieldVisitor& v) override { v("_type", _type); }

private:
    WeaponTypes _type = WeaponTypes::MachineGun;
    engine::Ref<engine::GameObject> _weapon;
};

}  // namespace game
