#pragma once
// Cursor looks, indexed by the numeric value of the icon type.
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/core/FieldVisitor.h"
#include "game/combat/aim/CursorImageData.h"

namespace game {

class CursorSettingsSO : public engine::DataAsset {
public:
    std::vector<CursorImageData> Data;
    float ChangeCursorSizeDuration = 0.5f;

    // The entry at the type's number (not a search by Type); a missing entry is logged and
    // answered with an empty look.
    engine::AssetRef<engine::SpriteAsset> GetIcon(CursorIconTypes type) const { return Entry(type).Icon; }
    engine::Vector2 GetSize(CursorIconTypes type) const { return Entry(type).Size; }
    float GetAlpha(CursorIconTypes type) const { return Entry(type).Alpha; }

    void Fields(engine::FieldVisitor& v) override {
        v("Data", Data);
        v("ChangeCursorSizeDuration", ChangeCursorSizeDuration);
    }

private:
    const CursorImageData& Entry(CursorIconTypes type) const;
};

}  // namespace game
