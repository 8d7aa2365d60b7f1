#pragma once
// How long targeting holds an automatic choice and waits after hand aiming.
#include "engine/core/DataAsset.h"
#include "engine/core/FieldVisitor.h"

namespace game {

class TargetingControllerConfig : public engine::DataAsset {
public:
    // Seconds a live automatic target stays chosen after it was last confirmed.
    float ChangeAutoAimTargetCooldown = 1.0f;
    // Seconds after the last hand-aimed point during which the aim stays manual.
    float ManualAimTimeout = 1.0f;

    void Fields(engine::FieldVisitor& v) override {
        v("ChangeAutoAimTargetCooldown", ChangeAutoAimTargetCooldown);
        v("ManualAimTimeout", ManualAimTimeout);
    }
};

}  // namespace game
