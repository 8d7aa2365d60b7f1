#pragma once
// One weapon model's cell in the hub's Weapons tab. Its requests are declared here; the cell
// itself comes with the hub windows.
#include "engine/core/AssetRef.h"
#include "engine/core/Event.h"
#include "game/combat/weapons/WeaponSettings.h"

namespace game {

class HubWeaponUICell {
public:
    static inline engine::Event<const engine::AssetRef<WeaponSettings>&> OnCellClick;
    static inline engine::Event<const engine::AssetRef<WeaponSettings>&> OnBuyClick;
    static inline engine::Event<const engine::AssetRef<WeaponSettings>&> OnChooseClick;
};

}  // namespace game
