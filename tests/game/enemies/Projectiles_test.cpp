/*
 * Launches pooled enemy shots frame by frame and checks their course, the damage they deal and
 * their way back to the pool. The fixture builds a shooter that supplies speed, lifetime and
 * damage, takes a shot from the current pool, and initialises it with that shooter and a target
 * transform. Tests call Step after creating the scene and before launching. What a shot hits is
 * read from the target's record, and its return from the pool itself.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/math/Vector.h"
#include "engine/physics/SphereCollider.h"
#include "engine/pool/ObjectPool.h"
#include "game/battle/enemies/projectiles/StraightEnemyProjectile.h"
#include "game/battle/enemies/projectiles/WeakHomingEnemyProjectile.h"
#include "tests/game/enemies/EnemyTestKit.h"

using namespace engine;
using heli::test::PlainEnemy;

namespace {

// Records each hit and stays alive whatever the amount, so the number of entries in hits depends
// on the shot alone.
class Struck final : public Behaviour, public game::IDamageable {
public:
    std::vector<game::DamageData> hits;
    bool IsAlive() const override { return true; }
    bool ApplyDamage(game::DamageData d) override {
        hits.push_back(d);
        return false;
    }
    void Kill() override {}
};

template <class Kind>
Prefab ShotPrefab() {
    return Prefab("Shot", [] {
        GameObject* g = GameObject::Create("Shot");
        g->AddComponent<Kind>();
        return g;
    });
}

class Projectiles : public heli::test::EnemyTest {
protected:
    // The 0.5 radius puts the near face of a target at z 10.2 at 9.7, which a shot from the origin
    // at 32 units a second reaches after about 0.3 s.
    Struck* Target(Vector3 at) {
        GameObject* go = GameObject::Create("Target");
        go->transform()->SetPosition(at);
        go->AddComponent<SphereCollider>()->SetRadius(0.5f);
        return go->AddComponent<Struck>();
    }
    PlainEnemy* Shooter() {
        auto config = Config();
        config->ProjectileSpeed = 32.0f;  // half a unit a frame
        config->ProjectileLifetime = 2.0f;
        config->ProjectileMask = LayerMaskField::Everything();
        return MakeEnemy(config, {0, 0, -100});
    }
    template <class Kind>
    Kind* Launch(const Prefab& prefab, game::Enemy& shooter, Vector3 from, Transform* target) {
        // Get places the shot but knows nothing of the fight; Init must follow before the next
        // frame to give it its shooter and target.
        auto* p = ObjectPool::Current().Get<Kind>(prefab, from, QuaternionIdentity);
        p->Init(shooter, target);
        return p;
    }
};

TEST_F(Projectiles, AStraightShotHitsOnceAsAMachineGunForTheShootersScaledDamageAndGoesBack) {
    auto* shooter = Shooter();
    auto* target = Target({0, 0, 10.2f});
    Step();
    // The coefficient has to be raised before launch, because the shot keeps the damage it was
    // launched with: 10 * 1.5 = 15.
    shooter->UpdateDifficulty(1.5f);
    const Prefab prefab = ShotPrefab<game::StraightEnemyProjectile>();
    auto* shot = Launch<game::StraightEnemyProjectile>(prefab, *shooter, {0, 0, 0}, target->transform());
    Seconds(1.0f);
    ASSERT_EQ(target->hits.size(), 1u);
    EXPECT_EQ(target->hits[0].WeaponType, game::WeaponTypes::MachineGun);
    EXPECT_FLOAT_EQ(target->hits[0].Amount, 15.0f);
    EXPECT_FALSE(shot->IsActive());
    // One second in, the shot is inactive but still lingering, so being inactive does not yet mean
    // being available in the pool.
    EXPECT_FALSE(ObjectPool::Current().IsInPool(shot->gameObject()));
    Seconds(1.4f);  // the default linger of two seconds after the impact at 0.3 s
    EXPECT_TRUE(ObjectPool::Current().IsInPool(shot->gameObject()));
}

TEST_F(Projectiles, AShotWhoseShooterIsGoneStillFliesHitsAndGoesBack) {
    auto* shooter = Shooter();
    auto* target = Target({0, 0, 10.2f});
    Step();
    const Prefab prefab = ShotPrefab<game::StraightEnemyProjectile>();
    auto* shot = Launch<game::StraightEnemyProjectile>(prefab, *shooter, {0, 0, 0}, target->transform());
    Object::Destroy(shooter->gameObject());
    // Long enough for the impact at 0.3 s plus the two-second linger, so the whole life of the
    // shot passes without its shooter.
    Seconds(3.5f);
    ASSERT_EQ(target->hits.size(), 1u);
    EXPECT_FLOAT_EQ(target->hits[0].Amount, 10.0f);  // the damage at launch
    EXPECT_TRUE(ObjectPool::Current().IsInPool(shot->gameObject()));
    EXPECT_EQ(log().Count(LogLevel::Exception), 0);
}

TEST_F(Projectiles, AShotAtItsOwnPositionNeverMovesAndGoesBackAtTheEndOfItsLife) {
    auto* shooter = Shooter();
    GameObject* here = GameObject::Create("Here");
    here->transform()->SetPosition({5, 0, 5});
    Step();
    const Prefab prefab = ShotPrefab<game::StraightEnemyProjectile>();
    auto* shot = Launch<game::StraightEnemyProjectile>(prefab, *shooter, {5, 0, 5}, here->transform());
    // Launch point and target coincide, so there is no direction to normalise; the course must be
    // zero rather than NaN.
    EXPECT_TRUE(NearlyEqual(shot->FlightDirection(), Vec3::zero));
    Seconds(1.9f);
    EXPECT_TRUE(NearlyEqual(shot->transform()->position(), Vector3(5, 0, 5)));
    EXPECT_FALSE(ObjectPool::Current().IsInPool(shot->gameObject()));
    // The total is now 2.1 s against a lifetime of 2.0 s. A shot that expires returns without the
    // linger that follows an impact.
    Seconds(0.2f);
    EXPECT_TRUE(ObjectPool::Current().IsInPool(shot->gameObject()));
}

TEST_F(Projectiles, AHomingShotBendsTowardItsTargetUntilItFallsBehindForGood) {
    rt().SetFrameDelta(0.02);  // 50 frames a second
    auto* shooter = Shooter();
    GameObject* target = GameObject::Create("Target");
    target->transform()->SetPosition({0, 0, 100});
    Step();
    const Prefab prefab = ShotPrefab<game::WeakHomingEnemyProjectile>();
    auto* shot = Launch<game::WeakHomingEnemyProjectile>(prefab, *shooter, {0, 0, 0}, target->transform());
    target->transform()->SetPosition({100, 0, 0});  // 90 degrees off: still homing
    Step();
    EXPECT_TRUE(shot->IsHoming());
    EXPECT_NEAR(Angle(shot->FlightDirection(), Vec3::forward), 90.0f * 0.04f, 0.05f);  // 4% of the way
    target->transform()->SetPosition({0, 0, -100});  // behind
    // Losing the target is decided per frame and is final: one frame with the target behind ends
    // the homing, and the course stays as it was.
    Step();
    EXPECT_FALSE(shot->IsHoming());
    const Vector3 course = shot->FlightDirection();
    target->transform()->SetPosition({0, 0, 100});  // back in front: it does not care any more
    Step(5);
    EXPECT_TRUE(NearlyEqual(shot->FlightDirection(), course));
}

}  // namespace
