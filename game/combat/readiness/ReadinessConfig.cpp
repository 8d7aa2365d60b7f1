/*
 * Scores a loadout as the sum of four terms, one for the helicopter and three for its weapons,
 * each growing linearly with model and level. The other GetReadinessScore overload is independent
 * of that sum: it reads a curve at the given coefficient and returns a whole number.
 */
#include "game/combat/readiness/ReadinessConfig.h"

#include <cmath>

#include "engine/core/Registry.h"
#include "game/foundation/Saturating.h"

namespace game {

ENGINE_ASSET(ReadinessConfig);

namespace {

float Term(float modelScore, float levelScore, int model, int level) {
    // Models count from 0, so one is added to let the first model score. With scores 10 and 2,
    // model 0 at level 3 gives 10 * 1 + 2 * 3 = 16.
    return modelScore * static_cast<float>(SaturatingAdd(model, 1)) + levelScore * static_cast<float>(level);
}

}  // namespace

float ReadinessConfig::GetHelicopterScore(HelicopterTypes type, int level) const {
    return Term(HelicopterModelScore, HelicopterLevelScore, static_cast<int>(type), level);
}
float ReadinessConfig::GetMachineGunScore(int model, int level) const {
    return Term(MachineGunModelScore, MachineGunLevelScore, model, level);
}
float ReadinessConfig::GetRocketScore(int model, int level) const {
    return Term(RocketModelScore, RocketLevelScore, model, level);
}
float ReadinessConfig::GetAutoAimRocketScore(int model, int level) const {
    return Term(AutoAimRocketModelScore, AutoAimRocketLevelScore, model, level);
}

float ReadinessConfig::GetReadinessScore(HelicopterTypes helicopter, int helicopterLevel, int machineGunModel,
                                         int machineGunLevel, int rocketModel, int rocketLevel, int autoAimRocketModel,
                                         int autoAimRocketLevel) const {
    return GetHelicopterScore(helicopter, helicopterLevel) + GetMachineGunScore(machineGunModel, machineGunLevel) +
           GetRocketScore(rocketModel, rocketLevel) + GetAutoAimRocketScore(autoAimRocketModel, autoAimRocketLevel);
}

int ReadinessConfig::GetReadinessScore(float coefficient) const {
    const float percent = ReadinessCurve.Evaluate(coefficient);
    // Must come first: NaN fails both range checks below and would reach the cast.
    if (!std::isfinite(percent)) return 0;
    // Beyond the int range the cast is undefined: hold it at the ends.
    if (percent >= 2147483520.0f) return 2147483520;
    // 2147483520 is 2^31 - 128, the largest float below 2^31, so it converts to int exactly.
    if (percent <= -2147483520.0f) return -2147483520;
    // The cast drops the fraction: 79.9 becomes 79.
    return static_cast<int>(percent);
}

}  // namespace game
