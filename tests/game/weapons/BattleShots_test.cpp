/*
 * Plays a battle scene for 600 steps while static events count machine gun launches and enemy
 * health changes, to show that shots fired in a full scene reach an enemy.
 */
#include <gtest/gtest.h>

#include "game/battle/enemies/Enemy.h"
#include "game/combat/weapons/projectiles/Projectile.h"
#include "tests/game/helicopter/HelicopterScene.h"

namespace {

class BattleShots : public heli::test::HelicopterTest {
protected:
    BattleShots() {
        game::Projectile::OnProjectileLaunched.Add(engine::Delegate<game::WeaponTypes>::Closure(
            this, [this](game::WeaponTypes t) { gunShots += t == game::WeaponTypes::MachineGun ? 1 : 0; }));
        game::Enemy::OnHealthChanged.Add(
            engine::Delegate<game::Enemy&, float>::Closure(this, [this](game::Enemy&, float) { ++enemyHits; }));
    }
    // Both events outlive the fixture, so its closures must go with it.
    ~BattleShots() override {
        game::Projectile::OnProjectileLaunched.RemoveTarget(this);
        game::Enemy::OnHealthChanged.RemoveTarget(this);
    }
    int gunShots = 0;
    int enemyHits = 0;
};

TEST_F(BattleShots, TheHelicoptersMachineGunDamagesAnEnemyInRange) {
    rt().SetFrameDelta(heli::test::Dt);
    ASSERT_NE(PlayInto("Battle_Test_Scene"), nullptr);
    // Health changes raised while the scene loads must not pass for hits, so only the increase
    // counts.
    const int hitsBefore = enemyHits;
    Step(60 * 10);
    EXPECT_GT(gunShots, 0);
    EXPECT_GT(enemyHits, hitsBefore);
    EXPECT_EQ(log().Count(engine::LogLevel::Exception), 0);
}

}  // namespace
