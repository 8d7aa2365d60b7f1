/*
 * Checks how enemies enter and leave the shared enemy registry, and what the battle controller,
 * aim magnet and kill goals make of it. Enemies register in their first frame, a closing step then
 * fixes the starting count, and later deaths lower the remaining share measured against that
 * count. The registry and its events are static, so the fixtures reach them without an instance,
 * and the order of create, Step, close and kill decides each result. Some tests close registration
 * by hand, while others leave it to the battle controller's timer.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "game/battle/MissionController.h"
#include "game/battle/enemies/BattleController.h"
#include "game/battle/conditions/KillGoalCondition.h"
#include "game/combat/aim/AimMagnetSystem.h"
#include "engine/core/SceneManager.h"
#include "game/foundation/scenes/GameSceneController.h"
#include "tests/game/enemies/EnemyTestKit.h"

using namespace engine;
using game::EnemyRegistry;
using heli::test::PlainEnemy;

namespace {

class Registry : public heli::test::EnemyTest {
protected:
    // Places enemies 10 units apart along x, the first at the origin. They are not registered on
    // return; the caller has to Step first.
    std::vector<PlainEnemy*> Enemies(int n) {
        std::vector<PlainEnemy*> out;
        for (int i = 0; i < n; ++i) out.push_back(MakeEnemy(Config(), {static_cast<float>(i) * 10.0f, 0, 0}));
        return out;
    }
    // Goes through the normal damage path, with an amount large enough to kill in one call, so the
    // registry hears of the death as it would in play.
    static void Kill(PlainEnemy* e) { e->ApplyDamage({game::WeaponTypes::MachineGun, 1000.0f}); }
};

TEST_F(Registry, EnemiesRegisterWhenTheyStartOnceEach) {
    int registered = 0;
    EnemyRegistry::OnEnemyRegistered.Add(Delegate<game::Enemy&>::Closure(this, [&](game::Enemy&) { ++registered; }));
    auto enemies = Enemies(2);
    // Creation alone does not register an enemy; the count moves only once the next frame has
    // started them.
    EXPECT_EQ(EnemyRegistry::EnemyCount(), 0);
    Step();
    EXPECT_EQ(EnemyRegistry::EnemyCount(), 2);
    // A second registration of a listed enemy and a null one are both ignored: neither the count
    // nor the event moves.
    EnemyRegistry::Register(enemies[0]);
    EnemyRegistry::Register(nullptr);
    EXPECT_EQ(registered, 2);
    EXPECT_EQ(EnemyRegistry::EnemyCount(), 2);
}

TEST_F(Registry, PercentFallsByDeathsAfterClosingAndListenersStillSeeTheOldOne) {
    auto enemies = Enemies(4);
    Step();
    EnemyRegistry::ConfirmAllEnemiesRegistered();
    EXPECT_EQ(EnemyRegistry::StartingEnemyCount(), 4);
    EXPECT_FLOAT_EQ(EnemyRegistry::RemainingEnemiesPercent(), 1.0f);
    std::vector<float> seen;
    // The event fires before the share is refreshed. A listener on the first of four deaths
    // therefore still reads 1.0, while the caller reads 3 / 4 = 0.75 right after the kill.
    EnemyRegistry::OnEnemyUnregistered.Add(Delegate<game::Enemy&>::Closure(
        this, [&](game::Enemy&) { seen.push_back(EnemyRegistry::RemainingEnemiesPercent()); }));
    Kill(enemies[0]);
    EXPECT_FLOAT_EQ(EnemyRegistry::RemainingEnemiesPercent(), 0.75f);
    for (int i = 1; i < 4; ++i) Kill(enemies[static_cast<size_t>(i)]);
    EXPECT_FLOAT_EQ(EnemyRegistry::RemainingEnemiesPercent(), 0.0f);
    EXPECT_EQ(seen, (std::vector<float>{1.0f, 0.75f, 0.5f, 0.25f}));
    EnemyRegistry::Unregister(enemies[0]);  // not listed any more: ignored
    EXPECT_EQ(seen.size(), 4u);
}

// A death before closing leaves no trace: three enemies start, one dies, and closing takes the two
// that are left as the full 100 percent.
TEST_F(Registry, AnEnemyDyingBeforeClosingIsNotCounted) {
    auto enemies = Enemies(3);
    Step();
    Kill(enemies[1]);
    EnemyRegistry::ConfirmAllEnemiesRegistered();
    EXPECT_EQ(EnemyRegistry::StartingEnemyCount(), 2);
    EXPECT_FLOAT_EQ(EnemyRegistry::RemainingEnemiesPercent(), 1.0f);
}

TEST_F(Registry, LateRegistrantsMayPushTheRemainingShareAboveOne) {
    Enemies(1);
    Step();
    EnemyRegistry::ConfirmAllEnemiesRegistered();
    auto late = Enemies(2);
    Step();
    // The starting count stays 1 while three enemies are listed. After one death the share is 2 /
    // 1 = 2.0, so readers must not assume a ceiling of 1.
    Kill(late[0]);
    EXPECT_FLOAT_EQ(EnemyRegistry::RemainingEnemiesPercent(), 2.0f);
}

TEST_F(Registry, ClearKeepsThePercentUntilTheNextClosing) {
    auto enemies = Enemies(2);
    Step();
    EnemyRegistry::ConfirmAllEnemiesRegistered();
    Kill(enemies[0]);
    // Clear zeroes both counts but not the share. It is a stored value, which is why 1 / 2 = 0.5
    // survives without any counts to derive it from.
    EnemyRegistry::Clear();
    EXPECT_EQ(EnemyRegistry::StartingEnemyCount(), 0);
    EXPECT_EQ(EnemyRegistry::EnemyCount(), 0);
    EXPECT_FLOAT_EQ(EnemyRegistry::RemainingEnemiesPercent(), 0.5f);
}

TEST_F(Registry, ASceneChangeEmptiesTheRegistryBeforeTheNextSceneLoads) {
    SceneManager::Register("Next", [] {});
    GameObject::Create("Flow")->AddComponent<game::GameSceneController>();
    Enemies(2);
    Step();
    EnemyRegistry::ConfirmAllEnemiesRegistered();
    // Starting at -1 tells a callback that never ran apart from one that saw an empty registry.
    int countAtLoad = -1, startingAtLoad = -1;
    SceneManager::sceneLoaded.Add(Delegate<Scene&>::Closure(this, [&](Scene&) {
        countAtLoad = EnemyRegistry::EnemyCount();
        startingAtLoad = EnemyRegistry::StartingEnemyCount();
    }));
    game::GameSceneController::Instance()->LoadScene("Next");
    Seconds(1.0f);
    // The closure refers to locals of this test and sceneLoaded outlives them, so it has to be
    // removed before the test returns.
    SceneManager::sceneLoaded.RemoveTarget(this);
    SceneManager::Unregister("Next");
    EXPECT_EQ(countAtLoad, 0);
    EXPECT_EQ(startingAtLoad, 0);
}

// One search from the origin. Enemies are created in list order, so expected is an index into that
// list, and maxDistance is inclusive.
struct ClosestCase {
    const char* name;
    std::vector<Vector3> enemies;
    float maxDistance;
    int expected;  // index, -1 for none
};
// Test listings print the case by its name.
[[maybe_unused]] static void PrintTo(const ClosestCase& c, std::ostream* os) { *os << c.name; }

// Derives from Registry to have the enemy helpers as well as the table parameter.
class Closest : public Registry, public ::testing::WithParamInterface<ClosestCase> {};

TEST_P(Closest, FlatDistanceDecidesAndTiesGoToTheLaterEnemy) {
    std::vector<PlainEnemy*> enemies;
    for (const Vector3& p : GetParam().enemies) enemies.push_back(MakeEnemy(Config(), p));
    Step();
    game::Enemy* found = EnemyRegistry::GetClosestEnemy({0, 0, 0}, GetParam().maxDistance);
    if (GetParam().expected < 0) EXPECT_EQ(found, nullptr);
    else EXPECT_EQ(found, enemies[static_cast<size_t>(GetParam().expected)]);
}

// In HeightIgnored the first enemy is over 100 units away in space but only 2 on the ground plane,
// so it beats the one at 3. In TieGoesLater both are at 3 and index 1 wins.
INSTANTIATE_TEST_SUITE_P(Table, Closest,
                         ::testing::Values(ClosestCase{"Nearest", {{5, 0, 0}, {3, 0, 0}, {4, 0, 0}}, 10.0f, 1},
                                           ClosestCase{"TieGoesLater", {{3, 0, 0}, {0, 0, 3}}, 10.0f, 1},
                                           ClosestCase{"HeightIgnored", {{2, 100, 0}, {3, 0, 0}}, 10.0f, 0},
                                           ClosestCase{"OnTheBound", {{10, 0, 0}}, 10.0f, 0},
                                           ClosestCase{"OutOfReach", {{11, 0, 0}}, 10.0f, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Registry, AnEnemyDestroyedWithoutDyingIsSkippedByEveryWalk) {
    auto enemies = Enemies(2);
    GameObject::Create("Battle")->AddComponent<game::BattleController>();
    LoadHelicopter({0, 0, 0});
    Step();
    // The enemy goes without a kill, so the death path that normally unregisters it is not taken;
    // the searches and mission events below have to cope with that.
    Object::Destroy(enemies[0]->gameObject());
    Step();
    EXPECT_EQ(EnemyRegistry::GetClosestEnemy({0, 0, 0}, 100.0f), enemies[1]);
    game::MissionController::OnMissionCompleted.Invoke();  // would throw on the dead entry
    EXPECT_EQ(enemies[1]->Target(), nullptr);
    game::MissionController::OnInitializeMission.Invoke(game::MissionData({}, 1), {});
    // Here the mission number 1 gives 1.1; the number 2 used in the scaling test gives 1.2, a
    // tenth for each step.
    EXPECT_FLOAT_EQ(enemies[1]->DifficultyCoefficient(), 1.1f);
    EXPECT_EQ(log().Count(LogLevel::Exception), 0);
}

TEST_F(Registry, BattleClosesRegistrationHalfASecondAfterItStarts) {
    Enemies(3);
    GameObject::Create("Battle")->AddComponent<game::BattleController>();
    int closings = 0;
    EnemyRegistry::OnAllEnemiesRegistered.Add(Delegate<>::Closure(this, [&] { ++closings; }));
    Seconds(0.45f);
    // The two checks, at about 0.45 s and 0.55 s, bracket the half-second delay.
    EXPECT_EQ(closings, 0);
    Seconds(0.1f);
    EXPECT_EQ(closings, 1);
    EXPECT_EQ(EnemyRegistry::StartingEnemyCount(), 3);
    MakeEnemy(Config());  // late: counted, not in the starting count
    Step();
    EXPECT_EQ(EnemyRegistry::EnemyCount(), 4);
    EXPECT_EQ(EnemyRegistry::StartingEnemyCount(), 3);
}

TEST_F(Registry, CycleScalesHealthAndDamageButNotTheConfiguredMaximum) {
    auto config = Config();
    config->MaxHealth = 100.0f;
    auto* e = MakeEnemy(config);
    GameObject::Create("Battle")->AddComponent<game::BattleController>();
    Step();
    // The mission event comes after Step because it reaches enemies through the registry. With the
    // number 2, health becomes 100 * 1.2 = 120 and damage 10 * 1.2 = 12.
    game::MissionController::OnInitializeMission.Invoke(game::MissionData({}, 2), {});
    EXPECT_FLOAT_EQ(e->CurrentHealth(), 120.0f);
    EXPECT_FLOAT_EQ(e->Damage(), 12.0f);
    e->ApplyDamage({game::WeaponTypes::MachineGun, 20.0f});
    // The share divides by the configured 100, not by the scaled 120: after 20 damage it is 100 /
    // 100, after 10 more 90 / 100.
    EXPECT_FLOAT_EQ(e->CurrentHealth01(), 1.0f);
    e->ApplyDamage({game::WeaponTypes::MachineGun, 10.0f});
    EXPECT_FLOAT_EQ(e->CurrentHealth01(), 0.9f);
}

TEST_F(Registry, MissionEndStopsTheFireOfEveryLiveEnemy) {
    auto enemies = Enemies(2);
    GameObject::Create("Battle")->AddComponent<game::BattleController>();
    LoadHelicopter({0, 0, 5});
    Step();
    // Without a target beforehand, the null check after the mission event would prove nothing.
    ASSERT_NE(enemies[0]->Target(), nullptr);
    game::MissionController::OnMissionFailed.Invoke(game::LoseReasonTypes::EmptyFuel);
    for (auto* e : enemies) {
        EXPECT_EQ(e->Target(), nullptr);
        EXPECT_FALSE(e->CanFire());
        EXPECT_TRUE(e->IsAlive());
    }
    EXPECT_EQ(EnemyRegistry::EnemyCount(), 2);
}

}  // namespace

namespace {

// Without a source of its own, the aim magnet takes the closest registered enemy within its
// radius, marks it when the player steers, and lets it go (unmarked) beyond the release radius.
TEST_F(Registry, TheAimMagnetTakesRegisteredEnemiesAndMarksTheOnePicked) {
    // Distances are taken on the ground plane: the magnet hovers at height 12, yet the enemy at x
    // 5 counts as 5 away.
    auto config = Config();
    auto* near = MakeEnemy(config, {5, 0, 0}, "Near");
    MakeEnemy(config, {6.5f, 0, 0}, "Farther");
    Step();  // both register as they start
    auto* magnet = GameObject::Create("Magnet")->AddComponent<game::AimMagnetSystem>();

    magnet->UpdateMagnet({0, 12, 0}, true);
    ASSERT_TRUE(magnet->HasTarget());
    EXPECT_EQ(magnet->CurrentTarget().Get(), static_cast<game::IAimTarget*>(near));
    // The flag reads the other way round from its name: 0 stands for picked and 1 for not picked.
    EXPECT_EQ(near->IsChoosenByPlayer(), 0) << "picked by the player";

    magnet->UpdateMagnet({-4.5f, 12, 0}, true);  // 9.5 from it: beyond the release radius of 9
    EXPECT_FALSE(magnet->HasTarget());
    EXPECT_EQ(near->IsChoosenByPlayer(), 1);
}

}  // namespace

namespace {

class KillGoals : public Registry {
protected:
    // The goal is enabled as it is added. Whether registration has closed by then decides if it
    // starts from the closing event or at once.
    template <class Goal>
    Goal* MakeGoal() {
        return GameObject::Create("Goal")->AddComponent<Goal>();
    }
};

TEST_F(KillGoals, KillAllCountsTheDeadAfterClosingAndCompletesWithTheLast) {
    auto enemies = Enemies(2);
    auto* goal = MakeGoal<game::KillAllEnemiesCondition>();
    int completed = 0;
    goal->OnCompleted.Add(Delegate<game::MissionCondition&>::Closure(this, [&](game::MissionCondition&) { ++completed; }));
    Step();
    // The goal exists before closing and has no total yet, so its progress is 0 although two
    // enemies are already listed.
    EXPECT_EQ(goal->Progress(), 0.0f) << "nothing counts before registration closes";
    EnemyRegistry::ConfirmAllEnemiesRegistered();
    EXPECT_EQ(goal->Total(), 2.0f);
    Kill(enemies[0]);
    EXPECT_EQ(goal->Current(), 1.0f);
    EXPECT_EQ(goal->Progress(), 0.5f);
    EXPECT_FALSE(goal->IsCompleted());
    Kill(enemies[1]);
    EXPECT_TRUE(goal->IsCompleted());
    EXPECT_EQ(goal->Progress(), 1.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(KillGoals, ARegistryClosingEmptyCompletesAtOnceAndALateGoalInitialisesOnEnable) {
    auto* empty = MakeGoal<game::TutorialCondition>();
    Step();
    EnemyRegistry::ConfirmAllEnemiesRegistered();
    // With a total of 0 the goal counts as completed, but progress stays 0 because there is
    // nothing to divide by. Completion must therefore not be inferred from progress reaching 1.
    EXPECT_TRUE(empty->IsCompleted());
    EXPECT_EQ(empty->Progress(), 0.0f) << "no enemies: no share to show";

    // Starts a second round in the same test; the enemies created next form a new starting count.
    EnemyRegistry::Clear();
    auto enemies = Enemies(2);
    Step();
    EnemyRegistry::ConfirmAllEnemiesRegistered();
    auto* late = MakeGoal<game::TutorialCondition>();  // enabled after the registry closed
    EXPECT_TRUE(late->IsInitialized());
    Kill(enemies[0]);
    EXPECT_EQ(late->Progress(), 0.5f);
    EXPECT_FALSE(late->IsCompleted());
}

TEST_F(KillGoals, AnEnemyDestroyedWithoutDyingNoLongerCounts) {
    auto enemies = Enemies(2);
    auto* goal = MakeGoal<game::KillAllEnemiesCondition>();
    Step();
    EnemyRegistry::ConfirmAllEnemiesRegistered();
    Object::Destroy(enemies[0]->gameObject());
    Step();
    EXPECT_EQ(EnemyRegistry::EnemyCount(), 1);
    // Only one kill is ever reported for a starting count of two, so completion cannot wait for
    // two deaths; the destroyed enemy must have dropped out of the reckoning.
    Kill(enemies[1]);
    EXPECT_TRUE(goal->IsCompleted());
}

}  // namespace
