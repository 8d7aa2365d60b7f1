#pragma once
// One hit: the kind of weapon that caused it and the damage points it takes off.
#include "game/foundation/WeaponTypes.h"

namespace game {

struct DamageData {
    WeaponTypes WeaponType = WeaponTypes::MachineGun;
    float Amount = 0.0f;

    DamageData(WeaponTypes type, float amount) : WeaponType(type), Amount(amount) {}
};

}  // namespace game
