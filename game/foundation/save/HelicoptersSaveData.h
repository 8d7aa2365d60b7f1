#pragma once
// Every helicopter's record, by model, and the helicopter the player flies.
#include <map>

#include "game/foundation/save/HelicopterSaveData.h"
#include "game/foundation/HelicopterTypes.h"

namespace game {

struct HelicoptersSaveData {
    std::map<HelicopterTypes, HelicopterSaveData> Helicopters;
    HelicopterTypes ActiveHelicopter = HelicopterTypes::MH6_Little_Bird;

    // The helicopter's record, created (not owned, General 0, no weapon slots) when missing.
    // References stay valid: entries are only ever added.
    HelicopterSaveData& GetHelicopterData(HelicopterTypes type) { return Helicopters.try_emplace(type).first->second; }
    HelicopterSaveData& GetActiveHelicopterData() { return GetHelicopterData(ActiveHelicopter); }

    void Open(HelicopterTypes type) { GetHelicopterData(type).IsOpen = true; }
    void Upgrade(HelicopterTypes type) { GetHelicopterData(type).Upgrades.Upgrade(HelicopterUpgradeTypes::General); }
    void Choose(HelicopterTypes type) { ActiveHelicopter = type; }

    friend bool operator==(const HelicoptersSaveData&, const HelicoptersSaveData&) = default;

    template <class A>
    void Serialize(A& a) {
        a("Helicopters", Helicopters);
        a("ActiveHelicopter", ActiveHelicopter);
    }
};

}  // namespace game
