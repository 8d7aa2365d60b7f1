// The reticle frame by frame: dragging in its box, the drift back after the delay, following the
// automatic target, the snap on touch, the magnet's take and release, and its looks.
#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/data/AssetDatabase.h"
#include "engine/math/Vector.h"
#include "engine/render/Shader.h"
#include "game/battle/FinishBase.h"
#include "game/combat/aim/CursorSettingsSO.h"
#include "game/combat/weapons/Weapon.h"
#include "game/combat/weapons/WeaponSettings.h"
#include "game/interface/tutorial/TutorialStage.h"
#include "tests/game/targeting/ReticleScene.h"
#include "tests/support/MathExpect.h"

using namespace engine;
using heli::test::DummyTarget;
using heli::test::ExpectNear;

namespace {

constexpr float kTol = 1e-4f;

class ReticleTest : public heli::test::ReticleScene {};

struct DriftCase {
    const char* name;
    float flightSpeed;
    int heldFrames;  // frames of 1/8 s the offset stays put after release
};
// Test listings print the case by its name.
[[maybe_unused]] static void PrintTo(const DriftCase& c, std::ostream* os) { *os << c.name; }

class DriftTest : public heli::test::ReticleScene, public ::testing::WithParamInterface<DriftCase> {};

TEST_P(DriftTest, OffsetIsKeptForTheDelayThenDriftsAheadHalfAUnitPerFrame) {
    BuildReticle();
    LoadHelicopter();
    int cleared = 0;
    game::AimWorldTargetController::OnClearManualAim.Add(Delegate<>::Closure(this, [&] { ++cleared; }));
    Touch();
    Drag(Vector2(1.0f, 0.0f));  // 1 x 25 x 1/8
    // The stick position is absolute and the reticle moves by its change. x stays at 1, so this
    // drag adds nothing sideways and moves z by -1 x 3.125.
    Drag(Vector2(1.0f, -1.0f));
    Step();
    const Vector3 held(3.125f, 0.0f, -3.125f);
    ExpectNear(reticle->ClampedOffset(), held, kTol);
    Release();
    EXPECT_EQ(cleared, 1);
    game::HelicopterMovement::CurrentSpeed = GetParam().flightSpeed;

    for (int frame = 1; frame <= GetParam().heldFrames; ++frame) {
        Step();
        ExpectNear(reticle->ClampedOffset(), held, kTol);
    }
    const Vector3 home(0.0f, 0.0f, 20.0f);  // ahead of the helicopter
    Vector3 last = reticle->ClampedOffset();
    Step();
    EXPECT_NEAR(Distance(last, reticle->ClampedOffset()), 0.5f, kTol) << "drift starts on the next frame";
    // From `held` to `home` is about 23.3 units, or 47 frames at 0.5 each, so 100 frames are
    // enough to arrive and then show that the reticle stays there.
    for (int i = 0; i < 100; ++i) {
        last = reticle->ClampedOffset();
        Step();
        EXPECT_LE(Distance(last, reticle->ClampedOffset()), 0.5f + kTol);
    }
    ExpectNear(reticle->ClampedOffset(), home, kTol);
    ExpectNear(ReticlePosition(), HeliPosition() * Vector3(1, 0, 1) + home, kTol);
    // The closure refers to the local `cleared`, so it has to leave the static event before this
    // function returns.
    game::AimWorldTargetController::OnClearManualAim.RemoveTarget(this);
}

// At 1/8 s a frame the delay is 5 s when hovering (40 frames) and 2.5 s in flight (20). The names
// become part of the test names, so they are limited to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Speeds, DriftTest,
                         ::testing::Values(DriftCase{"Hovering", 0.0f, 40}, DriftCase{"Flying", 1.0f, 20}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReticleTest, DragIsClampedToTheBox) {
    BuildReticle();
    LoadHelicopter();
    Touch();
    // 100 x 3.125 would be 312.5, far outside a box that reaches 30 to each side, 40 ahead and 20
    // behind. The second drag changes the stick by -300 and ends in the opposite corner.
    Drag(Vector2(100.0f, 100.0f));
    Step();
    ExpectNear(reticle->ClampedOffset(), Vector3(30.0f, 0.0f, 40.0f), kTol);
    ExpectNear(ReticlePosition(), Vector3(30.0f, 0.0f, 40.0f), kTol);
    Drag(Vector2(-200.0f, -200.0f));
    Step();
    ExpectNear(reticle->ClampedOffset(), Vector3(-30.0f, 0.0f, -20.0f), kTol);
}

TEST_F(ReticleTest, DragNeedsTheStickTheHelicopterAndNoRestriction) {
    BuildReticle();
    Touch();
    // The three drags of this test each use a new stick position. A repeated position would be no
    // change and would leave x at 0 even if the condition under test were ignored.
    Drag(Vector2(1.0f, 0.0f));  // no helicopter yet
    EXPECT_FLOAT_EQ(reticle->ClampedOffset().x, 0.0f);
    LoadHelicopter();
    Release();
    Drag(Vector2(2.0f, 0.0f));  // stick not held
    EXPECT_FLOAT_EQ(reticle->ClampedOffset().x, 0.0f);
    game::TutorialStageConfig stage;
    stage.Restrictions = {game::TutorialRestrictionTypes::VisualAim};
    game::TutorialStage::OnLaunchTutorialStage.Invoke(stage);
    EXPECT_FALSE(container->activeSelf());
    Touch();
    Drag(Vector2(3.0f, 0.0f));
    EXPECT_FLOAT_EQ(reticle->ClampedOffset().x, 0.0f);
}

TEST_F(ReticleTest, WhileHeldTheReticleIsTheTargetingsHandAimedPoint) {
    BuildReticle();
    Activate();
    LoadHelicopter();
    Touch();
    Drag(Vector2(0.0f, 2.0f));  // z + 6.25
    Step();
    Step();  // the targeting sees last frame's point
    const game::AimTargetRef& current = controller->CurrentAimPoint();
    ASSERT_TRUE(current);
    EXPECT_FALSE(current->IsWorldObject());
    ExpectNear(current->WorldPosition(), ReticlePosition(), kTol);
    EXPECT_EQ(controller->CurrentAimMode(), game::AimModeTypes::Manual);
}

TEST_F(ReticleTest, FollowsTheAutomaticTargetAtMostTenUnitsPerFrame) {
    BuildReticle();
    AddEnemy("Enemy", Vector3(12.0f, 2.0f, 30.0f));
    Activate();
    LoadHelicopter();
    Vector3 last = reticle->ClampedOffset();
    for (int i = 0; i < 8; ++i) {
        Step();
        Vector3 step = reticle->ClampedOffset() - last;
        // The limit of 10 applies over the ground, so height is taken out before measuring. The
        // enemy is about 32.3 units from the helicopter that way, which 8 frames cover with room
        // to spare.
        step.y = 0.0f;
        EXPECT_LE(Magnitude(step), 10.0f + kTol);
        last = reticle->ClampedOffset();
    }
    ExpectNear(ReticlePosition(), Vector3(12.0f, 2.0f, 30.0f), kTol);
    EXPECT_FALSE(source->enemies[0]->chosenByPlayer) << "no stick, no mark";
}

TEST_F(ReticleTest, TouchSnapsOntoTheAutomaticTargetClampedIntoTheBox) {
    // At this speed the two frames below cannot carry the reticle to the enemy. Its arrival right
    // after the touch, with no further frame, must therefore come from the snap.
    aimConfig->ClampToAutoAimSpeed = 0.01f;  // barely follows on its own
    BuildReticle();
    AddEnemy("Enemy", Vector3(-25.0f, 0.0f, 20.0f));
    Activate();
    LoadHelicopter();
    Step(2);
    ASSERT_EQ(Current(), "Enemy");
    Touch();
    ExpectNear(reticle->ClampedOffset(), Vector3(-25.0f, 0.0f, 20.0f), kTol);
    ExpectNear(ReticlePosition(), Vector3(-25.0f, 0.0f, 20.0f), kTol);
}

class MagnetTest : public heli::test::ReticleScene {
protected:
    // Holds the stick with the reticle 20 units ahead of the helicopter.
    void AimAhead() {
        // Call BuildReticle and LoadHelicopter first, because a drag is ignored without the
        // helicopter. A failed ASSERT in here leaves just this helper; the calling test carries
        // on.
        Touch();
        Drag(Vector2(0.0f, 6.4f));  // z + 20
        Step();
        ASSERT_NEAR(reticle->ClampedOffset().z, 20.0f, kTol);
    }
};

TEST_F(MagnetTest, TakesAnEnemyWithinSevenAndLetsGoBeyondNine) {
    BuildReticle();
    LoadHelicopter();
    DummyTarget* enemy = AddEnemy("Enemy", Vector3(0.0f, 0.0f, 27.5f));  // 7.5 away
    AimAhead();
    // 7.5 lies between the take radius of 7 and the release radius of 9, where a free enemy stays
    // free and a held one stays held. With a single radius, an enemy hovering around it would be
    // taken and dropped again and again.
    EXPECT_FALSE(magnet->HasTarget());
    enemy->transform()->SetPosition(Vector3(0.0f, 0.0f, 26.5f));  // 6.5
    Step();
    EXPECT_TRUE(magnet->HasTarget());
    EXPECT_TRUE(enemy->chosenByPlayer);
    // Counting the height of 5 would make the distance about 10.2 and lose the target.
    enemy->transform()->SetPosition(Vector3(0.0f, 5.0f, 28.9f));  // 8.9, height ignored
    Step(3);
    EXPECT_TRUE(magnet->HasTarget());
    EXPECT_TRUE(enemy->chosenByPlayer);
    // By now the pull has brought the reticle onto the enemy, yet the distance still counts from
    // the hand-aimed point: 29.1 - 20 = 9.1 releases it. Measured from the pulled reticle it would
    // be 0.2 and the enemy would be kept.
    enemy->transform()->SetPosition(Vector3(0.0f, 0.0f, 29.1f));  // 9.1
    Step();
    EXPECT_FALSE(magnet->HasTarget());
    EXPECT_FALSE(enemy->chosenByPlayer);
}

TEST_F(MagnetTest, PullGrowsFromTheFrameAfterTheTakeAndFadesAfterTheRelease) {
    BuildReticle();
    LoadHelicopter();
    DummyTarget* enemy = AddEnemy("Enemy", Vector3(4.0f, 0.0f, 20.0f));
    AimAhead();  // taken this frame; the pull has not started
    ASSERT_TRUE(magnet->HasTarget());
    EXPECT_FLOAT_EQ(magnet->MagnetWeight(), 0.0f);
    ExpectNear(ReticlePosition(), Vector3(0.0f, 0.0f, 20.0f), kTol);
    Step();  // weight 6 x 1/8 = 0.75
    EXPECT_FLOAT_EQ(magnet->MagnetWeight(), 0.75f);
    // The shift towards the enemy follows the eased weight, not the raw 0.75. Only x shows it,
    // since reticle and enemy already share z 20.
    const float w = game::AimMagnetSystem::EaseInOut(0.75f);
    ExpectNear(ReticlePosition(), Vector3(4.0f * w, 0.0f, 20.0f), kTol);
    // 0.75 + 0.75 would be 1.5; the weight stops at 1, which puts the reticle exactly on the
    // enemy.
    Step();
    EXPECT_FLOAT_EQ(magnet->MagnetWeight(), 1.0f);
    ExpectNear(ReticlePosition(), Vector3(4.0f, 0.0f, 20.0f), kTol);

    enemy->alive = false;  // death releases and clears the mark
    Step();
    EXPECT_FALSE(magnet->HasTarget());
    EXPECT_FALSE(enemy->chosenByPlayer);
    EXPECT_FLOAT_EQ(magnet->MagnetWeight(), 1.0f) << "fading starts on the next frame";
    // One frame of 1/8 s takes the weight from 1 to 0, so the fade runs at 8 a second or faster,
    // quicker than the growth of 6.
    Step();
    EXPECT_FLOAT_EQ(magnet->MagnetWeight(), 0.0f);
}

TEST_F(MagnetTest, TakeWithoutTheStickDoesNotMark) {
    BuildReticle();
    LoadHelicopter();
    // 3 units from the untouched reticle is within the take radius. The magnet therefore works
    // without the stick, and only the mark on the enemy depends on it being held.
    DummyTarget* enemy = AddEnemy("Enemy", Vector3(3.0f, 0.0f, 0.0f));
    Step();
    EXPECT_TRUE(magnet->HasTarget());
    EXPECT_FALSE(enemy->chosenByPlayer);
}

TEST_F(MagnetTest, DestroyedEnemyIsDroppedSafely) {
    BuildReticle();
    LoadHelicopter();
    DummyTarget* enemy = AddEnemy("Enemy", Vector3(3.0f, 0.0f, 0.0f));
    AimAhead();
    Release();
    // Brought within 2 units only after the release, so the take happens with no stick held. The
    // reticle rests at z 20, which is also where the drift leads, so the drift cannot carry it out
    // of reach.
    enemy->transform()->SetPosition(Vector3(2.0f, 0.0f, 20.0f));
    Step();
    ASSERT_TRUE(magnet->HasTarget());
    // `enemy` must not be read from here on; the checks below ask the magnet and the reticle
    // instead.
    Object::Destroy(enemy->gameObject());
    Step(2);
    EXPECT_FALSE(magnet->HasTarget());
    ExpectNear(ReticlePosition(), Vector3(0.0f, 0.0f, 20.0f), 0.5f);
}

TEST_F(MagnetTest, LooksFollowTheMagnetAndTheActiveWeapon) {
    BuildReticle();
    LoadHelicopter();
    auto find = [&](const char* name) { return container->transform()->Find(name)->gameObject(); };
    Step();
    EXPECT_TRUE(find("GunFree")->activeSelf());
    EXPECT_FALSE(find("GunLocked")->activeSelf());
    EXPECT_FALSE(find("RocketFree")->activeSelf());

    AddEnemy("Enemy", Vector3(2.0f, 0.0f, 0.0f));
    Step();
    EXPECT_FALSE(find("GunFree")->activeSelf());
    EXPECT_TRUE(find("GunLocked")->activeSelf());

    game::WeaponSettings rocket;
    rocket.Type = game::WeaponTypes::Rocket;
    game::Weapon::OnActivateWeapon.Invoke(rocket);
    // The old look is hidden inside the event, before any frame runs. The rocket look is checked
    // after the next Step, because the frame update is what shows the look that fits the magnet's
    // state.
    EXPECT_FALSE(find("GunLocked")->activeSelf());
    Step();
    EXPECT_TRUE(find("RocketLocked")->activeSelf());
    EXPECT_FALSE(find("GunLocked")->activeSelf());

    game::WeaponSettings homing;  // no look of its own: the rocket look stays selected, hidden
    homing.Type = game::WeaponTypes::AutoAimRocket;
    game::Weapon::OnActivateWeapon.Invoke(homing);
    EXPECT_FALSE(find("RocketLocked")->activeSelf());
    EXPECT_EQ(reticle->ActivePointer()->Type, game::WeaponTypes::Rocket);
}

TEST_F(ReticleTest, SpreadScalesTheReticleWithinItsRange) {
    // The mission's reticle as shipped: scale 2 x spread x 0.15, kept within 0.6..2.
    const PrefabRef prefab = AssetDatabase::LoadPrefabRef("prefabs/combat/MissionReticle.json");
    ASSERT_TRUE(prefab);
    GameObject* root = Instantiate(prefab, Vector3(0.0f), QuaternionIdentity);
    ASSERT_NE(root, nullptr);
    Transform* scaled = root->transform()->Find("Container/Scaled");
    ASSERT_NE(scaled, nullptr);
    // The limits apply to the finished product: spread 4 gives 2 x 4 x 0.15 = 1.2, 100 gives 30
    // and is cut to 2, and 0.5 gives 0.15 and is raised to 0.6. The last case still gives 0.75, so
    // each scale starts from the original 2 and not from the previous result.
    const struct {
        float spread, scale;
    } cases[] = {{4.0f, 1.2f}, {100.0f, 2.0f}, {0.5f, 0.6f}, {2.5f, 0.75f}};
    for (const auto& c : cases) {
        game::Weapon::OnUpdateSpread.Invoke(c.spread);
        ExpectNear(scaled->localScale(), Vector3(c.scale), kTol);
    }
}

TEST_F(ReticleTest, ApproachToTheBaseHidesTheReticle) {
    BuildReticle();
    // No frame is stepped before the check, so the hiding has to happen within the event itself.
    game::FinishBase::OnHelicopterIsCloseToBase.Invoke(*heliObject->transform());
    EXPECT_FALSE(container->activeSelf());
}

struct CursorCase {
    const char* name;
    int type;
    float alpha;
    bool logged;
};
// Test listings print the case by its name.
[[maybe_unused]] static void PrintTo(const CursorCase& c, std::ostream* os) { *os << c.name; }

class CursorTest : public ::testing::TestWithParam<CursorCase> {};

TEST_P(CursorTest, LookupByNumberIsBoundsChecked) {
    engine::LogCapture log;
    game::CursorSettingsSO settings;
    settings.Data.resize(2);
    settings.Data[0].Alpha = 0.25f;
    settings.Data[1].Type = game::CursorIconTypes::Aim;  // the type is not searched for
    settings.Data[1].Alpha = 0.5f;
    settings.Data[1].Size = Vector2(4.0f, 5.0f);
    const auto type = static_cast<game::CursorIconTypes>(GetParam().type);
    EXPECT_FLOAT_EQ(settings.GetAlpha(type), GetParam().alpha);
    EXPECT_EQ(log.Contains("no cursor entry"), GetParam().logged);
}

// With two entries, 5 is past the end and -1 before the start, so both bounds are tried. Each
// falls back to an alpha of 1 and logs it; as the entries hold 0.25 and 0.5, the fallback cannot
// be mistaken for one of them.
INSTANTIATE_TEST_SUITE_P(Cases, CursorTest,
                         ::testing::Values(CursorCase{"First", 0, 0.25f, false},
                                           CursorCase{"ByIndexNotType", 1, 0.5f, false},
                                           CursorCase{"PastTheEnd", 5, 1.0f, true},
                                           CursorCase{"Negative", -1, 1.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
