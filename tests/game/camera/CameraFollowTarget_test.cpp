// The followed point: the jump at load, the look-ahead frame by frame, aim framing and the
// wall clamp.
#include <gtest/gtest.h>

#include <ostream>

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector.h"
#include "engine/physics/BoxCollider.h"
#include "game/battle/FinishBase.h"
#include "game/combat/damage/AimTargetRef.h"
#include "game/combat/damage/PointAimTarget.h"
#include "game/combat/targeting/TargetingController.h"
#include "tests/game/camera/CameraScene.h"
#include "tests/support/MathExpect.h"

using namespace engine;
using game::AimTargetRef;
using game::TargetingController;
using heli::test::ExpectNear;

namespace {

constexpr float kTol = 1e-3f;

// An enemy-like aim target on a scene object.
class SceneTarget final : public Behaviour, public game::IAimTarget {
public:
    // The return type is qualified because inside this class the plain name Transform means this
    // method.
    engine::Transform* Transform() const override { return transform(); }
    Vector3 WorldPosition() const override { return transform()->position(); }
    // Constantly alive, so in these tests such a target ends by a clear event or by destroying its
    // object, not by dying.
    bool IsAlive() const override { return true; }
    // Sends this target down the world-target path, which uses the AimMinDistance, AimMaxDistance
    // and AimMidpoint settings and AimOffset instead of the manual ones.
    bool IsWorldObject() const override { return true; }
};

class FollowTest : public heli::test::CameraScene {};

TEST_F(FollowTest, StaysIdleUntilTheHelicopterLoadsThenJumpsToItPlusOffset) {
    follow->Offset = Vector3(1.0f, 2.0f, 3.0f);
    Build();
    Step(5);
    EXPECT_FALSE(target->IsInitialized());
    // Before the load the point stays at the origin although the helicopter already stands at (10,
    // 5, -3); afterwards it must be at (11, 7, 0).
    ExpectNear(FollowPoint(), Vector3(0.0f), kTol);

    LoadHelicopter();
    EXPECT_TRUE(target->IsInitialized());
    ExpectNear(FollowPoint(), heliStart + Vector3(1.0f, 2.0f, 3.0f), kTol);  // at once, before a frame
    Step();
    ExpectNear(FollowPoint(), heliStart + Vector3(1.0f, 2.0f, 3.0f), kTol);
}

TEST_F(FollowTest, MainCameraIsPlacedFromTheFollowPointInTheSameFrame) {
    follow->Offset = Vector3(0.0f, 0.0f, 2.0f);
    Build();
    LoadHelicopter();
    Step();
    // With no stick held the rig offset is unscaled: the follow point (10, 5, -1) puts the main
    // camera at (10, 25, -11). This needs the follow point to update before the virtual camera and
    // that before the main camera; another order would show a one-frame lag.
    ExpectNear(mainCamera->transform()->position(), FollowPoint() + rigOffset, kTol);
    // The helicopter moves; the camera sees it that frame.
    heliObject->transform()->SetPosition(HeliPosition() + Vector3(5.0f, 0.0f, 0.0f));
    Step();
    ExpectNear(FollowPoint(), HeliPosition() + Vector3(0.0f, 0.0f, 2.0f), kTol);
    ExpectNear(mainCamera->transform()->position(), FollowPoint() + rigOffset, kTol);
}

TEST_F(FollowTest, LookAheadEasesTowardTheStickFrameByFrame) {
    // The x component is the reach to the right and y the reach to the left; both are distances,
    // not a direction.
    follow->MaxLookAheadDistanceX = Vector2(4.0f, 2.0f);
    follow->MaxLookAheadDistanceZ = 5.0f;
    follow->LookAheadInertia = 2.0f;  // smoothing time 0.5 s
    Build();
    LoadHelicopter();
    HoldStick(Vector2(1.0f, 0.0f));

    // SmoothDamp updates velocity through its reference, so it has to start at zero and live
    // outside the loop. Resetting it each frame would lose the speed built up and the expected
    // path would drift from the real one.
    Vector3 expected(0.0f), velocity(0.0f);
    const Vector3 goal(4.0f, 0.0f, 0.0f);
    float last = 0.0f;
    for (int frame = 0; frame < 90; ++frame) {
        Step();
        expected = SmoothDamp(expected, goal, velocity, 0.5f, Mathf::Infinity, kDt);
        ExpectNear(target->CurrentLookAheadOffset(), expected, kTol);
        ExpectNear(FollowPoint(), HeliPosition() + expected, kTol);
        EXPECT_GE(target->CurrentLookAheadOffset().x, last) << "frame " << frame;  // no overshoot
        last = target->CurrentLookAheadOffset().x;
    }
    // After 90 frames, 1.5 s or three smoothing times, the offset is close to its goal of 4 but
    // has not arrived, which leaves room for the check after release.
    EXPECT_GT(last, 3.0f);
    EXPECT_LT(last, 4.0f);

    // Released: the look-ahead stays where it was (no auto-centring).
    ReleaseStick();
    Step(120);
    // A strict comparison: the offset has to travel on outward after the release, neither freezing
    // at its last value nor turning back to the helicopter.
    EXPECT_GT(target->CurrentLookAheadOffset().x, last);
}

struct StickCase {
    const char* name;
    Vector2 stick;
    Vector3 lookAhead;
};
void PrintTo(const StickCase& c, std::ostream* os) { *os << c.name; }

class StickLookAhead : public FollowTest, public ::testing::WithParamInterface<StickCase> {};

// The sign of the stick's x picks the side distance, and each axis scales on its own: (0.6, 0.8)
// gives 0.6 * 4 = 2.4 sideways and 0.8 * 5 = 4 forward, while full left gives -2.
TEST_P(StickLookAhead, SettlesOnTheSideAndForwardDistances) {
    follow->MaxLookAheadDistanceX = Vector2(4.0f, 2.0f);
    follow->MaxLookAheadDistanceZ = 5.0f;
    // The smoothing time is the inverse of the inertia, here 0.02 s, so 120 frames are ample for
    // the offset to settle.
    follow->LookAheadInertia = 50.0f;
    Build();
    LoadHelicopter();
    HoldStick(GetParam().stick);
    Step(120);
    ExpectNear(target->CurrentLookAheadOffset(), GetParam().lookAhead, kTol);
}

INSTANTIATE_TEST_SUITE_P(
    Camera, StickLookAhead,
    ::testing::Values(StickCase{"FullRight", {1.0f, 0.0f}, {4.0f, 0.0f, 0.0f}},
                      StickCase{"HalfRight", {0.5f, 0.0f}, {2.0f, 0.0f, 0.0f}},
                      StickCase{"FullLeftUsesTheLeftSide", {-1.0f, 0.0f}, {-2.0f, 0.0f, 0.0f}},
                      StickCase{"StraightUpUsesTheLeftSideAndForward", {0.0f, 1.0f}, {0.0f, 0.0f, 5.0f}},
                      StickCase{"Back", {0.0f, -0.5f}, {0.0f, 0.0f, -2.5f}},
                      StickCase{"DiagonalRightForward", {0.6f, 0.8f}, {2.4f, 0.0f, 4.0f}},
                      StickCase{"HeldAtCentre", {0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FollowTest, ZeroInertiaSmoothsOverOneHundredSeconds) {
    follow->MaxLookAheadDistanceX = Vector2(4.0f, 4.0f);
    // An inertia of 0 has no inverse. The expected step therefore uses a smoothing time of 100 s,
    // and the follow point must stay finite.
    follow->LookAheadInertia = 0.0f;
    Build();
    LoadHelicopter();
    HoldStick(Vector2(1.0f, 0.0f));
    Step();
    Vector3 velocity(0.0f);
    const Vector3 want = SmoothDamp(Vector3(0.0f), Vector3(4.0f, 0.0f, 0.0f), velocity, 100.0f, Mathf::Infinity, kDt);
    ExpectNear(target->CurrentLookAheadOffset(), want, 1e-5f);
    EXPECT_TRUE(std::isfinite(FollowPoint().x));
}

TEST_F(FollowTest, AutoCentringPullsBackOnlyBeyondItsDistance) {
    follow->MaxLookAheadDistanceX = Vector2(10.0f, 10.0f);
    // A high inertia brings the offset to the full 10 quickly, clearly beyond the centring
    // distance of 6, before the stick is let go.
    follow->LookAheadInertia = 50.0f;
    follow->EnableAutoCentering = true;
    follow->AutoCenteringDistance = 6.0f;
    follow->AutoCenteringSpeed = 5.0f;
    Build();
    LoadHelicopter();
    HoldStick(Vector2(1.0f, 0.0f));
    Step(120);
    ASSERT_NEAR(target->CurrentLookAheadOffset().x, 10.0f, kTol);
    ReleaseStick();
    Step(240);
    // Pulled in until it is no longer beyond the distance, then left there.
    EXPECT_LE(target->CurrentLookAheadOffset().x, 6.0f + 0.2f);
    // The lower bound tells this partial pull from a full return to the helicopter, which would
    // end near 0.
    EXPECT_GT(target->CurrentLookAheadOffset().x, 5.0f);
}

TEST_F(FollowTest, CloseToBaseRecentresAndStaysSo) {
    follow->MaxLookAheadDistanceX = Vector2(4.0f, 4.0f);
    follow->LookAheadInertia = 50.0f;
    Build();
    LoadHelicopter();
    HoldStick(Vector2(1.0f, 0.0f));
    Step(60);
    ReleaseStick();
    // Raised once. The flag must still be set 240 frames later, and the offset must return to zero
    // without this test turning EnableAutoCentering on.
    game::FinishBase::OnHelicopterIsCloseToBase.Invoke(*heliObject->transform());
    Step(240);
    EXPECT_TRUE(target->IsCloseToBase());
    ExpectNear(target->CurrentLookAheadOffset(), Vector3(0.0f), 1e-2f);
}

// ---------------------------------------------------------------------------------------------
// Aim framing. Helicopter at the origin; the look-ahead settles fast so its target shows.

class AimTest : public FollowTest {
protected:
    // With the helicopter at the origin, an aim point's coordinates are also its offset from the
    // helicopter. The cap on the lean is the length of (6, 8), which is 10, and the aim offsets
    // are added after that cap.
    AimTest() {
        heliStart = Vector3(0.0f);
        follow->LookAheadInertia = 100.0f;
        follow->MaxLookAheadDistanceAim = Vector2(6.0f, 8.0f);  // caps at 10
        follow->AimOffset = Vector3(1.0f, 2.0f, 3.0f);
        follow->ManualAimOffsetOnNegativeZ = Vector3(0.0f, 1.0f, -1.0f);
        follow->ManualAimOffsetOnPositiveZ = Vector3(0.0f, 3.0f, 1.0f);
    }
    // A bare point stands for manual aiming, so it is framed with the ManualAim distances and
    // offsets rather than those for world targets.
    void AimAtPoint(Vector3 p) {
        TargetingController::OnUpdateAimTarget.Invoke(AimTargetRef(std::make_shared<game::PointAimTarget>(p)));
    }
};

struct AimCase {
    const char* name;
    Vector3 point;
    Vector3 lookAhead;
};
void PrintTo(const AimCase& c, std::ostream* os) { *os << c.name; }

class ManualAim : public AimTest, public ::testing::WithParamInterface<AimCase> {};

TEST_P(ManualAim, LeansTowardTheAimPoint) {
    Build();
    LoadHelicopter();
    AimAtPoint(GetParam().point);
    Step(60);
    EXPECT_TRUE(target->HasAimTarget());
    // The fraction falls from 0.6 at distance 10 to 0.2 at 50 and scales the flat vector to the
    // point. At z = 30 it is 0.4, so the lean of 12 is capped to 10, and the offset's z of 1 makes
    // 11. At (0, 30, 10) the full distance of 31.62 gives about 0.3838, so z is 3.838 + 1.
    ExpectNear(target->CurrentLookAheadOffset(), GetParam().lookAhead, 1e-2f);
}

// Manual range 10..50, fractions 0.6 near, 0.2 far.
INSTANTIATE_TEST_SUITE_P(
    Camera, ManualAim,
    ::testing::Values(AimCase{"NearAhead", {0.0f, 0.0f, 10.0f}, {0.0f, 3.0f, 6.0f + 1.0f}},
                      AimCase{"MidwayAhead", {0.0f, 0.0f, 30.0f}, {0.0f, 3.0f, 11.0f}},
                      AimCase{"NearBehindUsesTheNegativeOffset", {0.0f, 0.0f, -10.0f}, {0.0f, 1.0f, -6.0f - 1.0f}},
                      AimCase{"SidewaysAtZeroZUsesThePositiveOffset", {5.0f, 0.0f, 0.0f}, {3.0f, 3.0f, 1.0f}},
                      AimCase{"BeyondRangeIsFarFractionCapped", {0.0f, 0.0f, 80.0f}, {0.0f, 3.0f, 10.0f + 1.0f}},
                      AimCase{"HeightIgnoredForTheLeanButCountsForDistance", {0.0f, 30.0f, 10.0f}, {0.0f, 3.0f, 4.8377f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AimTest, WorldTargetUsesItsOwnRangeAndOffsetThenClears) {
    follow->AimMinDistance = 10.0f;
    follow->AimMaxDistance = 50.0f;
    // Here the fraction grows with distance, the opposite of the manual case, so mixing up the two
    // sets of settings would give a different lean.
    follow->AimMidpointMin = 0.1f;
    follow->AimMidpointMax = 0.5f;
    Build();
    GameObject* enemy = GameObject::Create("Enemy");
    enemy->transform()->SetPosition(Vector3(0.0f, 0.0f, 30.0f));
    auto* aim = enemy->AddComponent<SceneTarget>();
    LoadHelicopter();
    TargetingController::OnUpdateAimTarget.Invoke(AimTargetRef::Of(aim));
    Step(60);
    // c = 0.5, fraction 0.3: 9 forward, plus the world offset.
    ExpectNear(target->CurrentLookAheadOffset(), Vector3(1.0f, 2.0f, 12.0f), 1e-2f);

    TargetingController::OnClearAimTarget.Invoke();
    Step(60);
    EXPECT_FALSE(target->HasAimTarget());
    // Without stick or centring the last framing is kept.
    ExpectNear(target->CurrentLookAheadOffset(), Vector3(1.0f, 2.0f, 12.0f), 1e-2f);
}

TEST_F(AimTest, EqualRangeBoundsGiveTheFarFraction) {
    // Equal bounds leave no range to divide by. The far fraction applies, 0.2 * 20 = 4, and the
    // offset is zeroed below so that the lean is seen alone.
    follow->ManualAimMinDistance = 20.0f;
    follow->ManualAimMaxDistance = 20.0f;
    follow->ManualAimOffsetOnPositiveZ = Vector3(0.0f);
    Build();
    LoadHelicopter();
    AimAtPoint(Vector3(0.0f, 0.0f, 20.0f));
    Step(60);
    ExpectNear(target->CurrentLookAheadOffset(), Vector3(0.0f, 0.0f, 4.0f), 1e-2f);
}

TEST_F(AimTest, ADestroyedTargetCountsAsNone) {
    Build();
    GameObject* enemy = GameObject::Create("Enemy");
    auto* aim = enemy->AddComponent<SceneTarget>();
    // The reference is taken while the target exists and delivered after its object is gone. From
    // then on it must report the loss itself; the raw pointer aim may not be used again.
    const AimTargetRef held = AimTargetRef::Of(aim);
    Object::Destroy(enemy);
    // Runs a frame so that the destruction is complete before the old reference is sent.
    Step();
    LoadHelicopter();
    TargetingController::OnUpdateAimTarget.Invoke(held);
    Step();
    EXPECT_FALSE(target->HasAimTarget());
}

// ---------------------------------------------------------------------------------------------
// Walls

TEST_F(FollowTest, WallClampKeepsThePointOutOfWalls) {
    heliStart = Vector3(0.0f);
    follow->EnableWallClamp = true;
    follow->WallCheckRadius = 0.5f;
    // Limits the check to layer 0. The wall is created below without choosing a layer.
    follow->WallMask = LayerMaskField(1 << 0);
    follow->MaxLookAheadDistanceX = Vector2(10.0f, 10.0f);
    follow->LookAheadInertia = 100.0f;
    Build();
    GameObject* wall = GameObject::Create("Wall");
    wall->transform()->SetPosition(Vector3(6.0f, 0.0f, 0.0f));
    auto* box = wall->AddComponent<BoxCollider>();
    box->SetSize(Vector3(2.0f, 10.0f, 10.0f));  // face at x = 5
    LoadHelicopter();
    HoldStick(Vector2(1.0f, 0.0f));
    Step(60);
    // The clamp leaves the smoothed look-ahead at 10 and moves just the resulting point. The
    // wall's face is at 5, so a sphere of radius 0.5 stops with its centre at 4.5.
    ASSERT_NEAR(target->CurrentLookAheadOffset().x, 10.0f, 1e-2f);
    EXPECT_NEAR(FollowPoint().x, 4.5f, 0.05f);
    EXPECT_NEAR(FollowPoint().z, 0.0f, 1e-3f);

    // Changed on the running scene: the setting is read again each frame, and as the look-ahead
    // was kept, one frame takes the point back to 10.
    follow->EnableWallClamp = false;
    Step();
    EXPECT_NEAR(FollowPoint().x, 10.0f, 1e-2f);
}

}  // namespace
