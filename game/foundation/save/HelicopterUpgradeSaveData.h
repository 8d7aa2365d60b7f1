#pragma once
// Upgrade levels of one helicopter, by upgrade track. There is one track, General.
#include <map>

#include "engine/core/Enum.h"

namespace game {

ENGINE_ENUM(HelicopterUpgradeTypes, int, General = 0);

struct HelicopterUpgradeSaveData {
    std::map<HelicopterUpgradeTypes, int> Upgrades{{HelicopterUpgradeTypes::General, 0}};

    // The level, created as 0 when missing.
    int GetLevel(HelicopterUpgradeTypes type) { return Upgrades.try_emplace(type, 0).first->second; }
    // One level higher; a missing level counts as 0.
    void Upgrade(HelicopterUpgradeTypes type);

    friend bool operator==(const HelicopterUpgradeSaveData&, const HelicopterUpgradeSaveData&) = default;

    template <class A>
    void Serialize(A& a) {
        a("Upgrades", Upgrades);
    }
};

}  // namespace game
