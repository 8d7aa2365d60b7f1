/*
 * Gives shop lists their layout values; the fields hold defaults, and Fields hands each one to a
 * visitor by name.
 */
#pragma once
// Sizes and spacing of panels in a shop list.
#include <array>

#include "engine/core/DataAsset.h"
#include "engine/core/Enum.h"
#include "engine/core/FieldVisitor.h"
#include "engine/math/Types.h"

namespace game {

// The numbers are array positions: Big = 2 picks the 425 by 727 entry. Reordering or adding a
// value means changing the Sizes array to match.
ENGINE_ENUM(ShopPanelSizes, int, Small = 0, Default = 1, Big = 2);

class ShopPanelSettings : public engine::DataAsset {
public:
    // Indexed by ShopPanelSizes.
    std::array<engine::Vector2, 3> Sizes{engine::Vector2(300.0f, 330.0f), engine::Vector2(400.0f, 690.0f),
                                         engine::Vector2(425.0f, 727.0f)};
    float StartOffset = 100.0f;
    float FinishOffset = 100.0f;
    float BetweenOffset = 10.0f;
    float HeightOffsetBetweenSmall = 100.0f;

    void Fields(engine::FieldVisitor& v) override {
        v("Sizes", Sizes);
        v("StartOffset", StartOffset);
        v("FinishOffset", FinishOffset);
        v("BetweenOffset", BetweenOffset);
        v("HeightOffsetBetweenSmall", HeightOffsetBetweenSmall);
    }
};

}  // namespace game
