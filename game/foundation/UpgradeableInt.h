#pragma once
// The whole-number form of UpgradeableFloat (magazine sizes): the same evaluation on Min and
// Max taken as floats, truncated toward zero at the end, never rounded.
#include "engine/core/FieldVisitor.h"
#include "engine/math/AnimationCurve.h"

namespace game {

struct UpgradeableInt {
    int Min = 0;
    int Max = 0;
    engine::AnimationCurve Curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

    int Evaluate(int level, int maxLevel) const;

    void Fields(engine::FieldVisitor& v) {
        v("Min", Min);
        v("Max", Max);
        v("Curve", Curve);
    }
};

}  // namespace game
