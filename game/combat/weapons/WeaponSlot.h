#pragma once
// One weapon type's mount on the helicopter: builds the weapon from its settings' template.
#include "engine/core/AssetRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/combat/damage/AimTargetRef.h"
#include "game/foundation/WeaponTypes.h"

namespace game {

class Weapon;
class WeaponSettings;

class WeaponSlot : public engine::Behaviour {
public:
    static inline engine::Event<const WeaponSettings&, int> OnLoadWeapon;

    // Builds the weapon; missing settings or a template without a weapon leave the slot empty
    // (logged).
    void Load(const engine::AssetRef<WeaponSettings>& settings, int level);
    void ChangeActiveStatus(bool active);
    void SetHasAimTarget(bool hasTarget);
    void SetIsAimed(bool isAimed);
    void SetAimPoint(const AimTargetRef& target);

    // The loaded weapon, or null while the slot is empty.
    Weapon* GetWeapon() const { return _weapon.TryGet(); }
    bool IsEmpty() const { return !_weapon; }
    WeaponTypes Type() const { return _type; }
    int Level() const { return _level; }
    bool IsActive() const;

    void SetType(WeaponTypes type) { _type = type; }
    void Fields(engine::FieldVisitor& v) override;

private:
    WeaponTypes _type = WeaponTypes::MachineGun;
    engine::Ref<Weapon> _weapon;
    int _level = 0;
};

}  // namespace game
