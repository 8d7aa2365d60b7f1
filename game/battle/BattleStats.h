#pragma once
// The record of one battle: what was fired, who played which mission and how it ended.
#include <string>

#include "engine/store/OrderedMap.h"
#include "game/battle/conditions/LoseReasonTypes.h"
#include "game/battle/damage/DestructibleObjectTypes.h"
#include "game/battle/enemies/EnemyTypes.h"
#include "game/foundation/Saturating.h"
#include "game/foundation/WeaponTypes.h"

namespace game {

struct BattleStats {
    // Keys stay in the order each was first counted.
    engine::OrderedMap<EnemyTypes, int> KilledEnemies;
    engine::OrderedMap<WeaponTypes, int> ShotsByWeapon;
    engine::OrderedMap<DestructibleObjectTypes, int> DestroyedObjects;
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
    LoseReasonTypes LoseReason = LoseReasonTypes::EmptyHealth;

    void RegisterShot(WeaponTypes type) { Count(ShotsByWeapon, type); }
    void RegisterKill(EnemyTypes type) { Count(KilledEnemies, type); }
    void RegisterDestroy(DestructibleObjectTypes type) { Count(DestroyedObjects, type); }

private:
    template <class K>
    static void Count(engine::OrderedMap<K, int>& counts, K key) {
        int& count = counts[key];
        count = SaturatingAdd(count, 1);
    }
};

}  // namespace game
