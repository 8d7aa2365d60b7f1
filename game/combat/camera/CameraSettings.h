#pragma once
// The mission camera's own settings: the impact shake table.
#include "engine/core/DataAsset.h"
#include "engine/core/FieldVisitor.h"
#include "game/combat/camera/ImpactShakeConfig.h"

namespace game {

class CameraSettings : public engine::DataAsset {
public:
    game::ImpactShakeConfig ImpactShakeConfig;

    void Fields(engine::FieldVisitor& v) override { v("ImpactShakeConfig", ImpactShakeConfig); }
};

}  // namespace game
