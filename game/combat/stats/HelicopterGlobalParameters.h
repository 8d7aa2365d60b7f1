#pragma once
// The ranges, common to every helicopter model, that turn its stats into 0..1 bars: x is the
// value shown as an empty bar, y the value shown as a full one.
#include "engine/core/DataAsset.h"
#include "engine/core/FieldVisitor.h"
#include "engine/math/Types.h"
#include "game/combat/stats/StatBar.h"

namespace game {

class HelicopterGlobalParameters : public engine::DataAsset {
public:
    engine::Vector2 Speed{0.0f, 1.0f};
    engine::Vector2 Maneuverability{0.0f, 1.0f};
    engine::Vector2 Armor{0.0f, 1.0f};
    engine::Vector2 Fuel{0.0f, 1.0f};

    float GetNormalizedSpeed(float value) const { return Normalize(value, Speed); }
    float GetNormalizedManeuverability(float value) const { return Normalize(value, Maneuverability); }
    float GetNormalizedArmor(float value) const { return Normalize(value, Armor); }
    float GetNormalizedFuel(float value) const { return Normalize(value, Fuel); }

    void Fields(engine::FieldVisitor& v) override {
        v("Speed", Speed);
        v("Maneuverability", Maneuverability);
        v("Armor", Armor);
        v("Fuel", Fuel);
    }

private:
    static float Normalize(float value, const engine::Vector2& range) { return StatBar::Between(value, range.x, range.y); }
};

}  // namespace game
