#pragma once
// A weapon model on the stand's helicopter and a copy of its record there.
#include "engine/core/AssetRef.h"
#include "game/combat/weapons/WeaponSettings.h"
#include "game/foundation/save/WeaponModelSaveData.h"

namespace game {

struct HubWeaponShowcaseData {
    engine::AssetRef<WeaponSettings> Weapon;
    WeaponModelSaveData Data;
};

}  // namespace game
