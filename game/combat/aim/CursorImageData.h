/*
 * Holds the icon, size and opacity drawn for one cursor kind and exposes them to a field visitor.
 */
#pragma once
// One cursor look.
#include "engine/core/AssetRef.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SpriteAsset.h"
#include "engine/math/Types.h"
#include "game/combat/aim/CursorIconTypes.h"

namespace game {

struct CursorImageData {
    // Lookup in CursorSettingsSO goes by position, so this value does not select the entry.
    CursorIconTypes Type = CursorIconTypes::Empty;
    engine::AssetRef<engine::SpriteAsset> Icon;
    engine::Vector2 Size{0.0f};
    float Alpha = 1.0f;

    void Fields(engine::FieldVisitor& v) {
        v("Type", Type);
        v("Icon", Icon);
        v("Size", Size);
        v("Alpha", Alpha);
    }
};

}  // namespace game
