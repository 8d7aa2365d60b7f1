#pragma once
// Points for the player's equipment (models and upgrade levels), summed into the readiness
// score that fuel compares with a mission's expected score; and the curve turning the fuel
// difficulty coefficient into the readiness percent of the lose screen.
#include "engine/core/DataAsset.h"
#include "engine/core/FieldVisitor.h"
#include "engine/math/AnimationCurve.h"
#include "game/foundation/HelicopterTypes.h"

namespace game {

class ReadinessConfig : public engine::DataAsset {
public:
    float HelicopterModelScore = 0.0f;
    float HelicopterLevelScore = 0.0f;
    float MachineGunModelScore = 0.0f;
    float MachineGunLevelScore = 0.0f;
    float RocketModelScore = 0.0f;
    float RocketLevelScore = 0.0f;
    float AutoAimRocketModelScore = 0.0f;
    float AutoAimRocketLevelScore = 0.0f;
    engine::AnimationCurve ReadinessCurve;

    // Model numbers count from 0; a weapon model of -1 (none selected) earns no model points.
    float GetReadinessScore(HelicopterTypes helicopter, int helicopterLevel, int machineGunModel, int machineGunLevel,
                            int rocketModel, int rocketLevel, int autoAimRocketModel, int autoAimRocketLevel) const;
    // The readiness percent for a fuel coefficient: the curve's value truncated toward zero;
    // 0 when the curve gives no finite number.
    int GetReadinessScore(float coefficient) const;

    float GetHelicopterScore(HelicopterTypes type, int level) const;
    float GetMachineGunScore(int model, int level) const;
    float GetRocketScore(int model, int level) const;
    float GetAutoAimRocketScore(int model, int level) const;

    void Fields(engine::FieldVisitor& v) override {
        v("HelicopterModelScore", HelicopterModelScore);
        v("HelicopterLevelScore", HelicopterLevelScore);
        v("MachineGunModelScore", MachineGunModelScore);
        v("MachineGunLevelScore", MachineGunLevelScore);
        v("RocketModelScore", RocketModelScore);
        v("RocketLevelScore", RocketLevelScore);
        v("AutoAimRocketModelScore", AutoAimRocketModelScore);
        v("AutoAimRocketLevelScore", AutoAimRocketLevelScore);
        v("ReadinessCurve", ReadinessCurve);
    }
};

}  // namespace game
