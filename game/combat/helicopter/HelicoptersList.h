#pragma once
// The helicopter catalogue, in hub display order.
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/DataAsset.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/PrefabRef.h"
#include "game/combat/helicopter/HelicopterSetting.h"
#include "game/foundation/HelicopterTypes.h"

namespace game {

class HelicoptersList : public engine::DataAsset {
public:
    std::vector<engine::AssetRef<HelicopterSetting>> Helicopters;

    // The first entry of that type, else the first entry (null only for an empty list).
    engine::AssetRef<HelicopterSetting> GetConfig(HelicopterTypes type) const;
    // The mission and hub templates of that type's entry, else of the first entry.
    engine::PrefabRef GetPrefab(HelicopterTypes type) const;
    engine::PrefabRef GetHubPrefab(HelicopterTypes type) const;
    bool IsFirst(HelicopterTypes type) const;
    bool IsLast(HelicopterTypes type) const;
    // The type offset entries away from the active one, held to the list's ends; a type
    // not in the list counts as the first entry.
    HelicopterTypes GetHelicopterWithOffsetFromActive(HelicopterTypes active, int offset) const;

    void Fields(engine::FieldVisitor& v) override { v("Helicopters", Helicopters); }

protected:
    // Lookups fall back to the first entry, so the catalogue may not be empty or hold gaps.
    void OnEnable() override;

private:
    // Index of the first entry of that type, or -1.
    int IndexOf(HelicopterTypes type) const;
};

}  // namespace game
