#pragma once
// The helicopter catalogue, in hub display order.
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/DataAsset.h"
#include "engine/core/FieldVisitor.h"
#include "game/combat/helicopter/HelicopterSetting.h"
#include "game/foundation/HelicopterTypes.h"

namespace game {

class HelicoptersList : public engine::DataAsset {
public:
    std::vector<engine::AssetRef<HelicopterSetting>> Helicopters;

    // The first entry of that type, else the first entry (null only for an empty list).
    engine::AssetRef<HelicopterSetting> GetConfig(HelicopterTypes type) const;

    void Fields(engine::FieldVisitor& v) override { v("Helicopters", Helicopters); }

protected:
    // Lookups fall back to the first entry, so the catalogue may not be empty or hold gaps.
    void OnEnable() override;
};

}  // namespace game
