// One frame of a mission scene with the player's helicopter flying: a wide circle in the open
// (expected: no heap allocation per steady frame), and pressed against a wall (the wall
// push-out's penetration test on every frame).
#include <benchmark/benchmark.h>

#include "../engine/AllocationCounter.h"

#include <cmath>
#include <optional>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/SceneFiles.h"
#include "engine/math/Types.h"
#include "game/combat/helicopter/Helicopter.h"
#include "game/combat/input/PlayerInputRouter.h"
#include "game/combat/movement/HelicopterMovement.h"
#include "game/foundation/save/SaveData.h"
#include "game/foundation/scenes/GameController.h"

namespace {

// An input source the scene's router reads in place of the touch sticks, as the play-test bot's
// is installed.
class BenchStick : public engine::Behaviour, public game::IPlayerInput {
public:
    engine::Vector2 SmoothMovement() const override { return _direction; }
    engine::Vector2 ControlMovement() const override { return _direction; }
    std::optional<game::WeaponTypes> RequestWeaponSwitch() override { return std::nullopt; }

protected:
    engine::Vector2 _direction{0.0f, 0.0f};
};

// Holds the stick at full deflection, turning it a little each frame.
class CircleStick : public BenchStick {
protected:
    void Update() override {
        _angle += engine::Time::deltaTime();  // 1 rad/s: a 20 u radius at 20 u/s, clear of the obstacles
        _direction = engine::Vector2(std::cos(_angle), std::sin(_angle));
    }

private:
    float _angle = 0.0f;
};

// Holds the stick fully right: the helicopter ends pressed against the arena's east wall.
class RightStick : public BenchStick {
protected:
    void Update() override { _direction = engine::Vector2(1.0f, 0.0f); }
};

std::filesystem::path AssetsDir() {
    const char* src = std::getenv("HELI_SOURCE_DIR");
    if (src && *src) return std::filesystem::path(src) / "assets";
    return std::filesystem::path(HELI_SOURCE_ROOT) / "assets";
}

template <class Stick>
void RunMissionFrames(benchmark::State& state, int warmUpFrames) {
    engine::Log::SetStderr(false);
    engine::Runtime rt;
    engine::AssetDatabase::SetRoot(AssetsDir());
    engine::SceneFiles::Install();
    if (!engine::SceneManager::LoadScene("Mission_001")) {
        state.SkipWithError("Mission_001 did not load");
        return;
    }
    rt.Step();
    // The scene flow's hand-over of the record, without the start-up scene.
    game::SaveData save;
    game::GameController::OnLoadScene.Invoke(save);
    auto* stick = engine::GameObject::Create("Stick")->AddComponent<Stick>();
    engine::GameObject* routerObject = engine::GameObject::Find("PlayerInputRouter");
    auto* router = routerObject ? routerObject->GetComponent<game::PlayerInputRouter>() : nullptr;
    if (!router) {
        state.SkipWithError("Mission_001 has no input router");
        return;
    }
    router->SetInput(stick);
    rt.StepFrames(warmUpFrames);  // up to speed, buffers grown
    const int64_t frames = StepCountingAllocations(state, rt);
    game::Helicopter* helicopter = game::GameController::Instance() ? game::GameController::Instance()->Helicopter() : nullptr;
    if (!helicopter) state.SkipWithError("no helicopter was spawned");
    state.counters["units_per_frame"] = game::HelicopterMovement::CurrentSpeed;
    state.SetItemsProcessed(frames);
    engine::SceneFiles::Uninstall();
    engine::AssetDatabase::Clear();
    game::GameController::ClearInstance();
}
void BM_MissionFrameWithHelicopterFlying(benchmark::State& state) { RunMissionFrames<CircleStick>(state, 120); }
BENCHMARK(BM_MissionFrameWithHelicopterFlying)->Unit(benchmark::kMicrosecond);

// Every frame pushes the capsule out of the wall it flies into (6 s of flight reach it).
void BM_MissionFrameWithHelicopterAtAWall(benchmark::State& state) { RunMissionFrames<RightStick>(state, 420); }
BENCHMARK(BM_MissionFrameWithHelicopterAtAWall)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
