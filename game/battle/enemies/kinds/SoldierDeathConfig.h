#pragma once
// How a soldier falls: the thrown-body flight values and how long the body stays.
#include "engine/core/DataAsset.h"
#include "engine/core/FieldVisitor.h"
#include "engine/math/Types.h"

namespace game {

class SoldierDeathConfig : public engine::DataAsset {
public:
    float FlightTime = 0.6f;
    float HorizontalDistance = 2.0f;
    float VerticalHeight = 1.5f;
    bool UseRandomRotation = false;
    engine::Vector3 RandomRotationSpeed{0.0f};
    // Seconds between the death and the soldier's removal.
    float DespawnDelay = 2.0f;

    float GetRandomFlightTime() const;
    float GetRandomHorizontalDistance() const;
    float GetRandomVerticalDistance() const;
    // Each component scaled by 0.8..1.2 with a random sign.
    engine::Vector3 GetRandomRotationSpeed() const;

    void Fields(engine::FieldVisitor& v) override {
        v("FlightTime", FlightTime);
        v("HorizontalDistance", HorizontalDistance);
        v("VerticalHeight", VerticalHeight);
        v("UseRandomRotation", UseRandomRotation);
        v("RandomRotationSpeed", RandomRotationSpeed);
        v("DespawnDelay", DespawnDelay);
    }
};

}  // namespace game
