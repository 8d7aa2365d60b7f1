/*
 * Links the save system with the components of one gameplay scene. Start sends the save record out
 * through OnLoadScene, and a helicopter that reports itself loaded is kept by handle for the
 * getters. Both subscriptions last from OnEnable to OnDisable, so a disabled controller hears
 * neither event.
 */
#include "game/foundation/scenes/GameController.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneManager.h"
#include "game/combat/helicopter/Helicopter.h"
#include "game/foundation/save/SaveSystem.h"
#include "game/interface/InitUI.h"

namespace game {

ENGINE_COMPONENT(GameController);

void GameController::OnEnable() {
    game::Helicopter::OnLoadHelicopter.Add(this, &GameController::OnHelicopterLoaded);
    InitUI::OnReadyToTransiteScene.Add(this, &GameController::ReadyToTransfer);
}

void GameController::OnDisable() {
    game::Helicopter::OnLoadHelicopter.Remove(this, &GameController::OnHelicopterLoaded);
    InitUI::OnReadyToTransiteScene.Remove(this, &GameController::ReadyToTransfer);
}

void GameController::Start() {
    SaveSystem* save = SaveSystem::Instance();
    if (!save) {
        engine::Log::Error("GameController: no save system, the scene gets no save record");
        return;
    }
    // Listeners get the record by reference and may change it: HelicopterSpawnSystem unlocks
    // tutorial weapons in it here.
    OnLoadScene.Invoke(save->Data());
}

void GameController::OnHelicopterLoaded(game::Helicopter& helicopter) {
    _helicopter = engine::Ref<game::Helicopter>(&helicopter);
    _helicopterTransform = engine::Ref<engine::Transform>(helicopter.transform());
}

void GameController::ReadyToTransfer() {
    ClearInstance();
    Invoke(
        [this] {
            if (!_sceneLoader) return;
            // The name is copied out before the reset, so one pending request leads to one load.
            const std::string scene = *_sceneLoader;
            _sceneLoader.reset();
            engine::SceneManager::LoadSceneAsync(scene);
        },
        1.0f);
}

}  // namespace game
