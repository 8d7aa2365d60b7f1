/*
 * Covers what the single kinds of enemy add to the common behaviour: vehicle explosions and
 * wrecks, a sinking boat, a tank that drives while it fights, a sniper tower with an aim line, and
 * soldiers with their animation clips. The Kinds fixture supplies the wreck, blast and kill
 * helpers, and the tower and soldier fixtures build on it. Many tests check just before and just
 * after a time limit, so the two waits enclose the moment of change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshAnimationPlayer.h"
#include "engine/spline/SplineContainer.h"
#include "game/battle/damage/DestructibleObject.h"
#include "game/battle/enemies/kinds/EnemyVehicle.h"
#include "game/battle/enemies/kinds/FloatingEnemyVehicle.h"
#include "game/battle/enemies/kinds/SniperTowerEnemy.h"
#include "game/battle/enemies/kinds/Soldier.h"
#include "game/battle/enemies/kinds/TankEnemy.h"
#include "tests/game/enemies/EnemyTestKit.h"

using namespace engine;
using game::EnemyRegistry;
using heli::test::CountingShot;
using heli::test::Set;

namespace {

class Kinds : public heli::test::EnemyTest {
protected:
    // The time scale is global, so it is put back here, which also happens when a test stops early
    // at a fatal check.
    ~Kinds() override { Time::SetTimeScale(1.0f); }

    // Plain pointers, valid while the objects live. Tests that wait for a destruction first take a
    // Ref, which turns false once its object is gone.
    struct Wreck {
        GameObject* intact;
        GameObject* wreck;
        std::vector<Rigidbody*> parts;
    };

    // Intact model, hidden wreck with a parts container; parts at the given local offsets.
    static Wreck AddWreck(game::Enemy* e, std::vector<Vector3> parts) {
        Wreck w;
        w.intact = GameObject::Create("Default", e->transform());
        w.wreck = GameObject::Create("Wreck", e->transform());
        GameObject* container = GameObject::Create("Parts", w.wreck->transform());
        for (const Vector3& p : parts) {
            GameObject* part = GameObject::Create("Part", container->transform());
            part->transform()->SetLocalPosition(p);
            part->AddComponent<SphereCollider>()->SetRadius(0.2f);
            auto* body = part->AddComponent<Rigidbody>();
            // Kinematic bodies stay in place, so a part moves only once the explosion has released
            // it.
            body->SetIsKinematic(true);
            w.parts.push_back(body);
        }
        // Hidden after everything inside has been built, so the scene starts like a living enemy:
        // intact model shown, wreck waiting.
        w.wreck->SetActive(false);
        Set(*e, "_defaultContainer", w.intact);
        Set(*e, "_wreckContainer", w.wreck);
        Set(*e, "_wreckPartsContainer", container->transform());
        return w;
    }

    // Far more than the 100 health of the test config, so one call is enough.
    static void Kill(game::Enemy* e) { e->ApplyDamage({game::WeaponTypes::Rocket, 1e6f}); }

    static AssetRef<game::AOEDamageConfig> Blast() {
        auto a = MakeAsset<game::AOEDamageConfig>();
        a->Radius = 10.0f;
        a->MaxDamage = 30.0f;
        // Without falloff each target inside the radius takes the full 30, so the expected numbers
        // do not depend on distances.
        a->UseFalloff = false;
        a->TargetLayers = LayerMaskField::Everything();
        return a;
    }
};

TEST_F(Kinds, AVehicleExplosionHurtsItsNeighboursButNeitherItselfNorTheHelicopter) {
    auto config = Config();
    config->AOEConfig = Blast();
    auto* truck = MakeEnemy<game::PickupEnemy>(config, {0, 0, 0}, "Truck");
    auto* neighbour = MakeEnemy(Config(), {3, 0, 0}, "Neighbour");
    auto buildingConfig = MakeAsset<game::BuildingConfig>();
    GameObject* house = GameObject::Create("House");
    house->transform()->SetPosition({0, 0, 4});
    auto* building = house->AddComponent<game::DestructibleObject>();
    Set(*building, "_config", buildingConfig);
    house->AddComponent<BoxCollider>();
    Transform* heli = LoadHelicopter({0, 2, 0});
    // The collider puts the helicopter within reach of the blast; without it the explosion would
    // have nothing to find there.
    heli->gameObject()->AddComponent<SphereCollider>();
    Step();
    Kill(truck);
    // Both neighbours lose exactly 30: the enemy goes from 100 to 70, the building from its
    // default 200 to 170.
    EXPECT_FLOAT_EQ(neighbour->CurrentHealth(), 70.0f);
    EXPECT_FLOAT_EQ(building->CurrentHealth(), 170.0f);
    EXPECT_FALSE(truck->IsAlive());
    EXPECT_FALSE(truck->HitCollider()->enabled());
}

TEST_F(Kinds, AChainOfExplosionsEndsBecauseEachMachineDiesOnce) {
    auto config = Config();
    // 20 health is less than the blast's 30, so a single explosion kills a neighbour. The four
    // stand 3 apart, which puts even the last, at 9, inside the first one's radius of 10.
    config->MaxHealth = 20.0f;
    config->AOEConfig = Blast();
    std::vector<game::Enemy*> row;
    for (int i = 0; i < 4; ++i) row.push_back(MakeEnemy<game::BaggyEnemy>(config, {i * 3.0f, 0, 0}));
    Step();
    int deaths = 0;
    game::Enemy::OnEnemyDied.Add(Delegate<game::IEnemy&>::Closure(this, [&](game::IEnemy&) { ++deaths; }));
    Kill(row[0]);
    // The whole chain runs inside the one Kill call. Every explosion also reaches machines that
    // are already dead; if those exploded again, the chain would not end and the count would pass
    // four.
    EXPECT_EQ(deaths, 4);
    for (auto* e : row) EXPECT_FALSE(e->IsAlive());
}

TEST_F(Kinds, WreckPartsFlyFreezeAtTenSecondsAndGoAtTwenty) {
    auto* truck = MakeEnemy<game::ArmoredVehicleEnemy>(Config());
    Wreck w = AddWreck(truck, {{0, 0, 0}, {2, 0, 0}});
    // A child of the same container without a rigidbody. The clean-up removes the flying bodies,
    // and this object shows that it leaves the rest of the container alone.
    GameObject* loose = GameObject::Create("No body", w.parts[0]->transform()->parent());
    Step();
    Kill(truck);
    EXPECT_FALSE(w.intact->activeSelf());
    EXPECT_TRUE(w.wreck->activeSelf());
    EXPECT_FALSE(w.parts[0]->isKinematic());
    // A part at the centre has no outward direction to be thrown in, so upward is the fallback.
    EXPECT_GT(w.parts[0]->velocity().y, 0.0f);  // a part at the centre flies up
    Seconds(9.9f);
    EXPECT_FALSE(w.parts[1]->isKinematic());
    Seconds(0.2f);
    EXPECT_TRUE(w.parts[1]->isKinematic());
    // Taken at 10.1 s, while the parts still exist; the last wait ends at 20.1 s, after they have
    // been destroyed.
    Ref<GameObject> part(w.parts[1]->gameObject()), rest(loose), wreck(w.wreck);
    Seconds(10.0f);
    EXPECT_FALSE(part);
    EXPECT_TRUE(rest);
    EXPECT_TRUE(wreck);
}

TEST_F(Kinds, ABoatWreckSinksOnRealTimeAndGoesOnGameTime) {
    auto* boat = MakeEnemy<game::BoatEnemy>(Config());
    Wreck w = AddWreck(boat, {});
    Step();
    // Half speed pulls the two clocks apart: 9.1 real seconds are just 4.55 s of game time, yet
    // the sinking must already be complete.
    Time::SetTimeScale(0.5f);
    Kill(boat);
    EXPECT_FALSE(w.wreck->transform()->Find("Parts")->gameObject()->activeSelf());
    Ref<GameObject> wreck(w.wreck);
    Seconds(9.1f);  // real seconds
    EXPECT_NEAR(w.wreck->transform()->localPosition().y, -5.0f, 1e-4f);
    Seconds(10.0f);  // 9.55 s of game time in all
    EXPECT_TRUE(wreck);
    // One more real second brings game time from 9.55 to 10.05 s, past the 10 s after which the
    // wreck goes.
    Seconds(1.0f);
    EXPECT_FALSE(wreck);
}

TEST_F(Kinds, AFarTankKeepsDrivingAndPitchesItsBarrelButNotItsTurret) {
    auto config = Config(30.0f);
    // The barrel hangs below the turret's aim transform, so the test can tell the pitch of the one
    // from the turning of the other.
    auto* tank = MakeEnemy<game::TankEnemy>(config);
    GameObject* barrel = GameObject::Create("Barrel", tank->AimTransform());
    Set(*tank, "_barrelTransform", barrel->transform());
    Step();
    // About 85 away with a range of 30. A common enemy would do nothing here, but the tank still
    // has to raise its barrel.
    LoadHelicopter({60, 60, 0});  // far, up and to the right
    Seconds(2.0f);
    EXPECT_TRUE(tank->Movement()->IsMoving());
    EXPECT_TRUE(NearlyEqual(tank->AimTransform()->forward(), Vec3::forward));
    // The helicopter is straight right of the turret: no forward part, so the pitch is the limit.
    EXPECT_NEAR(Angle(barrel->transform()->forward(), Vec3::forward), 25.0f, 0.1f);
    // Angle has no sign, so a barrel pointing 25 degrees down would pass the check above; this one
    // settles the direction.
    EXPECT_GT(barrel->transform()->forward().y, 0.0f);
    EXPECT_EQ(CountingShot::launches, 0);
}

TEST_F(Kinds, ATankInRangeFiresWhileItsRouteStaysAllowed) {
    auto* tank = MakeEnemy<game::TankEnemy>(Config());
    Step();
    LoadHelicopter({0, 5, 20});
    Seconds(1.1f);
    EXPECT_EQ(CountingShot::launches, 1);
    EXPECT_TRUE(tank->Movement()->IsMoving());
    // The tank answers false although it has just fired at a target in range. A common enemy's
    // route waits in that situation, while the tank's keeps running.
    EXPECT_FALSE(tank->HasTargetInDistance());
}

class SniperTower : public Kinds {
protected:
    // A shot every 3 s with a window of 1 s means the line should show from about 2 s until the
    // shot at 3 s. The line is wired before the first step, so the tower starts with it.
    game::SniperTowerEnemy* Tower(float showAim = 1.0f) {
        auto config = Config();
        config->FireRate = 3.0f;
        auto* tower = MakeEnemy<game::SniperTowerEnemy>(config);
        line = GameObject::Create("Line", tower->transform())->AddComponent<LineRenderer>();
        Set(*tower, "_aimLineRenderer", line);
        Set(*tower, "_fireCooldownToShowAim", showAim);
        return tower;
    }
    LineRenderer* line = nullptr;
};

TEST_F(SniperTower, ShowsItsAimLineDuringTheLastSecondBeforeEachShot) {
    auto* tower = Tower();
    Step();
    EXPECT_FALSE(tower->IsAimLineShown());
    EXPECT_EQ(line->positionCount(), 2);
    Transform* heli = LoadHelicopter({0, 0, 20});
    Seconds(1.9f);
    EXPECT_FALSE(tower->IsAimLineShown());
    Seconds(0.2f);
    EXPECT_TRUE(tower->IsAimLineShown());
    // Point 1 is the far end of the line and has to lie on the helicopter.
    EXPECT_TRUE(NearlyEqual(line->GetPosition(1), heli->position()));
    // 3.1 s in all: the shot has gone and a fresh cooldown has begun, which is outside the window
    // again.
    Seconds(1.0f);
    EXPECT_EQ(CountingShot::launches, 1);
    EXPECT_FALSE(tower->IsAimLineShown());
}

// Differs from the common enemy, whose cooldown runs on while it turns. Here about 2 s are left
// when the helicopter jumps behind the tower, and a step without a clear shot must not use up any
// of them.
TEST_F(SniperTower, OutOfTheConeItKeepsItsRemainingCooldown) {
    auto* tower = Tower();
    Step();
    Transform* heli = LoadHelicopter({0, 0, 20});
    Seconds(1.0f);
    const float left = tower->FireCooldown();
    heli->SetPosition({0, 0, -20});  // behind: it turns and cannot fire meanwhile
    Step();
    EXPECT_FALSE(tower->CanFire());
    EXPECT_FLOAT_EQ(tower->FireCooldown(), left);
}

TEST_F(SniperTower, WithoutASetAimWindowTheLineWaitsForTheCooldownToRunOut) {
    auto* tower = MakeEnemy<game::SniperTowerEnemy>(Config());
    auto* l = GameObject::Create("Line", tower->transform())->AddComponent<LineRenderer>();
    // The aim window is deliberately not set, so the component's own default applies. Half a
    // second into the cooldown the line must still be hidden.
    Set(*tower, "_aimLineRenderer", l);
    Step();
    LoadHelicopter({0, 0, 20});
    Seconds(0.5f);
    EXPECT_FALSE(tower->IsAimLineShown());
    tower->DisableCombat();
    EXPECT_FALSE(tower->IsAimLineShown());
}

class Soldiers : public Kinds {
protected:
    game::Soldier* MakeSoldier(bool withRoute) {
        auto* s = MakeEnemy<game::Soldier>(Config(30.0f), {0, 0, 0}, "Soldier");
        player = s->gameObject()->AddComponent<MeshAnimationPlayer>();
        std::vector<MeshAnimationClip> clips;
        // The order matters: the tests compare the player's clip index with the SoldierAnimator
        // constants, so each name has to stand at the position its constant gives.
        for (const char* name : {"Idle", "CrouchAim", "CrouchDeath", "Run", "Aim", "Death"}) clips.push_back({name, 1.0f, true});
        player->SetClips(clips);
        animator = s->gameObject()->AddComponent<game::SoldierAnimator>();
        Set(*animator, "_soldier", s);
        Set(*animator, "_shaderAnimator", player);
        Set(*s, "_animator", animator);
        // The route has to be in place before the first step, because the soldier settles on its
        // stance when it starts.
        if (withRoute) {
            GameObject* route = GameObject::Create("Route");
            route->AddComponent<SplineContainer>()->SetKnots({{0, 0, 0}, {0, 0, 100}});
            Set(*s->Movement(), "_route", route->AddComponent<game::EnemySplineRoute>());
        }
        return s;
    }
    // Both point to the soldier made last; a further call to MakeSoldier replaces them.
    MeshAnimationPlayer* player = nullptr;
    game::SoldierAnimator* animator = nullptr;
};

TEST_F(Soldiers, ASoldierWithARouteNeverCrouchesAndRunsUntilInRange) {
    // The stance can differ from one soldier to the next, so a single one standing would prove
    // little. Each is destroyed and stepped away before the next is made.
    for (int i = 0; i < 8; ++i) {
        auto* s = MakeSoldier(true);
        Step(2);
        EXPECT_FALSE(animator->IsCrouching());
        Object::Destroy(s->gameObject());
        Step();
    }
    auto* s = MakeSoldier(true);
    Step(2);
    LoadHelicopter({40, 0, 0});  // out of its range of 30
    Step();
    EXPECT_TRUE(animator->IsRunning());
    EXPECT_EQ(player->currentClipIndex(), game::SoldierAnimator::RunClip);
    (void)s;
}

TEST_F(Soldiers, AimingAndStoppingFollowTheClipTable) {
    MakeSoldier(false);
    Step(2);
    // Without a route the soldier may start in either stance, so a run checks the one branch that
    // applies.
    if (animator->IsCrouching()) {
        animator->OnAim();
        EXPECT_EQ(player->currentClipIndex(), game::SoldierAnimator::CrouchAimClip);
        animator->OnStopAim();
        // A crouching soldier goes back to the idle clip when it stops aiming, unlike a standing
        // one.
        EXPECT_EQ(player->currentClipIndex(), game::SoldierAnimator::IdleClip);
        animator->OnAim();
        animator->OnDeath();
        EXPECT_EQ(player->currentClipIndex(), game::SoldierAnimator::CrouchDeathClip);
    } else {
        EXPECT_EQ(player->currentClipIndex(), game::SoldierAnimator::IdleClip);
        animator->OnAim();
        EXPECT_EQ(player->currentClipIndex(), game::SoldierAnimator::StandAimClip);
        animator->OnStopAim();  // never ran: the aim clip again
        EXPECT_EQ(player->currentClipIndex(), game::SoldierAnimator::StandAimClip);
        animator->OnRun();
        EXPECT_EQ(player->currentClipIndex(), game::SoldierAnimator::RunClip);
        // Aiming does not clear the running state, so stopping returns to the run clip this time
        // instead of repeating the aim clip.
        animator->OnAim();
        animator->OnStopAim();  // still counted as running
        EXPECT_EQ(player->currentClipIndex(), game::SoldierAnimator::RunClip);
        animator->OnDeath();
        EXPECT_EQ(player->currentClipIndex(), game::SoldierAnimator::StandDeathClip);
    }
}

TEST_F(Soldiers, ADeadSoldierLeavesTheRegistryAtOnceAndItsObjectTwoSecondsLater) {
    auto* s = MakeSoldier(false);
    Step(2);
    LoadHelicopter({0, 0, 20});
    // Long enough for the soldier to be aiming, so death has to interrupt an action in progress.
    Seconds(1.1f);
    EXPECT_TRUE(animator->IsAiming());
    Ref<GameObject> body(s->gameObject());
    Kill(s);
    // Read without a step in between: registry and collider must change within the killing call,
    // while the body stays for the death animation.
    EXPECT_EQ(EnemyRegistry::EnemyCount(), 0);
    EXPECT_FALSE(s->GetComponent<BoxCollider>()->enabled());
    Seconds(1.9f);
    EXPECT_TRUE(body);
    Seconds(0.2f);
    EXPECT_FALSE(body);
}

TEST_F(Kinds, SoldierDeathDrawsStayWithinTheirBands) {
    auto config = MakeAsset<game::SoldierDeathConfig>();
    config->RandomRotationSpeed = {10, 20, 30};
    for (int i = 0; i < 200; ++i) {
        // The band is 0.6 s plus or minus a tenth. Each call draws anew, so the two checks test
        // separate values; the small margin absorbs float rounding.
        EXPECT_GE(config->GetRandomFlightTime(), 0.54f - 1e-5f);
        EXPECT_LE(config->GetRandomFlightTime(), 0.66f + 1e-5f);
        const Vector3 r = config->GetRandomRotationSpeed();
        // A base of 30 may vary by a fifth, giving 24 to 36. The absolute value is used because
        // the spin may go either way.
        EXPECT_GE(std::abs(r.z), 24.0f - 1e-4f);
        EXPECT_LE(std::abs(r.z), 36.0f + 1e-4f);
    }
}

}  // namespace
