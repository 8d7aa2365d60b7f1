#pragma once
// What a one-time store product gives, written into the save record: the Apache, a weapon
// model on all three helicopters, or ads off. Shared by the restore at start, the manual
// restore and the grant by name.
#include <string_view>

#include "engine/core/AssetRef.h"

namespace engine {
class FieldVisitor;
}

namespace game {

struct SaveData;
class WeaponSettings;

// The weapon models sold as Machine_Gun_1, Rocket_1 and Auto_Aim_Rocket_1.
struct SoldWeapons {
    engine::AssetRef<WeaponSettings> MachineGun;
    engine::AssetRef<WeaponSettings> Rocket;
    engine::AssetRef<WeaponSettings> AutoAimRocket;
};

// The editor fields that name them: _machineGunIAP, _rocketIAP, _autoAimRocketIAP.
void SoldWeaponFields(engine::FieldVisitor& v, SoldWeapons& weapons);

// Grants the one-time product named `productName` (matched exactly); false for any other name
// and for a weapon product whose model is not set.
bool GrantOneTimeProduct(SaveData& data, std::string_view productName, const SoldWeapons& weapons);

}  // namespace game
