// The helicopter root: load order, weapon pickups, fuel at mission start, the landing glide and
// the rotors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/math/Vector.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "game/battle/FinishBase.h"
#include "game/battle/MissionController.h"
#include "game/combat/fuel/HelicopterFuel.h"
#include "game/combat/health/HelicopterHealth.h"
#include "game/combat/helicopter/HelicopterSetting.h"
#include "game/combat/pickups/WeaponPickup.h"
#include "game/combat/sound/HelicopterSound.h"
#include "game/combat/targeting/TargetingController.h"
#include "game/combat/weapons/WeaponsHolder.h"
#include "game/interface/tutorial/TutorialEvents.h"
#include "tests/game/helicopter/HelicopterScene.h"

using namespace engine;
using heli::test::HelicopterTest;

namespace {

// Two events write into one list, which pins their order: full health is announced first, then the
// load while movement is still off, and activity comes on before Load returns.
TEST_F(HelicopterTest, LoadingFillsHealthBeforeAnnouncingAndThenSwitchesActivityOn) {
    std::vector<std::string> order;
    // Current and maximum are both recorded, so "220/220" shows the upgrade raised the maximum and
    // health was filled up to it.
    game::HelicopterHealth::OnHealthInitialized.Add(Delegate<float, float>::Closure(this, [&](float current, float max) {
        order.push_back("health " + std::to_string(static_cast<int>(current)) + "/" + std::to_string(static_cast<int>(max)));
    }));
    game::Helicopter::OnLoadHelicopter.Add(Delegate<game::Helicopter&>::Closure(this, [&](game::Helicopter& h) {
        order.push_back(std::string("loaded, moving ") + (h.Movement()->IsActive() ? "on" : "off"));
    }));
    game::HelicopterSaveData record;
    record.Upgrades.Upgrades[game::HelicopterUpgradeTypes::General] = 10;
    game::Helicopter* h = Spawn("MH6_Little_Bird", record);
    // The fixture cleans up OnLoadHelicopter but not this event. It is removed before the
    // assertion below, which could return early and leave a closure referring to `order`.
    game::HelicopterHealth::OnHealthInitialized.RemoveTarget(this);
    ASSERT_NE(h, nullptr);
    // MH6 armour: 100 at level 0 to 220 at level 10.
    EXPECT_EQ(order, (std::vector<std::string>{"health 220/220", "loaded, moving off"}));
    EXPECT_EQ(h->Data(), &record);
    EXPECT_TRUE(h->Movement()->IsActive());
    EXPECT_TRUE(h->TargetingController()->IsActive());
    EXPECT_NE(h->EnemyTargetPoint(), nullptr);
    EXPECT_FALSE(h->Fuel()->IsActive()) << "fuel waits for the mission";

    h->DisableActivity();
    EXPECT_FALSE(h->Movement()->IsActive());
    EXPECT_FALSE(h->TargetingController()->IsActive());
}

TEST_F(HelicopterTest, TheMissionStartFillsTheTank) {
    game::HelicopterSaveData record;
    game::Helicopter* h = Spawn("AH_64D_Apache", record);
    // Fuel is inactive after Load, as the test above checks; this event turns it on. Default
    // mission data and empty conditions are enough.
    game::MissionController::OnInitializeMission.Invoke(game::MissionData(), game::MissionController::Conditions());
    EXPECT_TRUE(h->Fuel()->IsActive());
}

// Rocket_2 is the telling row: the pickup names a second model, and the slot still ends on model
// 0.
TEST_F(HelicopterTest, AWinchedUpWeaponOwnsAndSelectsModelZeroOfItsSlot) {
    struct Row {
        const char* weapon;
        game::WeaponTypes type;
    };
    const Row rows[] = {{"configs/weapons/MachineGun_1.json", game::WeaponTypes::MachineGun},
                        {"configs/weapons/Rocket_2.json", game::WeaponTypes::Rocket},
                        {"configs/weapons/AutoAimRocket_1.json", game::WeaponTypes::AutoAimRocket}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.weapon);
        game::HelicopterSaveData record;
        // Model 2 is owned and selected beforehand, so a selection of 0 afterwards must come from
        // the pickup, and model 2 must still be owned.
        record.GetWeaponData(row.type).Models[2].IsOpen = true;
        record.GetWeaponData(row.type).Select(2);
        game::Helicopter* h = Spawn("UH_1B_Huey", record);
        const auto weapon = AssetDatabase::Load<game::WeaponSettings>(row.weapon);
        ASSERT_TRUE(weapon);
        game::WeaponPickup::OnWeaponPickup.Invoke(*weapon);
        game::WeaponSlotSaveData& slot = record.GetWeaponData(row.type);
        EXPECT_EQ(slot.SelectedModelId, 0) << "model 0, whatever model was picked up";
        EXPECT_TRUE(slot.IsOpen(0));
        EXPECT_TRUE(slot.IsOpen(2));
        // The pickup event is static and `record` ends with this pass of the loop. Destroying the
        // helicopter at once keeps it from answering the next row's pickup with a dead record.
        Object::DestroyImmediate(h->gameObject());
    }
}

TEST_F(HelicopterTest, TheLandingGlidesOntoTheGroundPointAndEndsAfterTheGroundDuration) {
    game::HelicopterSaveData record;
    game::Helicopter* h = Spawn("MH6_Little_Bird", record);
    // Starts the fuel, so that finding it inactive during the landing means the landing stopped
    // it.
    game::MissionController::OnInitializeMission.Invoke(game::MissionData(), game::MissionController::Conditions());
    // Half a second of flight first, so the landing takes over a helicopter that is under way
    // rather than one at its spawn point.
    Fly({1, 0}, 30);
    GameObject* base = GameObject::Create("Base");
    base->transform()->SetPosition(Vector3(20.0f, 0.0f, 10.0f));
    // A turned base lets the last check tell a helicopter that took on the base's rotation from
    // one that kept its own.
    base->transform()->SetRotation(Euler(0.0f, 45.0f, 0.0f));

    std::vector<std::pair<std::string, double>> events;
    game::TutorialEvents::Landing.Add(Delegate<>::Closure(this, [&] { events.push_back({"tutorial", Time::timeAsDouble()}); }));
    game::Helicopter::OnFinishLanding.Add(Delegate<>::Closure(this, [&] { events.push_back({"finish", Time::timeAsDouble()}); }));
    const double start = Time::timeAsDouble();
    // No frame passes between this call and the checks below, so systems are switched off and the
    // helicopter is parented to the base within the event itself.
    game::FinishBase::OnHelicopterIsCloseToBase.Invoke(*base->transform());
    EXPECT_FALSE(h->Movement()->IsActive());
    EXPECT_FALSE(h->TargetingController()->IsActive());
    EXPECT_FALSE(h->Fuel()->IsActive());
    EXPECT_EQ(h->transform()->parent(), base->transform());
    auto* weapons = h->GetComponentInChildren<game::WeaponsHolder>();
    ASSERT_NE(weapons, nullptr);
    EXPECT_TRUE(weapons->IsLanding());
    EXPECT_FLOAT_EQ(h->GetComponent<game::HelicopterSound>()->LandingDuration(), 1.5f);

    const Vector3 gliding = h->transform()->position();
    Fly({1, 0}, 60);  // the stick no longer flies it (1 s of the 1.5 s glide)
    EXPECT_TRUE(events.empty());
    EXPECT_LT(Distance(h->transform()->position(), base->transform()->position()),
              Distance(gliding, base->transform()->position()));
    // Brings the total to about 1.6 s, just past the 1.5 s glide.
    rt().StepSeconds(0.6);
    // Both handlers refer to `events`, and the fixture removes neither, so they go before the
    // first assertion that can end the test.
    game::TutorialEvents::Landing.RemoveTarget(this);
    game::Helicopter::OnFinishLanding.RemoveTarget(this);

    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].first, "tutorial");
    EXPECT_EQ(events[1].first, "finish");
    EXPECT_GE(events[1].second - start, 1.5 - 1e-6);
    // The glide ends on the first frame at or after 1.5 s, so it may be up to one frame late: at
    // 60 frames a second, at most about 1.517 s. The 1e-6 allows for rounding.
    EXPECT_LE(events[1].second - start, 1.5 + rt().FrameDelta() + 1e-6);
    EXPECT_TRUE(NearlyEqual(h->transform()->position(), Vector3(20.0f, 0.0f, 10.0f)));
    EXPECT_TRUE(NearlyEqual(h->transform()->rotation(), base->transform()->rotation()));
}

// Follows one rotor through an empty tank: still running at 0.15 s, slowing at 0.75 s with its
// effect stopped, and at rest with the animator off at 1.35 s.
TEST_F(HelicopterTest, RotorsSpinDownOnAnEmptyTankAndStopAtOnceOnDeath) {
    game::HelicopterSaveData record;
    game::Helicopter* h = Spawn("MH6_Little_Bird", record);
    Step();
    // Looks the rotor up by its path in the template, so renaming Model or MainRotor there breaks
    // this test.
    auto* main = h->transform()->Find("Model/MainRotor");
    ASSERT_NE(main, nullptr);
    auto* animator = main->GetComponent<Animator>();
    auto* fx = main->GetComponent<ParticleSystem>();
    ASSERT_TRUE(fx->isPlaying());

    game::HelicopterFuel::OnEmptyFuel.Invoke();
    rt().StepSeconds(0.15);
    EXPECT_TRUE(fx->isPlaying()) << "0.2 s before the spin-down";
    rt().StepSeconds(0.6);
    EXPECT_FALSE(fx->isPlaying());
    EXPECT_GT(animator->speed(), 0.0f);
    EXPECT_LT(animator->speed(), 1.0f);
    EXPECT_TRUE(animator->enabled());
    rt().StepSeconds(0.6);
    EXPECT_FALSE(animator->enabled());
    EXPECT_EQ(animator->speed(), 0.0f);

    // A second helicopter is needed because the first one's rotors have already stopped and
    // couldn't show the effect of a death.
    game::Helicopter* other = Spawn("UH_1B_Huey", record);
    Step();
    auto* tail = other->transform()->Find("Model/TailRotor");
    game::HelicopterHealth::OnPlayerDied.Invoke();
    // Checked with no Step after the event: on death there is neither the 0.2 s wait nor a
    // spin-down.
    EXPECT_FALSE(tail->GetComponent<Animator>()->enabled());
    EXPECT_FALSE(tail->GetComponent<ParticleSystem>()->isPlaying());
}

}  // namespace
