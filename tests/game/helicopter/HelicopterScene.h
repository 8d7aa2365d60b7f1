#pragma once
// Fixtures of the helicopter tests: the real assets, and either a whole run from the start-up
// scene into one scene, or a helicopter made from its mission template on an empty stage.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Localization.h"
#include "engine/data/SceneFiles.h"
#include "engine/device/Device.h"
#include "engine/device/FakeDevice.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "game/monetization/AdsSystem.h"
#include "game/battle/MissionsProgressService.h"
#include "game/combat/helicopter/Helicopter.h"
#include "game/combat/movement/HelicopterMovement.h"
#include "game/combat/input/PlayerInputRouter.h"
#include "game/foundation/Initializer.h"
#include "game/foundation/InternetConnectionSystem.h"
#include "game/foundation/audio/Settings.h"
#include "game/foundation/audio/SoundSystem.h"
#include "game/foundation/audio/VibrateSystem.h"
#include "game/foundation/save/HelicopterSaveData.h"
#include "game/foundation/save/SaveSystem.h"
#include "game/foundation/scenes/GameController.h"
#include "game/foundation/scenes/GameSceneController.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempDataFolder.h"

namespace heli::test {

inline constexpr int WallLayer = 10;
inline constexpr int ObstacleLayer = 11;
inline constexpr float Dt = 1.0f / 60.0f;

// Every T of the active scene, inactive objects included, in scene order.
template <class T>
std::vector<T*> InScene() {
    std::vector<T*> found;
    for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
        for (T* c : root->GetComponentsInChildren<T>(true)) found.push_back(c);
    return found;
}

class HelicopterTest : public EngineTest {
protected:
    HelicopterTest() {
        engine::Device::Use(&device);
        const char* src = std::getenv("HELI_SOURCE_DIR");
        EXPECT_TRUE(src && *src) << "HELI_SOURCE_DIR names the source tree";
        // A failed EXPECT doesn't stop the constructor, so the "." keeps a null `src` from
        // reaching the path.
        engine::AssetDatabase::SetRoot(std::filesystem::path(src ? src : ".") / "assets");
        engine::SceneFiles::Install();
        engine::Localization::Clear();
        ClearRegistrations();
        // The closure is registered under `this`, the key by which the destructor takes it off
        // again.
        game::Helicopter::OnLoadHelicopter.Add(engine::Delegate<game::Helicopter&>::Closure(
            this, [this](game::Helicopter& h) { loaded.push_back(engine::Ref<game::Helicopter>(&h)); }));
    }
    ~HelicopterTest() override {
        // Handlers that a test body adds to this event under the same `this` are left to this call
        // too.
        game::Helicopter::OnLoadHelicopter.RemoveTarget(this);
        // PlayInto's choice of scene is static; the empty value keeps it out of the next test.
        game::GameSceneController::OverrideFirstScene({});
        ClearRegistrations();
        engine::SceneFiles::Uninstall();
        engine::AssetDatabase::Clear();
        engine::Localization::Clear();
        // `device` is a member and dies right after this body, so the engine must let go of it
        // first.
        engine::Device::Use(nullptr);
    }

    static void ClearRegistrations() {
        game::MissionsProgressService::Reset();
        game::SaveSystem::ClearInstance();
        game::AdsSystem::ClearInstance();
        game::Initializer::ClearInstance();
        game::GameController::ClearInstance();
        // The boot scene's managers of an earlier test are gone with its runtime; left
        // registered they would refuse this run's own (and it would be silent).
        game::Settings::ClearInstance();
        game::SoundSystem::ClearInstance();
        game::VibrateSystem::ClearInstance();
        game::InternetConnectionSystem::ClearInstance();
        game::Settings::Data() = game::SettingsData{};
        game::HelicopterMovement::CurrentSpeed = 0.0f;
        game::HelicopterMovement::CurrentSpeed01 = 0.0f;
    }

    // `heli play --scene NAME`: the start-up scene, then NAME; steps until its helicopter is loaded.
    game::Helicopter* PlayInto(const std::string& scene) {
        // The override has to be in place before the start-up scene loads.
        game::GameSceneController::OverrideFirstScene(scene);
        EXPECT_TRUE(engine::SceneManager::LoadScene("Startup"));
        // Gives up after 600 frames, 10 s at 60 frames a second. The result is then null, so
        // callers assert on it.
        for (int frame = 0; frame < 600 && loaded.empty(); ++frame) Step();
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), scene);
        return loaded.empty() ? nullptr : loaded.front().TryGet();
    }

    // A helicopter from its mission template, loaded with `record` (no save system: no tutorial).
    game::Helicopter* Spawn(const std::string& model, game::HelicopterSaveData& record,
                            engine::Vector3 at = engine::Vector3(0.0f, 12.0f, 0.0f)) {
        // `model` is the bare file name: "MH6_Little_Bird" gives
        // prefabs/helicopters/MH6_Little_Bird.json.
        const engine::PrefabRef prefab =
            engine::AssetDatabase::LoadPrefabRef("prefabs/helicopters/" + model + ".json");
        EXPECT_TRUE(prefab) << model;
        if (!prefab) return nullptr;
        engine::GameObject* go = engine::Instantiate(prefab, at, engine::QuaternionIdentity);
        auto* helicopter = go->GetComponent<game::Helicopter>();
        EXPECT_NE(helicopter, nullptr);
        // The helicopter keeps a pointer to `record`, not a copy, so the caller's record must stay
        // alive while it is in use.
        if (helicopter) helicopter->Load(record);
        return helicopter;
    }

    static engine::GameObject* Wall(const engine::Vector3& at, const engine::Vector3& size, int layer = WallLayer) {
        engine::GameObject* wall = engine::GameObject::Create("Wall");
        wall->SetLayer(layer);
        wall->transform()->SetPosition(at);
        wall->AddComponent<engine::BoxCollider>()->SetSize(size);
        return wall;
    }

    // One frame with this smoothed stick direction.
    void Fly(engine::Vector2 direction, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // Sent again before every frame, and straight to the listeners, so the stick and its
            // smoothing play no part.
            game::PlayerInputRouter::OnUpdateSmoothMovement.Invoke(direction);
            Step();
        }
    }

    // An angle read back in 0..360 as -180..180.
    static float Signed(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }

    TempDataFolder folder{"heli-helicopter"};
    engine::FakeDevice device;
    std::vector<engine::Ref<game::Helicopter>> loaded;
};

}  // namespace heli::test
