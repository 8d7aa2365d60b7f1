/*
 * Plain data that LoseUI searches by Reason and applies to its images; the entry listed first also
 * stands in for reasons without their own.
 */
#pragma once
// The lose screen's look for one loss reason.
#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/math/Types.h"
#include "game/battle/conditions/LoseReasonTypes.h"

namespace game {

struct LoseUIData {
    LoseReasonTypes Reason = LoseReasonTypes::EmptyHealth;
    // Both colours start as opaque white, used when the data sets none.
    engine::Color FrameColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color FXGlowColor{1.0f, 1.0f, 1.0f, 1.0f};
    std::string BackgroundSprite;
    std::string ReasonSprite;

    void Fields(engine::FieldVisitor& v) {
        v("Reason", Reason);
        v("FrameColor", FrameColor);
        v("FXGlowColor", FXGlowColor);
        v("BackgroundSprite", BackgroundSprite);
        v("ReasonSprite", ReasonSprite);
    }
};

}  // namespace game
