#pragma once
// How a destroyed machine's wreck parts fly and how long they stay.
#include "engine/core/DataAsset.h"
#include "engine/core/FieldVisitor.h"

namespace game {

class EnemyVehicleDestroyEffect : public engine::DataAsset {
public:
    float PartsImpulse = 5.0f;
    float PartsTorque = 10.0f;
    // Seconds until the parts freeze (floating wrecks: until they are gone).
    float PartsDisablePhysicTime = 10.0f;
    // Seconds until the parts are removed.
    float PartsDestroyTime = 20.0f;

    void Fields(engine::FieldVisitor& v) override {
        v("PartsImpulse", PartsImpulse);
        v("PartsTorque", PartsTorque);
        v("PartsDisablePhysicTime", PartsDisablePhysicTime);
        v("PartsDestroyTime", PartsDestroyTime);
    }
};

}  // namespace game
