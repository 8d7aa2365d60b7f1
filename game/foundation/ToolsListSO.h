#pragma once
// The tools of an earlier feature.
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/DataAsset.h"
#include "engine/core/FieldVisitor.h"
#include "game/foundation/ToolSettingsSO.h"

namespace game {

class ToolsListSO : public engine::DataAsset {
public:
    std::vector<engine::AssetRef<ToolSettingsSO>> Tools;

    void Fields(engine::FieldVisitor& v) override { v("Tools", Tools); }
};

}  // namespace game
