#pragma once
// The scene-local controller of a gameplay scene: it hands the live save record to the scene
// when the scene starts and keeps the player's helicopter that the scene announces.
//
// Its registration is cleared before every scene change, so the next scene's controller
// registers itself.
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/foundation/save/SaveData.h"
#include "game/foundation/scenes/SceneNames.h"
#include "game/foundation/SingletonBehaviour.h"

namespace game {

class Helicopter;

class GameController final : public SingletonBehaviour<GameController> {
public:
    // Called when the scene's components start, with the live save record.
    static inline engine::Event<SaveData&> OnLoadScene;
    static inline engine::Event<SceneNames> OnStartTransferLocation;

    // Windows call these when they open and close; the game has no cursor to show.
    static void EnableCursor() {}
    static void DisableCursor() {}

    void Fields(engine::FieldVisitor& v) override {
        v("_scene", _scene);
        v("_isTestScene", _isTestScene);
    }

    SceneNames Scene() const { return _scene; }
    bool IsTestScene() const { return _isTestScene; }
    game::Helicopter* Helicopter() const { return _helicopter.TryGet(); }
    engine::Transform* HelicopterTransform() const { return _helicopterTransform.TryGet(); }

    // The transfer path: clears the registration and, 1 s of game time later, lets a pending
    // scene load go ahead.
    void ReadyToTransfer();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnHelicopterLoaded(game::Helicopter& helicopter);

    SceneNames _scene = SceneNames::Tutorial_01;
    bool _isTestScene = false;
    engine::Ref<game::Helicopter> _helicopter;
    engine::Ref<engine::Transform> _helicopterTransform;
    // The scene a transfer would load once allowed; nothing sets one yet.
    std::optional<std::string> _sceneLoader;
};

}  // namespace game
