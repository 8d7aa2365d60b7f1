/*
 * Turns interface events into scene changes. Each event handler picks a scene name and hands it to
 * StartSceneChange, which drops empty names, a request made during a running change, and names
 * without a scene. What passes runs as the ChangeScene routine: cover the screen, clear the state
 * tied to the old scene, load, reveal. The _changing flag ties the two together, set by the
 * routine and released by its guard.
 */
#include "game/foundation/scenes/GameSceneController.h"

#include <utility>

#include "engine/core/Enum.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "game/battle/MissionsProgressService.h"
#include "game/battle/bot/BotTestController.h"
#include "game/battle/enemies/EnemyRegistry.h"
#include "game/foundation/scenes/GameController.h"
#include "game/foundation/save/SaveSystem.h"
#include "game/interface/AgreementUI.h"
#include "game/interface/hub/HubHomeWindow.h"
#include "game/interface/result/FinishUI.h"

namespace game {

ENGINE_COMPONENT(GameSceneController);

namespace {

// The scene of the next uncompleted mission; empty (with an error logged) when there is none.
std::string NextMissionScene() {
    const MissionData next = MissionsProgressService::GetNextUncompletedMission();
    if (!next.Mission) {
        engine::Log::Error("GameSceneController: there is no next mission to load");
        return {};
    }
    // The enum value's name doubles as the scene name, so Mission_001 gives "Mission_001".
    return std::string(engine::EnumName(next.Mission->SceneName));
}

}  // namespace

// Ends the "changing" state however the change routine ends: finished, failed or stopped.
struct GameSceneController::ChangeGuard {
    engine::Ref<GameSceneController> owner;
    ~ChangeGuard() {
        // The controller may be destroyed before the routine's frame is, so the flag is reached
        // through the handle.
        if (GameSceneController* c = owner.TryGet()) c->_changing = false;
    }
};

void GameSceneController::Awake() {
    // A second controller destroys its own object and returns before it subscribes, so one button
    // press does not start two changes.
    if (s_instance) {
        Destroy(gameObject());
        return;
    }
    s_instance = engine::Ref<GameSceneController>(this);
    // Detached from its parent first, so the object that must outlive scene loads does not hang
    // under one that goes with the old scene.
    if (engine::Transform* t = transform(); t->parent()) t->SetParent(nullptr);
    DontDestroyOnLoad(gameObject());

    ListenWhileEnabled(AgreementUI::OnReadyToLoadGame, &GameSceneController::OnReadyToLoadGame);
    ListenWhileEnabled(FinishUI::OnNextButton, &GameSceneController::LoadNextScene);
    ListenWhileEnabled(FinishUI::OnRestartButton, &GameSceneController::RestartLevel);
    ListenWhileEnabled(BotTestController::OnRestartLevel, &GameSceneController::RestartLevel);
    ListenWhileEnabled(HubHomeWindow::OnPlayButtonClicked, &GameSceneController::OnPlayButtonClicked);
}

void GameSceneController::OnDestroy() {
    // A duplicate rejected in Awake also ends here; it is not the registered instance and must
    // leave the registration alone.
    if (s_instance.Is(this)) s_instance.Reset();
}

void GameSceneController::LoadNextScene() {
    SaveSystem* save = SaveSystem::Instance();
    if (!save) {
        engine::Log::Error("GameSceneController: no save system, the next scene is unknown");
        return;
    }
    if (!save->IsBattleTutorial()) {
        StartSceneChange(std::string(engine::EnumName(SceneNames::Hub)));
        return;
    }
    StartSceneChange(NextMissionScene());
}

void GameSceneController::OnReadyToLoadGame() {
    if (!s_firstSceneOverride.empty()) {
        // The exchange empties the override while reading it, so it applies to one start only and
        // a later signal falls through to LoadNextScene.
        StartSceneChange(std::exchange(s_firstSceneOverride, std::string()));
        return;
    }
    LoadNextScene();
}

void GameSceneController::OnPlayButtonClicked() { StartSceneChange(NextMissionScene()); }

void GameSceneController::RestartLevel() { StartSceneChange(engine::SceneManager::ActiveSceneName()); }

void GameSceneController::LoadScene(std::string_view sceneName) { StartSceneChange(std::string(sceneName)); }

void GameSceneController::StartSceneChange(const std::string& sceneName) {
    // NextMissionScene returns an empty name when no mission is left and has already logged that.
    if (sceneName.empty()) return;
    if (_changing) {
        engine::Log::Warning(fmt::format("GameSceneController: '{}' is not loaded, another scene change is running", sceneName));
        return;
    }
    if (!engine::SceneManager::Exists(sceneName)) {
        engine::Log::Error(fmt::format("GameSceneController: there is no scene '{}'", sceneName));
        return;
    }
    StartRoutine(ChangeScene(sceneName));
}

// The name is taken by value because the routine goes on across frames, after the caller's string
// may be gone.
engine::Routine GameSceneController::ChangeScene(std::string sceneName) {
    _changing = true;
    ChangeGuard guard{engine::Ref<GameSceneController>(this)};

    OnStartLoadScene.Invoke();
    if (FadeCanvas* fade = _fadeScreen.TryGet()) co_await fade->FadeOut();

    // Both are cleared before the load begins, so whatever the new scene registers while loading
    // is not wiped afterwards.
    EnemyRegistry::Clear();
    GameController::ClearInstance();

    const auto load = engine::SceneManager::LoadSceneAsync(sceneName);
    co_await load;
    if (load->Failed())
        engine::Log::Error(fmt::format("GameSceneController: '{}' did not load: {}", sceneName, load->error()));

    // Also sent after a failed load, so a listener cannot take it as proof that the new scene is
    // up.
    OnFinishLoadScene.Invoke();
    // Revealed also after a failed load: the old scene is still there and must stay usable.
    if (FadeCanvas* fade = _fadeScreen.TryGet()) co_await fade->FadeIn();
}

}  // namespace game
