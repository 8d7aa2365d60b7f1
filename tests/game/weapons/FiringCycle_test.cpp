// The firing cycle frame by frame: cooldown, magazine and reload of the machine gun, the
// cooldown kept restarting while not aimed, reload requests, range, pause, lock and spread.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "engine/pool/ObjectPool.h"
#include "game/interface/PauseUI.h"
#include "tests/game/weapons/WeaponsScene.h"

using namespace engine;
using game::WeaponTypes;

namespace {

class FiringCycleTest : public heli::test::WeaponsScene {};

TEST_F(FiringCycleTest, MachineGunFiresEveryCooldownEmptiesItsMagazineAndReloads) {
    Build();
    LoadWeapons();
    Aim();
    Step(520);
    const std::vector<int> frames = ShotFrames(WeaponTypes::MachineGun);
    ASSERT_GE(frames.size(), 43u);
    // 0.12 s at 1/64 s: a shot every 8th frame (7 frames leave 0.0106 s of cooldown).
    for (size_t i = 1; i < 40; ++i) EXPECT_EQ(frames[i] - frames[i - 1], 8) << i;
    // The 40th shot empties the magazine and starts the 2.5 s (160 frames) reload in that step;
    // the reload ends, and the next shot goes, in one step.
    EXPECT_EQ(frames[40] - frames[39], 160);
    EXPECT_EQ(frames[41] - frames[40], 8);
    EXPECT_EQ(frames[42] - frames[41], 8);
    // Only the active weapon fires.
    EXPECT_TRUE(ShotFrames(WeaponTypes::Rocket).empty());
    EXPECT_TRUE(ShotFrames(WeaponTypes::AutoAimRocket).empty());
}

TEST_F(FiringCycleTest, EachShotLaunchesAPooledProjectileFromTheMuzzleAtTheTarget) {
    Build();
    LoadWeapons();
    Aim();
    Step(20);
    ASSERT_EQ(launches.size(), ShotFrames(WeaponTypes::MachineGun).size());
    ASSERT_FALSE(launches.empty());
    EXPECT_EQ(launches[0].weapon, "Gun");
    EXPECT_FLOAT_EQ(launches[0].from.z, 1.0f);
    EXPECT_FLOAT_EQ(launches[0].from.y, 10.0f);
    EXPECT_FLOAT_EQ(launches[0].to.z, 20.0f);
    EXPECT_TRUE(launches[0].hasTarget);
    EXPECT_EQ(ObjectPool::Current().CountActive(bullet), static_cast<int>(launches.size()));
}

TEST_F(FiringCycleTest, MagazineAndReloadEventsTellTheButtons) {
    gun->MagazineCapacity = {3, 3};
    gun->ReloadCooldown = {0.25f, 0.25f};  // 16 frames
    Build();
    std::vector<std::pair<int, int>> magazine;
    std::vector<float> progress;
    int reloads = 0;
    game::Weapon::OnUpdateMagazine.Add(Delegate<WeaponTypes, int, int>::Closure(this, [&](WeaponTypes t, int b, int c) {
        if (t == WeaponTypes::MachineGun) magazine.emplace_back(b, c);
    }));
    game::Weapon::OnUpdateReloadProgress.Add(Delegate<WeaponTypes, float>::Closure(this, [&](WeaponTypes t, float p) {
        if (t == WeaponTypes::MachineGun) progress.push_back(p);
    }));
    game::Weapon::OnStartReloading.Add(Delegate<WeaponTypes>::Closure(this, [&](WeaponTypes) { ++reloads; }));
    LoadWeapons();
    Aim();
    Step(2 * 8 + 16 + 1);
    // The step that ends the reload also fires the next shot.
    const std::vector<std::pair<int, int>> expectedMagazine = {{3, 3}, {2, 3}, {1, 3}, {0, 3}, {3, 3}, {2, 3}};
    EXPECT_EQ(magazine, expectedMagazine);
    EXPECT_EQ(reloads, 1);
    ASSERT_EQ(progress.size(), 18u);  // 0 at the start, 16 steps, 1 at the end
    EXPECT_FLOAT_EQ(progress.front(), 0.0f);
    EXPECT_FLOAT_EQ(progress[1], 1.0f / 16.0f);
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    game::Weapon::OnUpdateMagazine.RemoveTarget(this);
    game::Weapon::OnUpdateReloadProgress.RemoveTarget(this);
    game::Weapon::OnStartReloading.RemoveTarget(this);
}

TEST_F(FiringCycleTest, ReloadOfNoLengthReportsFullProgressNotNaN) {
    gun->MagazineCapacity = {1, 1};
    gun->ReloadCooldown = {0.0f, 0.0f};
    Build();
    std::vector<float> progress;
    game::Weapon::OnUpdateReloadProgress.Add(Delegate<WeaponTypes, float>::Closure(this, [&](WeaponTypes t, float p) {
        if (t == WeaponTypes::MachineGun) progress.push_back(p);
    }));
    LoadWeapons();
    Aim();
    Step(20);
    ASSERT_GE(progress.size(), 3u);
    for (float p : progress) EXPECT_TRUE(std::isfinite(p));
    EXPECT_FLOAT_EQ(progress[1], 1.0f);
    EXPECT_GE(ShotFrames(WeaponTypes::MachineGun).size(), 2u);
    game::Weapon::OnUpdateReloadProgress.RemoveTarget(this);
}

TEST_F(FiringCycleTest, CooldownKeepsRestartingWhileNotAimed) {
    Build();
    LoadWeapons();
    Aim(true, false);
    const int firstAttempt = Time::frameCount() + 1;
    Step(37);
    EXPECT_TRUE(shots.empty());
    EXPECT_GT(WeaponOf(0)->ShotCooldownTimer(), 0.0f);
    const int aimedFrom = Time::frameCount() + 1;
    Aim(true, true);
    Step(20);
    const auto frames = ShotFrames(WeaponTypes::MachineGun);
    ASSERT_FALSE(frames.empty());
    // The first shot waits for the running cooldown, which restarted every 8 frames.
    EXPECT_GT(frames[0], aimedFrom);
    EXPECT_EQ((frames[0] - firstAttempt) % 8, 0);
}

TEST_F(FiringCycleTest, NoShotWithoutTargetOrOutOfRange) {
    Build();
    LoadWeapons();
    Aim(false, true);
    Step(20);
    EXPECT_TRUE(shots.empty());
    target->transform()->SetPosition(Vector3(0.0f, 0.0f, 31.0f));  // range 30, flat distance
    Aim(true, true);
    Step(20);
    EXPECT_TRUE(shots.empty());
    target->transform()->SetPosition(Vector3(0.0f, -50.0f, 29.0f));  // height ignored
    Step(2);
    EXPECT_FALSE(shots.empty());
}

TEST_F(FiringCycleTest, ReloadButtonOnAFullMagazineEmptiesItAndReloadsThatTypeOnly) {
    Build();
    LoadWeapons();
    ASSERT_EQ(WeaponOf(1)->BulletsInMagazine(), 4);
    game::WeaponSlotUI::OnReloadClick.Invoke(WeaponTypes::Rocket);  // not the active one
    EXPECT_EQ(WeaponOf(1)->BulletsInMagazine(), 0);
    EXPECT_TRUE(WeaponOf(1)->IsReloading());
    EXPECT_FALSE(WeaponOf(0)->IsReloading());
    Step(3 * 64 - 1);
    EXPECT_TRUE(WeaponOf(1)->IsReloading());
    EXPECT_EQ(WeaponOf(1)->BulletsInMagazine(), 0);
    Step(1);
    EXPECT_FALSE(WeaponOf(1)->IsReloading());
    EXPECT_EQ(WeaponOf(1)->BulletsInMagazine(), 4);
}

TEST_F(FiringCycleTest, PauseFreezesEveryWeapon) {
    Build();
    LoadWeapons();
    Aim();
    Step(9);
    const size_t before = shots.size();
    game::PauseUI::OnEnterPauseUI.Invoke();
    Step(40);
    EXPECT_EQ(shots.size(), before);
    game::PauseUI::OnExitPauseUI.Invoke();
    Step(9);
    EXPECT_GT(shots.size(), before);
}

TEST_F(FiringCycleTest, OnlyTheActiveWeaponReportsSpreadAndItGrowsWhileFiring) {
    gun->MinSpreadAngle = 1.0f;
    gun->MaxSpreadAngle = 5.0f;
    gun->SpeedSpreadInfluence = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 1.0f);
    Build();
    std::vector<float> spreads;
    game::Weapon::OnUpdateSpread.Add(Delegate<float>::Closure(this, [&](float s) { spreads.push_back(s); }));
    LoadWeapons();
    Aim();
    Step(64);
    ASSERT_EQ(spreads.size(), 64u);  // one per frame, from the one active weapon
    EXPECT_GT(spreads.back(), spreads.front());
    EXPECT_LE(spreads.back(), 5.0f + 1e-4f);
    game::Weapon::OnUpdateSpread.RemoveTarget(this);
}

}  // namespace
