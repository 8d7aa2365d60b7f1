/*
 * Builds an enemy from code with its private fields set by name, gives it a config whose shots
 * only count themselves, and hands it a target by raising the helicopter's load event. EnemyTest
 * ties this together: a test makes a config, makes an enemy from it, loads the helicopter and then
 * steps time in seconds. An enemy has to exist before the helicopter is loaded, or it never learns
 * its target. The journal, the shot counter and the enemy registry are shared static state, so the
 * fixture resets them before each test.
 */
#pragma once
// A small battlefield for enemy tests: a plain enemy kind, a counting projectile, a loaded
// helicopter, and a frame step that is exact in binary (1/64 s).
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/PrefabRef.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/battle/enemies/Enemy.h"
#include "game/battle/enemies/EnemyRegistry.h"
#include "game/battle/enemies/projectiles/EnemyProjectileBase.h"
#include "game/battle/enemies/routes/EnemySplineMovement.h"
#include "game/combat/helicopter/Helicopter.h"
#include "game/combat/radar/RadarMarker.h"
#include "game/combat/radar/RadarMarkerConfig.h"
#include "game/foundation/scenes/GameController.h"
#include "tests/game/enemies/FieldPoke.h"
#include "tests/support/EngineTest.h"

namespace heli::test {

// An inline function with a local static, so all test files that include this header write to one
// and the same list.
inline std::vector<std::string>& EnemyJournal() {
    static std::vector<std::string> j;
    return j;
}

// The base behaviour with a death that only notes itself.
class PlainEnemy final : public game::Enemy {
public:
    using Enemy::RotateBodyTowards;

protected:
    // Shots start at the enemy's root, not at its turning aim part.
    engine::Transform* GetFirePoint() const override { return transform(); }
    // The object is left in the scene, so a test can still look at the enemy, its marker and its
    // collider after the death.
    void HandleDeath() override { EnemyJournal().push_back("HandleDeath"); }
};

// Notes every launch.
class CountingShot final : public game::EnemyProjectileBase {
public:
    static inline int launches = 0;
    static inline float lastDamage = 0.0f;
    // Counts before passing on to the base, and reads the damage from the shooter at launch time,
    // so it includes scaling applied since the enemy was made.
    void Init(game::Enemy& shooter, engine::Transform* target) override {
        ++launches;
        lastDamage = shooter.Damage();
        EnemyProjectileBase::Init(shooter, target);
    }
};

class EnemyTest : public EngineTest {
protected:
    static constexpr int FramesPerSecond = 64;

    // The registry is static and could still hold enemies of an earlier test. The shot prefab is a
    // factory in code, so no asset file is needed.
    EnemyTest() {
        rt().SetFrameDelta(1.0 / FramesPerSecond);
        game::EnemyRegistry::Clear();
        EnemyJournal().clear();
        CountingShot::launches = 0;
        shot = engine::PrefabRef("shot", engine::Prefab("Shot", [] {
                                     engine::GameObject* g = engine::GameObject::Create("Shot");
                                     g->AddComponent<CountingShot>();
                                     return g;
                                 }));
    }
    // Drops whatever a test subscribed with `this` as its key, so tests may add closures to these
    // six events without removing them. A closure on another event must be removed by the test
    // itself.
    ~EnemyTest() override {
        game::EnemyRegistry::Clear();
        game::Enemy::OnEnemyDied.RemoveTarget(this);
        game::Enemy::OnHealthChanged.RemoveTarget(this);
        game::Enemy::OnInitialized.RemoveTarget(this);
        game::EnemyRegistry::OnEnemyRegistered.RemoveTarget(this);
        game::EnemyRegistry::OnEnemyUnregistered.RemoveTarget(this);
        game::EnemyRegistry::OnAllEnemiesRegistered.RemoveTarget(this);
        game::GameController::ClearInstance();
    }

    // Rounds to the nearest whole frame: 0.95 s is 60.8 and gives 61 frames, 0.1 s is 6.4 and
    // gives 6.
    void Seconds(float s) { Step(static_cast<int>(s * FramesPerSecond + 0.5f)); }

    engine::AssetRef<game::EnemyConfig> Config(float fireRange = 50.0f) {
        auto c = engine::MakeAsset<game::EnemyConfig>();
        c->FireRange = fireRange;
        c->Damage = 10.0f;
        c->ProjectilePrefab = shot;
        c->ProjectileSpeed = 0.0f;
        return c;
    }

    // An enemy at `at` whose aim part faces +z, with its marker, movement and collider.
    template <class Kind = PlainEnemy>
    Kind* MakeEnemy(const engine::AssetRef<game::EnemyConfig>& config, engine::Vector3 at = {0, 0, 0},
                    const char* name = "Enemy") {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(at);
        auto* collider = go->AddComponent<engine::BoxCollider>();
        auto* movement = go->AddComponent<game::EnemySplineMovement>();
        engine::GameObject* aim = engine::GameObject::Create("Aim", go->transform());
        engine::GameObject* marker = engine::GameObject::Create("Marker", go->transform());
        // Starts hidden; showing the marker is left to the enemy, which the death test checks.
        marker->SetActive(false);
        auto* radarMarker = marker->AddComponent<game::RadarMarker>();
        radarMarker->SetConfig(markerConfig);
        // The enemy listens for the helicopter as soon as it is added, but checks its parts only
        // when frames run. A test can therefore still replace or clear a field between this call
        // and its first Step.
        auto* e = go->AddComponent<Kind>();
        Set(*e, "_collider", collider);
        Set(*e, "_movement", movement);
        Set(*e, "_config", config);
        Set(*e, "_aimTransform", aim->transform());
        Set(*e, "_marker", radarMarker);
        return e;
    }

    engine::Transform* LoadHelicopter(engine::Vector3 at) {
        engine::GameObject::Create("GameController")->AddComponent<game::GameController>();
        engine::GameObject* go = engine::GameObject::Create("Helicopter");
        go->transform()->SetPosition(at);
        auto* h = go->AddComponent<game::Helicopter>();
        Set(*h, "_enemyTargetPoint", go->transform());
        // Raised by hand, as no real load takes place. Only enemies that already listen at this
        // moment get the target.
        game::Helicopter::OnLoadHelicopter.Invoke(*h);
        return go->transform();
    }

    engine::PrefabRef shot;
    engine::AssetRef<game::RadarMarkerConfig> markerConfig = engine::MakeAsset<game::RadarMarkerConfig>();
};

}  // namespace heli::test
