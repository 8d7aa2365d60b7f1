#pragma once
// The hub's Weapons tab. Its preview request is declared here; the tab itself comes with the
// hub windows.
#include "engine/core/AssetRef.h"
#include "engine/core/Event.h"
#include "game/combat/weapons/WeaponSettings.h"

namespace game {

class HubWeaponsWindow {
public:
    static inline engine::Event<const engine::AssetRef<WeaponSettings>&> OnCallToShowcaseWeapon;
    static inline engine::Event<> OnShowWeaponsWindow;
    static inline engine::Event<> OnHideWeaponsWindow;
};

}  // namespace game
