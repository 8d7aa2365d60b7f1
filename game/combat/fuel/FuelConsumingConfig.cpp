/*
 * Turns a readiness shortfall into a fuel drain multiplier by scaling it against the critical
 * difference, reading the curve there and blending from 1 towards the maximum.
 */
#include "game/combat/fuel/FuelConsumingConfig.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/math/Mathf.h"
#include "engine/text/CompositeFormat.h"

namespace game {

ENGINE_ASSET(FuelConsumingConfig);

float FuelConsumingConfig::GetConsumptionCoefficient(float readinessScore, float expectedScore) const {
    engine::Log::Info(engine::FormatComposite(engine::Culture::Invariant(), "Очки прокачки: {0}, миссия требует {1}", readinessScore, expectedScore));
    if (readinessScore >= expectedScore) return 1.0f;
    const float shortfall = expectedScore - readinessScore;
    engine::Log::Info(engine::FormatComposite(engine::Culture::Invariant(), "Не хватает {0:F2} очков прокачки", shortfall));
    // A zero critical difference puts any shortfall at the end of the curve.
    const float n = CriticialScoreDifference > 0.0f ? shortfall / CriticialScoreDifference : 1.0f;
    engine::Log::Info(engine::FormatComposite(engine::Culture::Invariant(), "Нормализованная нехватка: {0:F2}", n));
    const float c = ConsumptionSpeedCurve.Evaluate(engine::Mathf::Clamp01(n));
    engine::Log::Info(engine::FormatComposite(engine::Culture::Invariant(), "Коэффициент по кривой {0:F2}", c));
    // With the defaults, 0.9 against 1.0 is a shortfall of 0.1, so n = 0.5; a curve value of 0.5
    // then gives 1 + 0.3 * 0.5 = 1.15. The clamp stops an overshooting curve from passing the
    // maximum.
    return 1.0f + (MaxConsumptionSpeed - 1.0f) * engine::Mathf::Clamp01(c);
}

}  // namespace game
