/*
 * A plain record, one per weapon type, whose values set the ends of the bars that
 * WeaponStatsProvider computes.
 */
#pragma once
// What one weapon type's stats are measured against in the hub's bars.
#include "engine/core/FieldVisitor.h"
#include "game/foundation/WeaponTypes.h"

namespace game {

struct WeaponClassStatsNorms {
    WeaponTypes WeaponType = WeaponTypes::MachineGun;
    float MaxDamage = 0.0f;
    // Used as a cooldown, not a rate: the provider inverts it, so 0.1 stands for 10 shots per
    // second.
    float MaxFireRate = 0.0f;
    int MaxMagazineCapacity = 0;
    // For reload and spread the minimum is the full bar.
    float MinReloadTime = 0.0f;
    float MaxReloadTime = 0.0f;
    float MinSpread = 0.0f;
    float MaxSpread = 0.0f;

    void Fields(engine::FieldVisitor& v) {
        v("WeaponType", WeaponType);
        v("MaxDamage", MaxDamage);
        v("MaxFireRate", MaxFireRate);
        v("MaxMagazineCapacity", MaxMagazineCapacity);
        v("MinReloadTime", MinReloadTime);
        v("MaxReloadTime", MaxReloadTime);
        v("MinSpread", MinSpread);
        v("MaxSpread", MaxSpread);
    }
};

}  // namespace game
