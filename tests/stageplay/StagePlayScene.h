/*
 * Builds a playable tutorial mission from an inline scene text and lets the autoplayer work
 * through a list of stage configs made in code. Boot registers a builder under Tutorial_01,
 * creates the autoplayer and plays into the scene; the builder hands the list to the
 * TutorialController once the objects exist. PlayStages then steps frames while the completion
 * event fills a list of finished stages for the tests to compare. Bindings, enemies and that event
 * are reached through their classes, not an instance, so the fixture clears them on both sides of
 * a test. Boot has to come before PlayStages.
 */
#pragma once
// A small battle tutorial scene played by the autoplayer, booted as `heli play --autoplay` boots:
// the start-up scene, then this scene in place of Tutorial_01, with the stage list of the test.
// The scene binds every id by object name: a point, a group of two soldiers, a building, a
// weapon pickup, a fuel can and a medkit (at a crate's height, in the winch's reach) and the
// finish base, and carries the input, camera, reticle, weapon bar and the tutorial popup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Autoplayer.h"
#include "engine/core/AssetRef.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/data/SceneLoader.h"
#include "engine/net/Json.h"
#include "game/battle/enemies/EnemyRegistry.h"
#include "game/interface/tutorial/SceneTutorialBindings.h"
#include "game/interface/tutorial/TutorialController.h"
#include "game/interface/tutorial/TutorialStageConfig.h"
#include "game/interface/tutorial/TutorialStagesList.h"
#include "tests/game/helicopter/HelicopterScene.h"

namespace heli::test {

// A "#id/Type" value points at a component of the object with that id, so renaming an id means
// changing its references too. Children are placed relative to their parent: Soldier_2 at x 5
// under a group at x 30 stands at x 35. The ground box is 1 high and centred at -0.5, which puts
// its top at height 0, with the helicopter's spawn point 12 above it.
inline constexpr const char* StagePlaySceneText = R"({"objects": [
  {"name": "GameController", "components": [{"type": "GameController", "fields": {"_scene": "Tutorial_01"}}]},
  {"name": "HelicopterSpawnSystem", "components": [{"type": "HelicopterSpawnSystem", "fields": {
     "_list": "configs/helicopters/HelicoptersList.json", "_spawnPoint": "#spawnPoint/Transform"}}],
   "children": [{"name": "SpawnPoint", "id": "spawnPoint", "transform": {"position": [0, 12, 0]}}]},
  {"name": "Ground", "transform": {"position": [0, -0.5, 0]},
   "components": [{"type": "BoxCollider", "fields": {"size": [240, 1, 240]}}]},
  {"prefab": "prefabs/MissionInput.json", "id": "input"},
  {"prefab": "prefabs/camera/MissionCameraRig.json", "id": "camera"},
  {"prefab": "prefabs/combat/MissionReticle.json", "id": "reticle"},
  {"prefab": "prefabs/ui/WeaponBar.json", "id": "weaponBar"},
  {"prefab": "prefabs/tutorial/TutorialPopup.json", "id": "popup"},
  {"name": "Mission", "children": [
    {"name": "BattleController", "components": [{"type": "BattleController", "fields": {"_cycleDifficulty": 0.1}}]},
    {"name": "TutorialPoint", "id": "TutorialPoint", "transform": {"position": [0, 0, 45]}},
    {"name": "TutorialEnemies", "id": "TutorialEnemies", "transform": {"position": [30, 0, 30]}, "children": [
      {"prefab": "prefabs/battle/enemies/Soldier.json", "id": "soldier1", "name": "Soldier_1", "transform": {"position": [0, 0, 0]}},
      {"prefab": "prefabs/battle/enemies/Soldier.json", "id": "soldier2", "name": "Soldier_2", "transform": {"position": [5, 0, 0]}}]},
    {"name": "TutorialBuildings", "id": "TutorialBuildings", "transform": {"position": [-35, 0, 30]}, "children": [
      {"prefab": "prefabs/battle/buildings/Building_Big.json", "id": "building1", "name": "Building_1"}]},
    {"prefab": "prefabs/pickups/WeaponPickup.json", "id": "TutorialWeaponPickup", "name": "TutorialWeaponPickup",
     "transform": {"position": [25, 4.5, -30]}},
    {"prefab": "prefabs/pickups/FuelPickup.json", "id": "TutorialFuelPickup", "name": "TutorialFuelPickup",
     "transform": {"position": [-30, 4.5, 0]}},
    {"prefab": "prefabs/pickups/HealthPickup.json", "id": "TutorialMedkit", "name": "TutorialMedkit",
     "transform": {"position": [30, 4.5, 5]}},
    {"prefab": "prefabs/mission/FinishBase.json", "id": "FinishBase", "name": "FinishBase",
     "transform": {"position": [-20, 0, -25]}},
    {"name": "MissionController", "id": "mission", "components": [{"type": "MissionController", "fields": {
       "_missionList": "configs/missions/MissionOrder.json",
       "_winConditions": ["#killGoal/TutorialCondition", "#landingGoal/FinishBaseCondition"],
       "_failConditions": ["#deathFail/PlayerDeathCondition", "#fuelFail/PlayerFuelCondition"]}}],
     "children": [
       {"name": "KillGoal", "id": "killGoal", "components": [{"type": "TutorialCondition", "fields": {"_localizationCode": "Condition_KillAll"}}]},
       {"name": "LandingGoal", "id": "landingGoal", "components": [{"type": "FinishBaseCondition", "fields": {"_localizationCode": "Condition_Landing"}}]},
       {"name": "DeathFail", "id": "deathFail", "components": [{"type": "PlayerDeathCondition"}]},
       {"name": "FuelFail", "id": "fuelFail", "components": [{"type": "PlayerFuelCondition"}]}]}]},
  {"name": "Tutorial", "id": "tutorial", "components": [
    {"type": "TutorialStage"},
    {"type": "TutorialController", "fields": {"_currentStage": "#tutorial/TutorialStage"}},
    {"type": "SceneTutorialBindings", "fields": {"_bindings": [
      {"Id": "TutorialPoint", "Target": "#TutorialPoint/Transform"},
      {"Id": "TutorialEnemies", "Target": "#TutorialEnemies/Transform"},
      {"Id": "TutorialBuildings", "Target": "#TutorialBuildings/Transform"},
      {"Id": "TutorialWeaponPickup", "Target": "#TutorialWeaponPickup/Transform"},
      {"Id": "TutorialFuelPickup", "Target": "#TutorialFuelPickup/Transform"},
      {"Id": "TutorialMedkit", "Target": "#TutorialMedkit/Transform"},
      {"Id": "FinishBase", "Target": "#FinishBase/Transform"}]}}]}
]})";

// A stage config made in code; fuel does not drain.
inline engine::AssetRef<game::TutorialStageConfig> Stage(game::TutorialActionTypes action, std::string code) {
    // Each call makes a new asset, so a test can change the fields of the result without touching
    // another stage.
    auto stage = engine::MakeAsset<game::TutorialStageConfig>();
    stage->TutorialStageCode = std::move(code);
    stage->ExpectedAction = action;
    // A case about fuel has to switch this back on itself.
    stage->IsConsumingFuel = false;
    return stage;
}

// The destructor undoes what the constructor and Boot set up, so a new static subscription or
// registration here needs its counterpart there.
class StagePlayScene : public HelicopterTest {
protected:
    StagePlayScene() {
        // Drops whatever an earlier test in this process left behind, before this scene binds the
        // same ids.
        game::SceneTutorialBindings::Clear();
        game::EnemyRegistry::Clear();
        // The frame length has to equal Dt, because PlayStages turns seconds into a frame count
        // with it.
        rt().SetFrameDelta(Dt);
        // The fixture is passed as the closure's target, which is the key RemoveTarget uses to
        // find it again.
        game::TutorialController::OnCompleteTutorialStage.Add(
            engine::Delegate<game::SceneNames, const game::TutorialStageConfig&, int>::Closure(
                this, [this](game::SceneNames, const game::TutorialStageConfig& stage, int index) {
                    // Keeps the order of the reports and joins index and code, so the second stage
                    // may read "1 Test_Move".
                    completed.push_back(std::to_string(index) + " " + stage.TutorialStageCode);
                }));
    }
    ~StagePlayScene() override {
        // The closure captures this fixture, so it must be gone before the fixture is.
        game::TutorialController::OnCompleteTutorialStage.RemoveTarget(this);
        engine::SceneManager::Unregister("Tutorial_01");
        // The autoplayer may never have been created, or may be gone already; TryGet then gives
        // null and there is nothing to destroy. Otherwise its whole game object goes at once.
        if (heli_app::Autoplayer* p = player.TryGet()) engine::Object::DestroyImmediate(p->gameObject());
        game::SceneTutorialBindings::Clear();
        game::EnemyRegistry::Clear();
    }

    // Boots with the autoplayer into the scene with `stages`; false when its helicopter never came.
    bool Boot(std::vector<engine::AssetRef<game::TutorialStageConfig>> stages, heli_app::AutoplayOptions options = {}) {
        // The list is filled before the builder captures it, and the captured reference keeps it
        // available whenever the scene is loaded.
        auto list = engine::MakeAsset<game::TutorialStagesList>();
        list->Scene = game::SceneNames::Tutorial_01;
        list->Stages = std::move(stages);
        // Counted from the list, since the parameter has just been moved from.
        stageCount = list->Stages.size();
        // The name must match the one PlayInto loads and the destructor unregisters. The text is
        // parsed here, once, and the builder keeps the parsed document by value.
        engine::SceneManager::Register("Tutorial_01", [doc = engine::Json::parse(StagePlaySceneText), list] {
            const engine::SceneLoader::Result r = engine::SceneLoader::BuildScene(doc, "Tutorial_01.json");
            // A loading problem marks the test as failed but does not stop the build, so all of
            // the reported problems show up in one run.
            for (const engine::AssetError& p : r.problems) ADD_FAILURE() << p.ToString();
            // The stages can only be set after BuildScene has created the Tutorial object.
            if (engine::GameObject* tutorial = engine::GameObject::Find("Tutorial"))
                tutorial->GetComponent<game::TutorialController>()->SetStagesList(list);
        });
        player = engine::Ref<heli_app::Autoplayer>(heli_app::Autoplayer::Create(options));
        return PlayInto("Tutorial_01") != nullptr;
    }

    // Steps until every stage is done, the autoplayer gave up or `seconds` of game time passed.
    void PlayStages(double seconds) {
        // The cast drops a part frame, so the run never exceeds the given time.
        const int frames = static_cast<int>(seconds / Dt);
        // The player is tested before it is asked about its timeout, so a destroyed autoplayer
        // ends the loop too. With an empty stage list no frame is stepped.
        for (int i = 0; i < frames && completed.size() < stageCount && player && !player->TimedOut(); ++i) Step();
    }

    // Empty until Boot; the tests read the timeout state through it.
    engine::Ref<heli_app::Autoplayer> player;
    std::vector<std::string> completed;  // "<index> <code>"
    // The number of reports PlayStages waits for, set by Boot.
    size_t stageCount = 0;
};

}  // namespace heli::test
