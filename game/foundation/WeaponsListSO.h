#pragma once
// The weapon models of one type, in model order (models numbered 0 .. count - 1).
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/DataAsset.h"
#include "engine/core/FieldVisitor.h"
#include "game/combat/weapons/WeaponSettings.h"

namespace game {

class WeaponsListSO : public engine::DataAsset {
public:
    std::vector<engine::AssetRef<WeaponSettings>> Weapons;

    // The weapon whose Model is `model` held to 0 .. count - 1 (no selection, -1, gives model
    // 0). Null with a logged error for an empty list or a list without that model number.
    engine::AssetRef<WeaponSettings> GetWeaponSettings(int model) const;

    void Fields(engine::FieldVisitor& v) override { v("Weapons", Weapons); }

protected:
    // Refuses gaps, mixed weapon types and model numbers other than 0 .. count - 1 each once.
    void OnEnable() override;
};

}  // namespace game
