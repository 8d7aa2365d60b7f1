#pragma once
// Tutorial scenes written in the test on the game's assets: stage configs made in code, a
// scratch data folder for the save record, and the tutorial's static state cleared around.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/Log.h"
#include "engine/data/Localization.h"
#include "game/battle/enemies/EnemyRegistry.h"
#include "game/interface/tutorial/SceneTutorialBindings.h"
#include "game/interface/tutorial/TutorialStageConfig.h"
#include "game/interface/tutorial/TutorialStagesList.h"
#include "tests/game/ui/UiScene.h"
#include "tests/support/TempDataFolder.h"

namespace heli::test {

// The save system of the boot scene, for scenes where a tutorial runs.
inline constexpr const char* SaveObject = R"({"name": "SaveSystem", "components": [{"type": "SaveSystem", "fields": {
     "_missionOrderConfig": "configs/missions/MissionOrder.json",
     "_helicopterList": "configs/helicopters/HelicoptersList.json"}}]})";

class TutorialScene : public UiScene {
protected:
    TutorialScene() : data("tutorial") {
        game::SceneTutorialBindings::Clear();
        game::EnemyRegistry::Clear();
        engine::Localization::Clear();
        EXPECT_TRUE(engine::Localization::Load().empty());
        engine::Localization::SetLanguage("English");
    }
    ~TutorialScene() override {
        game::SceneTutorialBindings::Clear();
        game::EnemyRegistry::Clear();
        engine::Localization::Clear();
    }

    static engine::AssetRef<game::TutorialStageConfig> Stage(game::TutorialActionTypes action,
                                                             std::string code = "Tutorial_Test") {
        auto stage = engine::MakeAsset<game::TutorialStageConfig>();
        stage->TutorialStageCode = std::move(code);
        stage->ExpectedAction = action;
        return stage;
    }
    static engine::AssetRef<game::TutorialStagesList> List(std::vector<engine::AssetRef<game::TutorialStageConfig>> stages) {
        auto list = engine::MakeAsset<game::TutorialStagesList>();
        list->Stages = std::move(stages);
        return list;
    }

    int Logged(std::string_view fragment) {
        int n = 0;
        for (const engine::LogEntry& e : log().Entries()) n += e.text.find(fragment) != std::string::npos;
        return n;
    }

    TempDataFolder data;
};

}  // namespace heli::test
