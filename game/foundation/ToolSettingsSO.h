#pragma once
// A tool's upgrade track, kept from an earlier feature.
#include "engine/core/DataAsset.h"
#include "engine/core/FieldVisitor.h"

namespace game {

class ToolSettingsSO : public engine::DataAsset {
public:
    int UpgradesCount = 21;

    void Fields(engine::FieldVisitor& v) override { v("UpgradesCount", UpgradesCount); }
};

}  // namespace game
