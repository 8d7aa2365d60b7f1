// Health: hits, the feedback table, healing, tutorial floors, and the crash of the wreck.
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "engine/core/AudioClipAsset.h"
#include "engine/data/AssetDatabase.h"
#include "engine/math/Vector.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/camera/CameraShakeEvents.h"
#include "game/combat/health/HelicopterDeathHandler.h"
#include "game/combat/health/HelicopterHealthImpactConfig.h"
#include "game/combat/helicopter/HelicopterSetting.h"
#include "game/combat/pickups/HealthPickup.h"
#include "game/combat/weapons/WeaponSlot.h"
#include "game/interface/tutorial/TutorialStage.h"
#include "tests/game/mission/MissionScene.h"
#include "tests/support/MathExpect.h"

using namespace engine;
using heli::test::ExpectNear;
using heli::test::MissionTest;

namespace {

// Checks what a hit, a heal, a tutorial stage or an empty tank does to the helicopter's health,
// effects and wreck. Tests apply machine-gun damage directly, or raise the static pickup, stage
// and fuel events, then read the health, the shakes collected by the fixture and the death count.
// The basic fixture spawns on first use. The crash fixture spawns above a ground slab before the
// test body starts and keeps its own pointer. Most numbers assume 100 hit points, so damage reads
// as a percentage.
game::DamageData Hit(float amount) { return game::DamageData(game::WeaponTypes::MachineGun, amount); }

// Collects the force of each camera shake, so a test can tell whether a hit produced feedback and
// how strong it was.
class HealthTest : public MissionTest {
protected:
    // MH6 at level 0: 100 hit points.
    game::HelicopterHealth* Health() {
        // Spawns on the first call and returns the same helicopter's health later. A failed spawn
        // gives null, which tests have to check before use.
        if (!_heli) _heli = Spawn("MH6_Little_Bird", record);
        return _heli ? _heli->Health() : nullptr;
    }
    // A derived fixture that overrides this has to call it, or shakes stays empty whatever the
    // hits do.
    void SetUp() override {
        game::CameraShakeEvents::OnShakeFromImpact.Add(
            Delegate<float, float>::Closure(this, [this](float force, float) { shakes.push_back(force); }));
    }
    // The event is static and outlives the fixture, while the delegate holds this. Left in place,
    // it would write into a destroyed object during a later test.
    void TearDown() override { game::CameraShakeEvents::OnShakeFromImpact.RemoveTarget(this); }

    game::HelicopterSaveData record;
    std::vector<float> shakes;

private:
    game::Helicopter* _heli = nullptr;
};

// 100 - 40 - 60 is exactly 0, and 0 counts as dead. ApplyDamage returns true only for the hit that
// kills, so a caller can credit the kill once.
TEST_F(HealthTest, AHitToExactlyZeroKillsOnceAndLaterHitsAreIgnored) {
    game::HelicopterHealth* h = Health();
    ASSERT_NE(h, nullptr);
    ASSERT_FLOAT_EQ(h->MaxHealth(), 100.0f);
    EXPECT_FALSE(h->ApplyDamage(Hit(40.0f)));
    EXPECT_TRUE(h->ApplyDamage(Hit(60.0f))) << "health reached exactly 0";
    EXPECT_FALSE(h->ApplyDamage(Hit(60.0f))) << "a dead helicopter ignores hits";
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(h->IsAlive());
    EXPECT_FLOAT_EQ(game::HelicopterHealth::CurrentNormalizedHealth, 0.0f);
}

TEST_F(HealthTest, HarmlessHitsAndHitsWhileInvulnerableChangeNothing) {
    game::HelicopterHealth* h = Health();
    ASSERT_NE(h, nullptr);
    EXPECT_FALSE(h->ApplyDamage(Hit(0.0f)));
    // Negative damage is ignored too; subtracting it would heal.
    EXPECT_FALSE(h->ApplyDamage(Hit(-5.0f)));
    h->SetInvulnerable(true);
    EXPECT_FALSE(h->ApplyDamage(Hit(500.0f)));
    EXPECT_FLOAT_EQ(h->CurrentHealth(), 100.0f);
    EXPECT_TRUE(shakes.empty());
    EXPECT_EQ(deaths, 0);
}

TEST_F(HealthTest, TimedInvulnerabilityEndsAfterItsSeconds) {
    game::HelicopterHealth* h = Health();
    ASSERT_NE(h, nullptr);
    h->EnableInvulnerability(1.0f);
    EXPECT_TRUE(h->IsInvulnerable());
    // The second call has to restart the timer. By the check after the next 45 frames, 75 have
    // passed since the first call, the same number that is enough to end the protection below.
    Step(30);
    h->EnableInvulnerability(1.0f);  // restarts the timer
    Step(45);
    EXPECT_TRUE(h->IsInvulnerable());
    Step(30);
    EXPECT_FALSE(h->IsInvulnerable());
}

// hit is in hit points. The table works with fractions of the maximum, so 7 points of 100 are
// looked up as 0.07.
struct ShakeCase {
    const char* name;
    float hit;
    float shake;
};
// Test listings print the case by its name.
[[maybe_unused]] static void PrintTo(const ShakeCase& c, std::ostream* os) { *os << c.name; }

// Takes the parameter through WithParamInterface because HealthTest is already a gtest fixture;
// TestWithParam would bring in a second Test base.
class HitFeedback : public HealthTest, public ::testing::WithParamInterface<ShakeCase> {};

// Rows are searched from the smallest limit up and a limit includes its own value: 5 points (0.05)
// take the 0.05 row, and 7 points (0.07) go on to the 0.1 row and shake with 0.7. A hit of 300
// points exceeds the last limit of 1.0 and still uses that row.
TEST_P(HitFeedback, TheFirstRowCoveringTheHitShakesTheCamera) {
    game::HelicopterHealth* h = Health();
    ASSERT_NE(h, nullptr);
    h->ApplyDamage(Hit(GetParam().hit));
    // Has to stop the test on failure, since the next line reads the first element.
    ASSERT_EQ(shakes.size(), 1u);
    EXPECT_FLOAT_EQ(shakes[0], GetParam().shake);
}

// Rows of the shipped table: 0.02 -> 0.2, 0.05 -> 0.4, 0.1 -> 0.7, 1.0 -> 1.0 (100 hit points).
INSTANTIATE_TEST_SUITE_P(Rows, HitFeedback,
                         ::testing::Values(ShakeCase{"Small", 1.0f, 0.2f}, ShakeCase{"ExactlyARowsLimit", 5.0f, 0.4f},
                                           ShakeCase{"Medium", 7.0f, 0.7f}, ShakeCase{"Large", 50.0f, 1.0f},
                                           ShakeCase{"BeyondEveryRowUsesTheLast", 300.0f, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HealthTest, WithoutFeedbackRowsTheDamageStandsAndTheGapIsLoggedOnce) {
    auto config = AssetDatabase::Load<game::HelicopterHealthImpactConfig>("configs/helicopters/HelicopterHealthImpact.json");
    ASSERT_TRUE(config);
    // Empties the loaded asset itself, which the helicopter shares, so this is done before
    // Health() spawns it.
    config->Impacts.clear();
    game::HelicopterHealth* h = Health();
    ASSERT_NE(h, nullptr);
    h->ApplyDamage(Hit(10.0f));
    h->ApplyDamage(Hit(10.0f));
    EXPECT_FLOAT_EQ(h->CurrentHealth(), 80.0f);
    EXPECT_TRUE(shakes.empty());
    // Two hits, one error: the gap is reported the first time and not for later hits.
    EXPECT_EQ(log().Count(LogLevel::Error), 1);
}

// The index moves on before the clip is taken, so three clips play b, c, a and then b again. An
// empty list gives an empty reference, so the step through the list must not divide by its size of
// zero.
TEST(HitClips, ThreeClipsPlayInTurnStartingWithTheSecond) {
    game::HelicopterHealthImpactConfig config;
    std::vector<std::string> played;
    for (const char* name : {"a", "b", "c"}) {
        auto clip = MakeAsset<AudioClipAsset>();
        clip->SetName(name);
        config.HitClips.push_back(clip);
    }
    for (int i = 0; i < 4; ++i) played.push_back(config.GetHitClip()->name());
    EXPECT_EQ(played, (std::vector<std::string>{"b", "c", "a", "b"}));
    game::HelicopterHealthImpactConfig empty;
    EXPECT_FALSE(empty.GetHitClip());
}

TEST_F(HealthTest, AHelicopterWithoutHitPointsHasFractionZero) {
    game::HelicopterSetting noUpgrades;
    game::HelicopterHealth* h = Health();
    ASSERT_NE(h, nullptr);
    // The default setting gives a maximum of 0. The fraction has to read 0 and not the result of 0
    // / 0, both on the object and in the static that others read.
    h->Load(noUpgrades, record);
    EXPECT_FLOAT_EQ(h->MaxHealth(), 0.0f);
    EXPECT_FLOAT_EQ(h->Health01(), 0.0f);
    EXPECT_FLOAT_EQ(game::HelicopterHealth::CurrentNormalizedHealth, 0.0f);
}

TEST_F(HealthTest, MedkitsHealUpToTheMaximumAndStillAnnounce) {
    game::HelicopterHealth* h = Health();
    ASSERT_NE(h, nullptr);
    int changes = 0;
    game::HelicopterHealth::OnHealthChanged.Add(Delegate<float, float>::Closure(this, [&](float, float) { ++changes; }));
    // At full health the medkit adds nothing, but the change event is still raised, so listeners
    // cannot take an event as proof of a new value.
    game::HealthPickup::OnHealthPickup.Invoke(25.0f);
    EXPECT_FLOAT_EQ(h->CurrentHealth(), 100.0f);
    EXPECT_EQ(changes, 1);
    h->ApplyDamage(Hit(50.0f));
    game::HealthPickup::OnHealthPickup.Invoke(25.0f);
    EXPECT_FLOAT_EQ(h->CurrentHealth(), 75.0f);
    game::HelicopterHealth::OnHealthChanged.RemoveTarget(this);
}

// noArmour reloads with a maximum of 0; setHealth and stageHealth go into the stage. The two
// expected values are read right after the stage starts, before any hit.
struct FloorCase {
    const char* name;
    bool noArmour;
    bool setHealth;
    float stageHealth;
    float expectedFloor;
    float expectedHealth;
};
// Test listings print the case by its name.
[[maybe_unused]] static void PrintTo(const FloorCase& c, std::ostream* os) { *os << c.name; }

class TutorialFloor : public HealthTest, public ::testing::WithParamInterface<FloorCase> {};

// A stage sets a floor of 10 hit points, lowered to the maximum if that is smaller. Health set by
// the stage is raised to the floor: 3 becomes 10, while 40 stays 40. A hit of 1000 then stops at
// 10 and raises no death.
TEST_P(TutorialFloor, AStageHoldsHealthAboveTheFloorSoNoHitKills) {
    const FloorCase& c = GetParam();
    game::HelicopterHealth* h = Health();
    ASSERT_NE(h, nullptr);
    if (c.noArmour) {
        game::HelicopterSetting noUpgrades;
        h->Load(noUpgrades, record);
    }
    game::TutorialStageConfig stage;
    stage.IsSetHealth = c.setHealth;
    stage.Health = c.stageHealth;
    game::TutorialStage::OnLaunchTutorialStage.Invoke(stage);
    EXPECT_FLOAT_EQ(h->MinHealth(), c.expectedFloor);
    EXPECT_FLOAT_EQ(h->CurrentHealth(), c.expectedHealth);
    h->ApplyDamage(Hit(1000.0f));
    // With a maximum of 0 the floor is 0 as well, so there is no health left to hold and only the
    // clamped values above are checked.
    if (!c.noArmour) {
        EXPECT_FLOAT_EQ(h->CurrentHealth(), 10.0f);
        EXPECT_EQ(deaths, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, TutorialFloor,
                         ::testing::Values(FloorCase{"KeepsHealth", false, false, 0.0f, 10.0f, 100.0f},
                                           FloorCase{"SetsHealth", false, true, 40.0f, 10.0f, 40.0f},
                                           FloorCase{"SetHealthBelowTheFloor", false, true, 3.0f, 10.0f, 10.0f},
                                           FloorCase{"FloorNeverAboveTheMaximum", true, true, 40.0f, 0.0f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// One stage's effect runs at a time, chosen again after each change in either direction. Health
// goes 100, 60 (smoke), 20 (fire), 90 (none), 10, dead. Death stops the stage effects and starts
// the one for dying in the air.
TEST_F(HealthTest, DamageEffectsFollowTheHealthStagesAndStopAtDeath) {
    game::HelicopterHealth* h = Health();
    ASSERT_NE(h, nullptr);
    Transform* root = h->transform();
    ParticleSystem* smoke = root->Find("DamageSmoke")->GetComponent<ParticleSystem>();
    ParticleSystem* fire = root->Find("DamageFire")->GetComponent<ParticleSystem>();
    ParticleSystem* air = root->Find("AirDeathFx")->GetComponent<ParticleSystem>();
    EXPECT_FALSE(smoke->isPlaying());
    h->ApplyDamage(Hit(40.0f));  // 0.6: exactly the smoke stage's threshold
    EXPECT_TRUE(smoke->isPlaying());
    EXPECT_FALSE(fire->isPlaying());
    h->ApplyDamage(Hit(40.0f));  // 0.2
    EXPECT_FALSE(smoke->isPlaying());
    EXPECT_TRUE(fire->isPlaying());
    h->AddHealth(70.0f);  // 0.9: no stage
    EXPECT_FALSE(smoke->isPlaying());
    EXPECT_FALSE(fire->isPlaying());
    h->ApplyDamage(Hit(80.0f));
    h->ApplyDamage(Hit(80.0f));
    EXPECT_FALSE(smoke->isPlaying());
    EXPECT_FALSE(fire->isPlaying());
    EXPECT_TRUE(air->isPlaying());
    // Healing a dead helicopter must not bring a stage effect back.
    h->AddHealth(50.0f);
    EXPECT_FALSE(smoke->isPlaying()) << "inactive after death";
}

// Has its own _heli, as the one in HealthTest is private and stays null here. Tests therefore go
// through _heli->Health(); calling the inherited Health() would spawn a second helicopter.
class CrashTest : public HealthTest {
protected:
    game::HelicopterDeathHandler* Handler() { return _heli ? _heli->GetComponent<game::HelicopterDeathHandler>() : nullptr; }
    // Looks under the helicopter, not the wreck: the effect stays its child after the body has
    // left, so this works before and after a crash.
    ParticleSystem* GroundFx() {
        Transform* fx = _heli ? _heli->transform()->Find("GroundDeathFx") : nullptr;
        return fx ? fx->GetComponent<ParticleSystem>() : nullptr;
    }
    // Steps until the wreck has exploded on the ground, for 600 frames at most, and returns
    // whether it did. Handler() has to be non-null, which SetUp checks.
    bool Settle() {
        for (int i = 0; i < 600 && !Handler()->IsExplodeOnGround(); ++i) Step();
        return Handler()->IsExplodeOnGround();
    }
    // The base call comes first so that shakes are recorded. A failed assertion here makes gtest
    // skip the test body, so the tests can use the three pointers without checking them again.
    void SetUp() override {
        HealthTest::SetUp();
        Ground();
        _heli = Spawn("MH6_Little_Bird", record, Vector3(0.0f, 6.0f, 0.0f));
        ASSERT_NE(_heli, nullptr);
        ASSERT_NE(Handler(), nullptr);
        ASSERT_NE(GroundFx(), nullptr);
    }
    game::Helicopter* _heli = nullptr;
};

TEST_F(CrashTest, HealthToZeroCrashesOnceAndTheWreckExplodesOnTheGround) {
    Step(5);
    // Fetched before the crash, because the body then leaves the helicopter and can no longer be
    // found as its child.
    Rigidbody* body = _heli->transform()->Find("Model")->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isKinematic());
    _heli->Health()->ApplyDamage(Hit(80.0f));
    _heli->Health()->ApplyDamage(Hit(80.0f));
    // The second hit already killed (100 - 160 is below 0); this one checks that a dead helicopter
    // does not crash again.
    _heli->Health()->ApplyDamage(Hit(80.0f));
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(Handler()->IsDead());
    EXPECT_FALSE(body->isKinematic());
    EXPECT_EQ(body->transform()->parent(), nullptr) << "the body leaves the helicopter";
    ASSERT_TRUE(Settle());
    EXPECT_LT(body->transform()->position().y, 3.0f) << "it fell";
    // Further frames on the ground give a second explosion the chance to show up in the play
    // count.
    Step(60);
    EXPECT_EQ(GroundFx()->playCount(), 1);
}

TEST_F(CrashTest, AnEmptyTankThenDeathThrowsTheWreckAndWatchesItOnce) {
    Rigidbody* body = _heli->transform()->Find("Model")->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    // The throw takes over the speed of the movement, so the helicopter has to be moving over
    // several frames for the velocity to be worth comparing.
    for (int i = 0; i < 10; ++i) {  // flying sideways, so that a throw carries speed
        _heli->transform()->SetPosition(_heli->transform()->position() + Vector3(0.1f, 0.0f, 0.0f));
        Step();
    }
    // Raises the event directly, with no draining. The wreck begins to fall, but the helicopter
    // still has health and can die later.
    game::HelicopterFuel::OnEmptyFuel.Invoke();
    EXPECT_TRUE(Handler()->IsFalling());
    EXPECT_FALSE(Handler()->IsDead()) << "an empty tank is not a death";
    // A copy taken before the death, to compare with the velocity after it.
    const Vector3 thrown = body->velocity();
    ASSERT_GT(thrown.x, 1.0f);
    EXPECT_FLOAT_EQ(Magnitude(body->angularVelocity()), 0.0f) << "an empty tank throws without spin";
    _heli->Health()->ApplyDamage(Hit(500.0f));
    EXPECT_TRUE(Handler()->IsDead());
    // Thrown once: the death neither throws it again nor gives it the death's spin.
    ExpectNear(body->velocity(), thrown, 1e-5f);
    EXPECT_FLOAT_EQ(Magnitude(body->angularVelocity()), 0.0f);
    ASSERT_TRUE(Settle());
    Step(60);
    EXPECT_EQ(GroundFx()->playCount(), 1);
}

// No frame has passed since the spawn, so there is no movement to take a speed or spin from. Both
// have to be zero and not some value left unset.
TEST_F(CrashTest, ACrashRightAfterSpawningDropsStraightDownWithoutSpin) {
    Rigidbody* body = _heli->transform()->Find("Model")->GetComponent<Rigidbody>();
    _heli->Health()->ApplyDamage(Hit(500.0f));
    EXPECT_FALSE(body->isKinematic());
    EXPECT_FLOAT_EQ(Magnitude(body->angularVelocity()), 0.0f);
    EXPECT_FLOAT_EQ(body->velocity().x, 0.0f);
    EXPECT_FLOAT_EQ(body->velocity().z, 0.0f);
}

// Spawns the model named by the parameter itself and does not use the inherited Health(), which is
// tied to one model.
class CrashWiring : public HealthTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(CrashWiring, TheWreckTakesTheWeaponSlotsAndItsShadowAlong) {
    Ground();
    game::Helicopter* heli = Spawn(GetParam(), record, Vector3(0.0f, 6.0f, 0.0f));
    ASSERT_NE(heli, nullptr);
    // Collected while the slots are still below the helicopter; after the crash they hang under
    // the body and this search would miss them.
    const std::vector<game::WeaponSlot*> slots = heli->GetComponentsInChildren<game::WeaponSlot>(true);
    ASSERT_EQ(slots.size(), 3u);
    Transform* shadow = heli->transform()->Find("ShadowBlob");
    ASSERT_NE(shadow, nullptr);
    Rigidbody* body = heli->transform()->Find("Model")->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    Step(5);
    heli->Health()->ApplyDamage(Hit(500.0f));
    for (game::WeaponSlot* slot : slots) EXPECT_EQ(slot->transform()->parent(), body->transform()) << slot->name();
    // Lets the wreck move away from its spawn point first; otherwise a shadow left behind would
    // still be close enough to pass.
    Step(30);
    EXPECT_GT(Distance(body->transform()->position(), Vector3(0.0f, 6.0f, 0.0f)), 0.1f) << "the wreck fell";
    EXPECT_LT(Distance(shadow->position(), body->transform()->position()), 1e-3f) << "the shadow stayed behind";
}

// The model names hold only letters, digits and underscores, so they can serve as test names
// unchanged.
INSTANTIATE_TEST_SUITE_P(Models, CrashWiring, ::testing::Values("MH6_Little_Bird", "UH_1B_Huey", "AH_64D_Apache"),
                         [](const auto& info) { return info.param; });

}  // namespace
