/*
 * Raises an upgrade track's level in place, stopping at the int maximum instead of overflowing.
 */
#include "game/foundation/save/HelicopterUpgradeSaveData.h"

#include "game/foundation/Saturating.h"

namespace game {

void HelicopterUpgradeSaveData::Upgrade(HelicopterUpgradeTypes type) {
    int& level = Upgrades.try_emplace(type, 0).first->second;
    level = SaturatingAdd(level, 1);
}

}  // namespace game
