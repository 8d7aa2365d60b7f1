#pragma once
// The record of one battle: what was fired, who played which mission and how it ended.
#include <string>

#include "engine/store/OrderedMap.h"
#include "game/foundation/Saturating.h"
#include "game/foundation/WeaponTypes.h"

namespace game {

struct BattleStats {
    // Keys stay in the order each was first counted.
    engine::OrderedMap<WeaponTypes, int> ShotsByWeapon;
    std::string MissionId;
    int CycleNumber = 0;
    float RemainingEnemiesPercent = 0.0f;
    float PlayerHealthNormalized = 0.0f;
    float BattleDuration = 0.0f;
    float ProgressPercent = 0.0f;
    float FuelPercent = 0.0f;
    int InitialEnemyCount = 0;
    int ChestBonus = 0;
    bool IsWin = false;

    void RegisterShot(WeaponTypes type) {
        int& count = ShotsByWeapon[type];
        count = SaturatingAdd(count, 1);
    }
};

}  // namespace game
