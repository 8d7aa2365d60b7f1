// Frames of a mission scene in battle: the player's helicopter circles over N pickup trucks,
// its targeting picks them and it fires all three weapons in turn (the weapon buttons' switch
// request every few seconds, the holder's automatic change on reloads) while every truck in
// range fires back. Cost per frame and heap allocations per steady frame (goal: none, cost
// linear in N). Both sides are kept fighting: the trucks' health is scaled up through the
// cycle difficulty and the helicopter is healed and never runs out of fuel, so the battle stays the same size.
#include <benchmark/benchmark.h>

#include "../engine/AllocationCounter.h"
#include "bench/game/TruckGrid.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/SceneFiles.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Types.h"
#include "game/battle/enemies/Enemy.h"
#include "game/battle/enemies/EnemyRegistry.h"
#include "game/combat/fuel/HelicopterFuel.h"
#include "game/combat/health/HelicopterHealth.h"
#include "game/combat/helicopter/Helicopter.h"
#include "game/combat/input/PlayerInputRouter.h"
#include "game/combat/weapons/Weapon.h"
#include "game/foundation/save/SaveData.h"
#include "game/foundation/scenes/GameController.h"

namespace {

// The stick held at full deflection and turned a little each frame (a circle of about 20 u),
// and a request for the next weapon every three seconds, as a player's buttons would send.
class CircleAndSwitch : public engine::Behaviour, public game::IPlayerInput {
public:
    engine::Vector2 SmoothMovement() const override { return _direction; }
    engine::Vector2 ControlMovement() const override { return _direction; }
    std::optional<game::WeaponTypes> RequestWeaponSwitch() override {
        if (!_switchDue) return std::nullopt;
        _switchDue = false;
        return kOrder[_next++ % kOrder.size()];
    }

protected:
    void Update() override {
        _angle += engine::Time::deltaTime();
        _direction = engine::Vector2(std::cos(_angle), std::sin(_angle));
        _sinceSwitch += engine::Time::deltaTime();
        if (_sinceSwitch >= 3.0f) {
            _sinceSwitch = 0.0f;
            _switchDue = true;
        }
    }

private:
    static constexpr std::array<game::WeaponTypes, 3> kOrder{game::WeaponTypes::Rocket, game::WeaponTypes::AutoAimRocket,
                                                             game::WeaponTypes::MachineGun};
    engine::Vector2 _direction{0.0f, 0.0f};
    float _angle = 0.0f;
    float _sinceSwitch = 0.0f;
    size_t _next = 0;
    bool _switchDue = false;
};

// Heals the helicopter whenever it falls below half its health: hits keep their whole effect
// (knock-back, shake, sound) but the battle never ends.
class FieldMedic : public engine::Behaviour {
public:
    engine::Ref<game::HelicopterHealth> health;

protected:
    void Update() override {
        game::HelicopterHealth* h = health.TryGet();
        if (h && h->CurrentHealth() < 0.5f * h->MaxHealth()) h->SetHealth(h->MaxHealth());
    }
};

std::filesystem::path AssetsDir() {
    const char* src = std::getenv("HELI_SOURCE_DIR");
    if (src && *src) return std::filesystem::path(src) / "assets";
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "assets";
}

// Shots of each weapon over the measured frames, to show that all three fire.
struct ShotCounts {
    std::array<long, 3> byType{};
    void Count(game::WeaponTypes type) { ++byType[static_cast<size_t>(type)]; }
};

void BM_CombatFrames(benchmark::State& state) {
    engine::Log::SetStderr(false);
    engine::Runtime rt;
    engine::AssetDatabase::SetRoot(AssetsDir());
    engine::SceneFiles::Install();
    game::EnemyRegistry::Clear();
    if (!engine::SceneManager::LoadScene("Mission_001")) {
        state.SkipWithError("Mission_001 did not load");
        return;
    }
    const engine::PrefabRef truck = engine::AssetDatabase::LoadPrefabRef("prefabs/battle/enemies/Pickup.json");
    if (!truck) {
        state.SkipWithError("prefabs/battle/enemies/Pickup.json did not load");
        return;
    }
    // A square grid around the helicopter's circle, inside the arena's walls.
    const int count = static_cast<int>(state.range(0));
    std::vector<engine::Ref<game::Enemy>> enemies;
    for (engine::GameObject* go : PlaceTruckGrid(truck, count, 6.0f, 190.0f))
        if (auto* enemy = go ? go->GetComponent<game::Enemy>() : nullptr) enemies.emplace_back(enemy);
    rt.Step();
    // The scene flow's hand-over of the record, without the start-up scene.
    game::SaveData save;
    game::GameController::OnLoadScene.Invoke(save);
    auto* input = engine::GameObject::Create("BenchInput")->AddComponent<CircleAndSwitch>();
    engine::GameObject* routerObject = engine::GameObject::Find("PlayerInputRouter");
    auto* router = routerObject ? routerObject->GetComponent<game::PlayerInputRouter>() : nullptr;
    game::Helicopter* helicopter = game::GameController::Instance() ? game::GameController::Instance()->Helicopter() : nullptr;
    if (!router || !helicopter) {
        state.SkipWithError("Mission_001 has no input router or spawned no helicopter");
        return;
    }
    router->SetInput(input);
    rt.Step();
    // Both sides keep fighting for the whole run.
    engine::GameObject::Create("BenchMedic")->AddComponent<FieldMedic>()->health =
        engine::Ref<game::HelicopterHealth>(helicopter->Health());
    if (game::HelicopterFuel* fuel = helicopter->Fuel()) fuel->SetActive(false);
    for (const auto& ref : enemies)
        if (game::Enemy* enemy = ref.TryGet()) enemy->UpdateDifficulty(1.0e6f);

    ShotCounts shots;
    int token = 0;
    game::Weapon::OnShotFired.Add(engine::Delegate<game::WeaponTypes>::Closure(
        static_cast<const void*>(&token), [&shots](game::WeaponTypes type) { shots.Count(type); }));
    rt.StepFrames(1800);  // thirty seconds: three rounds of the weapons, every pool at its peak
    shots = {};
    const int64_t frames = StepCountingAllocations(state, rt);
    const double perSecond = 60.0 / static_cast<double>(frames);
    state.counters["enemies"] = static_cast<double>(game::EnemyRegistry::EnemyCount());
    state.counters["mg_shots_per_s"] = static_cast<double>(shots.byType[0]) * perSecond;
    state.counters["rocket_shots_per_s"] = static_cast<double>(shots.byType[1]) * perSecond;
    state.counters["homing_shots_per_s"] = static_cast<double>(shots.byType[2]) * perSecond;
    state.counters["ns_per_enemy"] = benchmark::Counter(static_cast<double>(count) * static_cast<double>(frames),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    game::Weapon::OnShotFired.RemoveTarget(&token);
    engine::SceneFiles::Uninstall();
    engine::AssetDatabase::Clear();
    game::GameController::ClearInstance();
    game::EnemyRegistry::Clear();
}
BENCHMARK(BM_CombatFrames)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
