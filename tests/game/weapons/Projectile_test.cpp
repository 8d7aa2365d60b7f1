/*
 * Fires pooled projectiles at colliders placed by hand and checks damage, decals, homing and the
 * return to the pool. The fixture sets a step of 1/64 s and a speed of 64, so a shot covers one
 * unit a frame and distances read directly as frame numbers. Most tests place their targets, take
 * one step, fire, then step past the expected hit. A table of surface normals also checks the
 * decal's tilt as a plain calculation, without a scene.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/core/PrefabRef.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/DecalProjector.h"
#include "game/battle/damage/AOEDamageConfig.h"
#include "game/combat/damage/IDamageable.h"
#include "game/combat/health/HelicopterHealth.h"
#include "game/combat/weapons/projectiles/BulletImpactConfig.h"
#include "game/combat/weapons/projectiles/HomingProjectile.h"
#include "game/combat/weapons/projectiles/Projectile.h"
#include "tests/game/weapons/WeaponsScene.h"

using namespace engine;

namespace {

// Takes hits; dies when its health runs out (a health of 0 never dies).
class Struck final : public Behaviour, public game::IDamageable {
public:
    std::vector<game::DamageData> hits;
    float health = 0.0f;
    bool IsAlive() const override { return !_dead; }
    // Returns true only for the hit that kills. With 12 damage, a health of 100 drops to 88 and
    // gives false, while 5 drops to -7 and gives true. A health of 0 skips the subtraction, so
    // such a target records every hit and lives on. Once dead, it refuses damage and records
    // nothing.
    bool ApplyDamage(game::DamageData d) override {
        if (_dead) return false;
        hits.push_back(d);
        if (health > 0.0f && (health -= d.Amount) <= 0.0f) return _dead = true;
        return false;
    }
    void Kill() override { _dead = true; }

private:
    bool _dead = false;
};

class Projectiles : public heli::test::EngineTest {
protected:
    // A power of two is exact in a float, so adding up frames brings in no rounding and the frame
    // counts below are exact.
    static constexpr float kDt = 1.0f / 64.0f;

    Projectiles() {
        rt().SetFrameDelta(kDt);
        decal = PrefabRef("test/Decal", Prefab("Decal", [] {
            GameObject* go = GameObject::Create("Decal");
            go->AddComponent<DecalProjector>();
            return go;
        }));
        impact = MakeAsset<game::BulletImpactConfig>();
        // SurfaceType keeps its default here, which makes this the record used for surfaces that
        // have none of their own.
        game::BulletImpactSurfaceEffects effects;
        effects.DecalPrefab = decal;
        impact->SurfaceEffects().push_back(effects);
        settings = MakeAsset<game::WeaponSettings>();
        settings->Type = game::WeaponTypes::Rocket;
        settings->Damage = {12.0f, 12.0f};
        settings->Speed = 64.0f;  // one unit a frame
        // In frames, the lifetime is 128 and the delay to despawn 32.
        settings->Lifetime = 2.0f;
        settings->DelayToDespawn = 0.5f;
    }

    template <class Kind>
    PrefabRef ShotPrefab() {
        // The lambda takes its own copy of the reference instead of capturing the fixture, so the
        // prefab does not depend on the fixture's lifetime.
        auto config = impact;
        return PrefabRef("test/Shot", Prefab("Shot", [config] {
            GameObject* g = GameObject::Create("Shot");
            Kind* p = g->AddComponent<Kind>();
            p->SetHitMask(LayerMaskField::Everything());
            p->SetImpactConfig(config);
            return g;
        }));
    }
    // The sphere's near side lies 0.5 in front of `at`: a target at z 10.2 is touched at 9.7,
    // inside the tenth step rather than on its boundary.
    Struck* Target(Vector3 at, float health = 0.0f) {
        GameObject* go = GameObject::Create("Target");
        go->transform()->SetPosition(at);
        go->AddComponent<SphereCollider>()->SetRadius(0.5f);
        Struck* s = go->AddComponent<Struck>();
        s->health = health;
        return s;
    }
    // Launch must follow Get each time, since the pool may hand back an object that has already
    // flown. The shot flies with zero spread. The pool keeps managing the object, so the returned
    // pointer can later stand for another flight.
    template <class Kind>
    Kind* Fire(const PrefabRef& prefab, Vector3 from, Vector3 at, const game::AimTargetRef& target = nullptr) {
        auto* p = ObjectPool::Current().Get<Kind>(prefab, from, QuaternionIdentity);
        p->Launch(settings, at, target, 0.0f, 0);
        return p;
    }
    // Counts decals in use, so one that has gone back to the pool no longer counts.
    int Decals() const { return ObjectPool::Current().CountActive(decal); }

    PrefabRef decal;
    AssetRef<game::BulletImpactConfig> impact;
    AssetRef<game::WeaponSettings> settings;
};


TEST_F(Projectiles, ADirectHitAppliesTheWeaponsDamageOnceAndGoesBackAfterTheDespawnDelay) {
    auto* target = Target({0, 0, 10.2f});
    Step();
    const PrefabRef prefab = ShotPrefab<game::Projectile>();
    auto* shot = Fire<game::Projectile>(prefab, {0, 0, 0}, {0, 0, 10.2f});
    // The hit falls in the tenth frame; the two extra frames would reveal a second hit by the same
    // shot.
    Step(12);
    ASSERT_EQ(target->hits.size(), 1u);
    EXPECT_EQ(target->hits[0].WeaponType, game::WeaponTypes::Rocket);
    EXPECT_FLOAT_EQ(target->hits[0].Amount, 12.0f);
    // Between the hit and the despawn the shot is spent but not yet pooled. It goes back around
    // frame 10 + 32 = 42, and the steps here reach 44.
    EXPECT_FALSE(shot->IsActive());
    EXPECT_FALSE(ObjectPool::Current().IsInPool(shot->gameObject()));
    Step(32);  // half a second after the hit in the tenth frame
    EXPECT_TRUE(ObjectPool::Current().IsInPool(shot->gameObject()));
    EXPECT_EQ(log().Count(LogLevel::Exception), 0);
}

struct DecalCase {
    const char* name;
    float health;
    int decals;
};
// Test listings print the case by its name.
[[maybe_unused]] static void PrintTo(const DecalCase& c, std::ostream* os) { *os << c.name; }

class ImpactDecals : public Projectiles, public ::testing::WithParamInterface<DecalCase> {};

TEST_P(ImpactDecals, OnlyAHitThatDoesNotKillLeavesADecal) {
    Target({0, 0, 10.2f}, GetParam().health);
    Step();
    const PrefabRef prefab = ShotPrefab<game::Projectile>();
    Fire<game::Projectile>(prefab, {0, 0, 0}, {0, 0, 10.2f});
    Step(12);
    EXPECT_EQ(Decals(), GetParam().decals);
}

// The shot deals 12: a health of 100 survives, 5 dies, and 0 means a target that cannot die, so it
// counts as surviving and gets its decal.
INSTANTIATE_TEST_SUITE_P(Hits, ImpactDecals,
                         ::testing::Values(DecalCase{"Survived", 100.0f, 1}, DecalCase{"Killed", 5.0f, 0},
                                           DecalCase{"Immortal", 0.0f, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Projectiles, WithoutADefaultRecordAnUnlistedSurfaceLeavesNoEffects) {
    // Turns the only record into one for Metal, which leaves the target's surface with no entry
    // and no default to fall back on.
    impact->SurfaceEffects()[0].SurfaceType = game::SurfaceTypes::Metal;
    Target({0, 0, 10.2f});
    Step();
    const PrefabRef prefab = ShotPrefab<game::Projectile>();
    Fire<game::Projectile>(prefab, {0, 0, 0}, {0, 0, 10.2f});
    Step(12);
    EXPECT_EQ(Decals(), 0);
}

TEST_F(Projectiles, AreaDamageIsCentredWhereTheShotStartedTheStepThatHit) {
    auto aoe = MakeAsset<game::AOEDamageConfig>();
    aoe->Radius = 5.0f;
    aoe->MaxDamage = 50.0f;
    aoe->TargetLayers = LayerMaskField::Everything();
    settings->AOEConfig = aoe;
    Target({0, 0, 10.2f});
    // This stands exactly 3 units to the side of (0, 0, 9), where the hitting step began, and
    // clear of the shot's path. The damage falls off linearly to 50 * (1 - 3/5) = 20. Measured
    // from the contact point at z 9.7, the distance would be about 3.08 and the damage about 19.2,
    // well outside the tolerance.
    auto* bystander = Target({3, 0, 9});
    Step();
    const PrefabRef prefab = ShotPrefab<game::Projectile>();
    Fire<game::Projectile>(prefab, {0, 0, 0}, {0, 0, 10.2f});
    Step(12);  // the step from z 9 to 10 hits the near side at 9.7
    ASSERT_EQ(bystander->hits.size(), 1u);
    // Area damage carries the type AutoAimRocket although the settings say Rocket, which also
    // tells it apart from a direct hit.
    EXPECT_EQ(bystander->hits[0].WeaponType, game::WeaponTypes::AutoAimRocket);
    EXPECT_NEAR(bystander->hits[0].Amount, 50.0f * (1.0f - 3.0f / 5.0f), 1e-3f);
}

TEST_F(Projectiles, AHomingShotFollowsAMovingTargetAndFliesStraightOnceItIsDestroyed) {
    GameObject* go = GameObject::Create("Target");
    go->transform()->SetPosition({0, 0, 40});
    // The target has no collider, so the shot can follow it without ever hitting.
    auto* aim = go->AddComponent<heli::test::Dummy>();
    Step();
    const PrefabRef prefab = ShotPrefab<game::HomingProjectile>();
    auto* shot = Fire<game::HomingProjectile>(prefab, {0, 0, 0}, {0, 0, 40}, game::AimTargetRef::Of(aim));
    go->transform()->SetPosition({40, 0, 0});  // 90 degrees off: turns 360/64 degrees a frame
    Step();
    EXPECT_NEAR(Angle(shot->Direction(), Vec3::forward), 360.0f / 64.0f, 0.01f);
    // At 5.625 degrees a frame, a 90 degree turn takes 16 frames. The shot moves on while it
    // turns, which widens the angle a little, and the remaining frames cover that.
    Step(20);
    const Vector3 toTarget = Normalized(go->transform()->position() - shot->transform()->position());
    EXPECT_LT(Angle(shot->Direction(), toTarget), 1.0f);
    Object::Destroy(go);
    Step();
    // The course is read only after the step in which the target is gone, so the comparison covers
    // unguided flight alone.
    const Vector3 course = shot->Direction();
    Step(5);
    EXPECT_TRUE(NearlyEqual(shot->Direction(), course));
    EXPECT_EQ(log().Count(LogLevel::Exception), 0);
}

TEST_F(Projectiles, ALaunchWithZeroSpreadFliesExactlyAlongTheAim) {
    Step();
    const PrefabRef prefab = ShotPrefab<game::Projectile>();
    // The aim offset is (3, 4, 0) with length 5, which gives the direction (0.6, 0.8, 0).
    auto* shot = Fire<game::Projectile>(prefab, {1, 2, 3}, {4, 6, 3});
    EXPECT_TRUE(NearlyEqual(shot->Direction(), Vector3(0.6f, 0.8f, 0.0f)));
}

TEST_F(Projectiles, AShotReleasedBeforeItsStepNeitherMovesNorHits) {
    // The near side is at z 0.1, so even a single step of flight would hit. An empty list
    // therefore proves that the released shot took none.
    auto* target = Target({0, 0, 0.6f});
    Step();
    const PrefabRef prefab = ShotPrefab<game::Projectile>();
    auto* shot = Fire<game::Projectile>(prefab, {0, 0, 0}, {0, 0, 5});
    ObjectPool::Current().Release(shot->gameObject());
    Step(3);
    EXPECT_TRUE(target->hits.empty());
    EXPECT_TRUE(NearlyEqual(shot->transform()->position(), Vec3::zero));
}

TEST_F(Projectiles, TheLifetimeOfAnEarlierFlightNeverReleasesTheNextOne) {
    impact->SurfaceEffects().clear();  // no decal timers in the count
    Target({0, 0, 10.2f});
    Step();
    const PrefabRef prefab = ShotPrefab<game::Projectile>();
    auto* first = Fire<game::Projectile>(prefab, {0, 0, 0}, {0, 0, 10.2f});
    Step(12 + 32);  // hit, then back after the despawn delay; its 2 s lifetime still counts
    ASSERT_TRUE(ObjectPool::Current().IsInPool(first->gameObject()));
    // Fired away from the target, so only its lifetime can end this flight.
    auto* second = Fire<game::Projectile>(prefab, {0, 0, -200}, {0, 0, -300});
    ASSERT_EQ(second, first);  // the same pooled object
    const size_t pending = ObjectPool::Current().PendingReleases();
    EXPECT_EQ(pending, 1u);  // only the new flight's lifetime
    // This is 96 frames. The first flight's clock stands at 44 + 96 = 140, past its 128, while the
    // second is at 96 and must still be flying.
    Step(static_cast<int>(1.5f * 64));  // past the first flight's lifetime
    EXPECT_FALSE(ObjectPool::Current().IsInPool(second->gameObject()));
    EXPECT_TRUE(second->IsActive());
    // The product 38.4 is cut to 38 frames, bringing the second flight to 134, just past its own
    // 128.
    Step(static_cast<int>(0.6f * 64));  // past its own
    EXPECT_TRUE(ObjectPool::Current().IsInPool(second->gameObject()));
}

}  // namespace

namespace {

// The decal's up for hits on surfaces of every slope, with ClampedAngleFromUp 30.
struct DecalUpCase {
    const char* name;
    Vector3 normal;
    Vector3 up;
};
// Test listings print the case by its name.
[[maybe_unused]] static void PrintTo(const DecalUpCase& c, std::ostream* os) { *os << c.name; }

class DecalUps : public ::testing::TestWithParam<DecalUpCase> {};

TEST_P(DecalUps, SlopesSteeperThanTheLimitTiltTheDecalByExactlyTheLimit) {
    // The limit is passed in directly, so these cases do not depend on how a projectile is
    // configured.
    const Vector3 up = game::Projectile::DecalUp(GetParam().normal, 30.0f);
    EXPECT_NEAR(Distance(up, GetParam().up), 0.0f, 1e-4f) << up.x << ", " << up.y << ", " << up.z;
}

const float kCos30 = std::cos(30.0f * Mathf::Deg2Rad), kSin30 = std::sin(30.0f * Mathf::Deg2Rad);
const float kCos20 = std::cos(20.0f * Mathf::Deg2Rad), kSin20 = std::sin(20.0f * Mathf::Deg2Rad);
// Up to 30 degrees from vertical the normal itself is the decal's up. Beyond that, the up keeps
// the normal's horizontal heading but leans only 30 degrees: the steep slope is 60 degrees off and
// comes back as (0, cos 30, -sin 30). The normal of length 2 must still give a unit vector. An
// overhang is treated like a wall, and a ceiling, having no horizontal heading, gives straight up.
INSTANTIATE_TEST_SUITE_P(
    Impacts, DecalUps,
    ::testing::Values(DecalUpCase{"Floor", {0, 1, 0}, {0, 1, 0}},
                      DecalUpCase{"GentleSlope", {0, kCos20, -kSin20}, {0, kCos20, -kSin20}},
                      DecalUpCase{"ExactlyTheLimit", {kSin30, kCos30, 0}, {kSin30, kCos30, 0}},
                      DecalUpCase{"SteepSlope", {0, 0.5f, -std::sqrt(0.75f)}, {0, kCos30, -kSin30}},
                      DecalUpCase{"WallFacingMinusZ", {0, 0, -1}, {0, kCos30, -kSin30}},
                      DecalUpCase{"WallFacingPlusX", {2, 0, 0}, {kSin30, kCos30, 0}},
                      DecalUpCase{"Overhang", {0, -0.5f, std::sqrt(0.75f)}, {0, kCos30, kSin30}},
                      DecalUpCase{"Ceiling", {0, -1, 0}, {0, 1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// A shot into a wall: the decal sits a hair off the wall, tilted 30 degrees from vertical
// toward the wall's normal.
TEST_F(Projectiles, AHitOnAWallPlacesTheDecalTiltedByTheLimit) {
    GameObject* wall = GameObject::Create("Wall");
    wall->transform()->SetPosition({0, 0, 10.5f});
    // One unit deep around z 10.5, so the face toward the shot is at z 10. The decal is expected
    // at 9.99, which is 0.01 in front of it.
    wall->AddComponent<BoxCollider>()->SetSize({4, 4, 1});
    Step();
    const PrefabRef prefab = ShotPrefab<game::Projectile>();
    Fire<game::Projectile>(prefab, {0, 0, 0}, {0, 0, 10});
    Step(12);
    ASSERT_EQ(Decals(), 1);
    // The lookup by name is unambiguous because exactly one decal is active, as just asserted.
    GameObject* placed = GameObject::Find("Decal");
    ASSERT_NE(placed, nullptr);
    const Transform* t = placed->transform();
    EXPECT_NEAR(Distance(t->position(), Vector3(0, 0, 9.99f)), 0.0f, 1e-3f);
    EXPECT_NEAR(Distance(t->up(), Vector3(0, kCos30, -kSin30)), 0.0f, 1e-3f);
    EXPECT_NEAR(Angle(t->up(), Vec3::up), 30.0f, 0.05f);
}

// The player's own helicopter in the way: the shot stops there and leaves a decal, but the
// helicopter takes no damage (a hit would have taken its empty health to 0 and killed it).
TEST_F(Projectiles, AHitOnThePlayersOwnColliderStopsTheShotWithoutDamageAndLeavesADecal) {
    GameObject* heli = GameObject::Create("Helicopter");
    heli->transform()->SetPosition({0, 0, 10.2f});
    heli->AddComponent<SphereCollider>()->SetRadius(0.5f);
    auto* health = heli->AddComponent<game::HelicopterHealth>();
    // Its near side at z 13.7 would be reached in the fourteenth frame, so 20 steps would show a
    // shot that passed through the helicopter.
    Struck* behind = Target({0, 0, 14.2f}, 100.0f);
    int changes = 0, deaths = 0;
    game::HelicopterHealth::OnHealthChanged.Add(
        Delegate<float, float>::Closure(static_cast<const void*>(this), [&changes](float, float) { ++changes; }));
    game::HelicopterHealth::OnPlayerDied.Add(Delegate<>::Closure(static_cast<const void*>(this), [&deaths] { ++deaths; }));
    Step();
    const PrefabRef prefab = ShotPrefab<game::Projectile>();
    auto* shot = Fire<game::Projectile>(prefab, {0, 0, 0}, {0, 0, 14.2f});
    Step(20);
    // The closures refer to local counters, so they must leave the static events before the test
    // returns.
    game::HelicopterHealth::OnHealthChanged.RemoveTarget(this);
    game::HelicopterHealth::OnPlayerDied.RemoveTarget(this);
    EXPECT_FALSE(shot->IsActive()) << "stopped at the helicopter";
    EXPECT_TRUE(behind->hits.empty()) << "nothing behind it is hit";
    // Not even a health change of zero may be announced, so the count catches a hit that was
    // applied without any effect.
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(deaths, 0);
    EXPECT_TRUE(health->IsAlive());
    EXPECT_EQ(Decals(), 1);
}

}  // namespace
