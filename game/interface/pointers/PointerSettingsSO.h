#pragma once
// The icon of each pointer kind.
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/DataAsset.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SpriteAsset.h"
#include "game/interface/pointers/PointerTypes.h"

namespace game {

class PointerSettingsSO : public engine::DataAsset {
public:
    struct PointerIcon {
        PointerTypes Type = PointerTypes::Default;
        engine::AssetRef<engine::SpriteAsset> Icon;

        void Fields(engine::FieldVisitor& v) {
            v("Type", Type);
            v("Icon", Icon);
        }
    };

    std::vector<PointerIcon> Pointers;

    // The icon of the first entry of that kind; none when no entry has it.
    engine::AssetRef<engine::SpriteAsset> GetIcon(PointerTypes type) const {
        for (const PointerIcon& p : Pointers)
            if (p.Type == type) return p.Icon;
        return {};
    }

    void Fields(engine::FieldVisitor& v) override { v("Pointers", Pointers); }
};

}  // namespace game
