#include "game/foundation/UpgradeableFloat.h"

namespace game {
namespace {

// NaN would survive std::clamp; treat it as the bottom of the range.
float Clamp01(float x) {
    if (!(x > 0.0f)) return 0.0f;
    return x < 1.0f ? x : 1.0f;
}

}  // namespace

float UpgradeableFloat::CurveTime(int level, int maxLevel) {
    if (maxLevel < 1) return level > 0 ? 1.0f : 0.0f;
    return Clamp01(static_cast<float>(level) / static_cast<float>(maxLevel));
}

float UpgradeableFloat::Evaluate(int level, int maxLevel) const {
    const float c = Clamp01(Curve.Evaluate(CurveTime(level, maxLevel)));
    return Min + (Max - Min) * c;
}

}  // namespace game
