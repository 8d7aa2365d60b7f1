/*
 * Holds the tuning data that DestructibleObject reads: health at its start, the ignore list at
 * each hit, and the fragment and effect values at its death.
 */
#pragma once
// A building's health, the weapons that cannot hurt it, how its fragments fly and how long
// they stay.
#include <algorithm>
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/DataAsset.h"
#include "engine/core/FieldVisitor.h"
#include "game/battle/damage/DestructibleObjectTypes.h"
#include "game/battle/damage/DestructionEffectsConfig.h"
#include "game/foundation/WeaponTypes.h"

namespace game {

class BuildingConfig : public engine::DataAsset {
public:
    DestructibleObjectTypes Type = DestructibleObjectTypes::Small;
    float MaxHealth = 200.0f;
    std::vector<WeaponTypes> IgnoredWeaponTypes;
    float CellImpulse = 6.0f;
    float CellTorque = 3.0f;
    // Both delays count from the moment the fragments are released, so with 3 and 6 a fragment
    // lies frozen for 3 seconds before it is removed. DestroyDelay should not be the shorter one.
    float PhysicsDisableDelay = 3.0f;
    float DestroyDelay = 6.0f;
    engine::AssetRef<DestructionEffectsConfig> DestructionEffects;

    // An empty list ignores nothing, so every weapon type hurts the building.
    bool Ignores(WeaponTypes type) const {
        return std::find(IgnoredWeaponTypes.begin(), IgnoredWeaponTypes.end(), type) != IgnoredWeaponTypes.end();
    }

    void Fields(engine::FieldVisitor& v) override {
        v("Type", Type);
        v("MaxHealth", MaxHealth);
        v("IgnoredWeaponTypes", IgnoredWeaponTypes);
        v("CellImpulse", CellImpulse);
        v("CellTorque", CellTorque);
        v("PhysicsDisableDelay", PhysicsDisableDelay);
        v("DestroyDelay", DestroyDelay);
        v("DestructionEffects", DestructionEffects);
    }
};

}  // namespace game
