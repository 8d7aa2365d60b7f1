#include "game/foundation/UpgradeableInt.h"

#include <limits>

#include "game/foundation/UpgradeableFloat.h"

namespace game {

int UpgradeableInt::Evaluate(int level, int maxLevel) const {
    float c = Curve.Evaluate(UpgradeableFloat::CurveTime(level, maxLevel));
    if (!(c > 0.0f)) c = 0.0f;
    if (c > 1.0f) c = 1.0f;
    const float min = static_cast<float>(Min);
    const float value = min + (static_cast<float>(Max) - min) * c;
    // Between Min and Max, but the float form of a bound near the int limits can round past it.
    if (value >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

}  // namespace game
