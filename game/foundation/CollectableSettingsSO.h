#pragma once
// Settings of collectable items kept from an earlier feature.
#include "engine/core/DataAsset.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/LayerMaskField.h"

namespace game {

class CollectableSettingsSO : public engine::DataAsset {
public:
    engine::LayerMaskField LayerMask;
    float DelayToReadyToCollect = 0.5f;
    float UnscaleDuration = 0.3f;

    void Fields(engine::FieldVisitor& v) override {
        v("LayerMask", LayerMask);
        v("DelayToReadyToCollect", DelayToReadyToCollect);
        v("UnscaleDuration", UnscaleDuration);
    }
};

}  // namespace game
