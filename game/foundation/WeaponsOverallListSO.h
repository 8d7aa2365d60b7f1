#pragma once
// The weapon lists of all three types.
#include "engine/core/AssetRef.h"
#include "engine/core/DataAsset.h"
#include "engine/core/FieldVisitor.h"
#include "game/foundation/WeaponTypes.h"
#include "game/foundation/WeaponsListSO.h"

namespace game {

class WeaponsOverallListSO : public engine::DataAsset {
public:
    engine::AssetRef<WeaponsListSO> MachineGuns;
    engine::AssetRef<WeaponsListSO> Rockets;
    engine::AssetRef<WeaponsListSO> AutoAimRockets;

    // AutoAimRocket and Rocket their lists; any other value the machine guns.
    const engine::AssetRef<WeaponsListSO>& GetWeaponsList(WeaponTypes type) const {
        switch (type) {
            case WeaponTypes::AutoAimRocket: return AutoAimRockets;
            case WeaponTypes::Rocket: return Rockets;
            default: return MachineGuns;
        }
    }

    void Fields(engine::FieldVisitor& v) override {
        v("MachineGuns", MachineGuns);
        v("Rockets", Rockets);
        v("AutoAimRockets", AutoAimRockets);
    }
};

}  // namespace game
