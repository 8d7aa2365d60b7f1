#pragma once
// Performs every scene change of the game behind a full-screen fade: to the first scene after
// start-up, to the hub, to the next mission, and back into the current scene on restart.
//
// Its own single-instance rule: an instance whose object has been destroyed counts as absent.
// A change asked for while another one runs is ignored until that one has faded in, and a
// scene name without a scene is refused before anything starts, so the screen never stays
// covered.
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/foundation/scenes/FadeCanvas.h"

namespace game {

class GameSceneController final : public engine::Behaviour {
public:
    static inline engine::Event<> OnStartLoadScene;
    static inline engine::Event<> OnFinishLoadScene;

    // The live registered controller, or nullptr.
    static GameSceneController* Instance() { return s_instance.TryGet(); }

    void Fields(engine::FieldVisitor& v) override { v("_fadeScreen", _fadeScreen); }

    // The next scene after start-up or after a result screen: the hub once the battle
    // tutorial is done, else the scene of the next uncompleted mission.
    void LoadNextScene();
    // The next mission, from the hub.
    void OnPlayButtonClicked();
    // Reloads the active scene.
    void RestartLevel();
    void LoadScene(std::string_view sceneName);
    // The start-up's change: the first scene asked for with OverrideFirstScene, else LoadNextScene.
    void OnReadyToLoadGame();
    // The scene to load after start-up instead of the one the game would choose (designers'
    // and tests' runs of one scene); an empty name clears it.
    static void OverrideFirstScene(std::string sceneName) { s_firstSceneOverride = std::move(sceneName); }

    // A scene change is running (from its start until the screen is revealed again).
    bool IsChangingScene() const { return _changing; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct ChangeGuard;

    // Starts a change unless one runs or the scene does not exist.
    void StartSceneChange(const std::string& sceneName);
    engine::Routine ChangeScene(std::string sceneName);

    static inline engine::Ref<GameSceneController> s_instance;
    static inline std::string s_firstSceneOverride;

    engine::Ref<FadeCanvas> _fadeScreen;
    bool _changing = false;
};

}  // namespace game
