#pragma once
// The stats panel of the weapon model on the stand. Its upgrade request is declared here; the
// panel itself comes with the hub windows.
#include "engine/core/AssetRef.h"
#include "engine/core/Event.h"
#include "game/combat/weapons/WeaponSettings.h"
#include "game/foundation/payments/Price.h"

namespace game {

class HubWeaponStatsPanel {
public:
    static inline engine::Event<const engine::AssetRef<WeaponSettings>&, const Price&> OnUpgradeButtonClick;
};

}  // namespace game
