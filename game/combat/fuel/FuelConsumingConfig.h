#pragma once
// Fuel drain rates, and how much faster fuel drains when the player's readiness falls short of
// what the mission expects.
#include "engine/core/DataAsset.h"
#include "engine/core/FieldVisitor.h"
#include "engine/math/AnimationCurve.h"

namespace game {

class FuelConsumingConfig : public engine::DataAsset {
public:
    // Per second while the helicopter moved at most 0.001 units in a frame.
    float IdleFuelDrainPerSecond = 0.001f;
    float FuelPerUnitDistance = 0.02f;
    // The readiness shortfall at which the curve reaches its end.
    float CriticialScoreDifference = 0.2f;
    float MaxConsumptionSpeed = 1.3f;
    // Added drain per repeat cycle.
    float MissionCycleCoefficient = 0.1f;
    // Shortfall 0..1 to coefficient share 0..1.
    engine::AnimationCurve ConsumptionSpeedCurve;

    // 1 when the readiness meets the expectation, else up to MaxConsumptionSpeed along the curve.
    float GetConsumptionCoefficient(float readinessScore, float expectedScore) const;

    void Fields(engine::FieldVisitor& v) override {
        v("IdleFuelDrainPerSecond", IdleFuelDrainPerSecond);
        v("FuelPerUnitDistance", FuelPerUnitDistance);
        v("CriticialScoreDifference", CriticialScoreDifference);
        v("MaxConsumptionSpeed", MaxConsumptionSpeed);
        v("MissionCycleCoefficient", MissionCycleCoefficient);
        v("ConsumptionSpeedCurve", ConsumptionSpeedCurve);
    }
};

}  // namespace game
