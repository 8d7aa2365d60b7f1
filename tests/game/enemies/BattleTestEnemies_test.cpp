// The test battlefield prefab as a mission scene would hold it: every kind registers, dies
// through IDamageable, and an enemy removed without dying leaves the walks unharmed.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/Enum.h"
#include "engine/core/Prefab.h"
#include "engine/data/AssetDatabase.h"
#include "game/battle/MissionController.h"
#include "game/battle/damage/DestructibleObject.h"
#include "game/battle/enemies/healthbars/EnemyHealthBarCanvas.h"
#include "tests/game/enemies/EnemyTestKit.h"

using namespace engine;
using game::EnemyRegistry;

namespace {

class BattleTestEnemies : public heli::test::EnemyTest {
protected:
    // Googletest's fatal assertions cannot be used in a constructor, so a failed load is only
    // noted here and leaves root null. That is why each test begins by asserting root.
    BattleTestEnemies() {
        AssetDatabase::SetRoot(AssetDatabase::DefaultRoot());
        const PrefabRef prefab = AssetDatabase::LoadPrefabRef("prefabs/battle/BattleTestEnemies.json");
        EXPECT_TRUE(prefab);
        root = prefab ? Instantiate(prefab) : nullptr;
    }

    // Returns the first living enemy of the kind, or null when there is none. TryGet is tested
    // before use because a listed reference may no longer have an object.
    game::Enemy* OfType(game::EnemyTypes type) {
        for (const auto& ref : EnemyRegistry::AliveEnemies())
            if (game::Enemy* e = ref.TryGet(); e && e->Config()->Type == type) return e;
        return nullptr;
    }

    GameObject* root = nullptr;
};

TEST_F(BattleTestEnemies, EveryKindRegistersAndRegistrationClosesAtHalfASecond) {
    ASSERT_NE(root, nullptr);
    int closings = 0;
    EnemyRegistry::OnAllEnemiesRegistered.Add(Delegate<>::Closure(this, [&] { ++closings; }));
    // At 64 frames per second this is 38 frames, about 0.59 s, just past the half second at which
    // registration closes.
    Seconds(0.6f);
    EXPECT_EQ(closings, 1);
    EXPECT_EQ(EnemyRegistry::StartingEnemyCount(), 10);
    std::map<std::string, int> kinds;
    for (const auto& ref : EnemyRegistry::AliveEnemies()) ++kinds[std::string(EnumName(ref->Config()->Type))];
    // Ten enemies in nine kinds with two soldiers leave exactly one of every other kind, which
    // lets OfType pick the tank or the Baggy without ambiguity.
    EXPECT_EQ(kinds.size(), 9u);
    EXPECT_EQ(kinds["Soldier"], 2);
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
    EXPECT_EQ(log().Count(LogLevel::Exception), 0);
}

TEST_F(BattleTestEnemies, AHelicopterInRangeDrawsFireAndKillsComeThroughIDamageable) {
    ASSERT_NE(root, nullptr);
    Step();
    LoadHelicopter({0, 15, 40});
    Seconds(3.0f);
    game::Enemy* tank = OfType(game::EnemyTypes::Tank);
    ASSERT_NE(tank, nullptr);
    int died = 0;
    game::Enemy::OnEnemyDied.Add(Delegate<game::IEnemy&>::Closure(this, [&](game::IEnemy&) { ++died; }));
    game::IDamageable& target = *tank;
    EXPECT_TRUE(target.ApplyDamage({game::WeaponTypes::Rocket, 10000.0f}));
    EXPECT_GE(died, 1);  // its explosion may take neighbours with it
    // No frame has run since the hit, so a killed enemy must leave the alive list within
    // ApplyDamage itself.
    EXPECT_EQ(OfType(game::EnemyTypes::Tank), nullptr);
    Seconds(1.0f);
    EXPECT_EQ(log().Count(LogLevel::Exception), 0);
}

TEST_F(BattleTestEnemies, AnEnemyDestroyedWithoutDyingLeavesTheWalksUnharmed) {
    ASSERT_NE(root, nullptr);
    Step();
    LoadHelicopter({0, 15, 40});
    Step();
    // Destroy skips the death path, so no kill is reported for this enemy. The frame after it lets
    // the removal take effect before the registry is searched and the mission events are raised.
    Object::Destroy(OfType(game::EnemyTypes::Baggy)->gameObject());
    Step();
    EXPECT_NE(EnemyRegistry::GetClosestEnemy({0, 0, 90}, 500.0f), nullptr);
    game::MissionController::OnInitializeMission.Invoke(game::MissionData({}, 2), {});
    Seconds(1.0f);
    game::MissionController::OnMissionCompleted.Invoke();
    Seconds(1.0f);
    EXPECT_EQ(log().Count(LogLevel::Exception), 0);
}

TEST_F(BattleTestEnemies, BuildingsBreakAndAreAnnounced) {
    ASSERT_NE(root, nullptr);
    Step();
    int destroyed = 0;
    game::DestructibleObject::OnObjectDestroyed.Add(
        Delegate<game::DestructibleObject&>::Closure(this, [&](game::DestructibleObject&) { ++destroyed; }));
    for (auto* b : root->GetComponentsInChildren<game::DestructibleObject>())
        b->ApplyDamage({game::WeaponTypes::Rocket, 100000.0f});
    // Each building announces itself inside ApplyDamage, as the count is read before another frame
    // runs.
    EXPECT_EQ(destroyed, 5);
    // The seconds that follow give the delayed steps of a broken building time to run, and they
    // must not throw either.
    Seconds(7.0f);
    EXPECT_EQ(log().Count(LogLevel::Exception), 0);
    game::DestructibleObject::OnObjectDestroyed.RemoveTarget(this);
}

}  // namespace
