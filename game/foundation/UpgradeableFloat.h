#pragma once
// A stat that grows with an upgrade level: Min at level 0, Max at the maximum level, with the
// designer's curve (0..1 over 0..1) shaping the way between.
#include "engine/core/FieldVisitor.h"
#include "engine/math/AnimationCurve.h"

namespace game {

struct UpgradeableFloat {
    float Min = 0.0f;
    float Max = 0.0f;
    engine::AnimationCurve Curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

    // Min + (Max - Min) x Curve(level / maxLevel), both the level share and the curve value
    // held to 0..1. Owning assets refuse a maximum level below 1; should one get here anyway,
    // levels above 0 count as the maximum and the rest as level 0.
    float Evaluate(int level, int maxLevel) const;

    // The curve position of a level, held to 0..1 (shared with UpgradeableInt).
    static float CurveTime(int level, int maxLevel);

    void Fields(engine::FieldVisitor& v) {
        v("Min", Min);
        v("Max", Max);
        v("Curve", Curve);
    }
};

}  // namespace game
