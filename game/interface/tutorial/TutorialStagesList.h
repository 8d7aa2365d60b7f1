#pragma once
// The tutorial stages of one scene, in the order they run.
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/DataAsset.h"
#include "engine/core/FieldVisitor.h"
#include "game/foundation/scenes/SceneNames.h"
#include "game/interface/tutorial/TutorialStageConfig.h"

namespace game {

class TutorialStagesList : public engine::DataAsset {
public:
    SceneNames Scene = SceneNames::Tutorial_01;
    std::vector<engine::AssetRef<TutorialStageConfig>> Stages;

    void Fields(engine::FieldVisitor& v) override {
        v("Scene", Scene);
        v("Stages", Stages);
    }
};

}  // namespace game
