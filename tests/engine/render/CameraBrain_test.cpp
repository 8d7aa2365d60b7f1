/*
 * Steps an engine with one tagged main camera and one or more virtual cameras, then reads back
 * where the main camera ended up. The fixture builds the camera, Shot() builds the virtual
 * cameras, and Step() runs the frame in which CameraBrain copies the live shot's pose and field of
 * view to the camera. That copy comes after LateUpdate, so a target moved there is followed
 * without a frame of lag. CameraBrain is reached through a global accessor, so its settings and
 * its activation event are shared by whatever shots exist.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"
#include "tests/support/EngineTest.h"
#include "tests/support/MathExpect.h"

using namespace engine;

namespace {

using heli::test::ExpectNear;
constexpr float kNear = 1e-3f;  // this file's closeness for vectors

// Moves its object in LateUpdate and notes where the main camera was at that moment.
class LateMover : public Behaviour {
public:
    Vector3 step{1, 0, 0};
    std::vector<Vector3> cameraSeenInLateUpdate;

protected:
    void LateUpdate() override {
        transform()->SetPosition(transform()->position() + step);
        // Camera::main() is read during LateUpdate, so a tagged, enabled camera has to exist
        // before the first frame. The position noted is the one left by the frame before, because
        // the brain has not run yet.
        cameraSeenInLateUpdate.push_back(Camera::main()->transform()->position());
    }
};

class CameraBrainTest : public heli::test::EngineTest {
protected:
    CameraBrainTest() {
        auto* go = GameObject::Create("Main Camera");
        // The tag is what lets Camera::main() find this camera, and LateMover depends on that
        // lookup.
        go->SetTag("MainCamera");
        cam = go->AddComponent<Camera>();
    }
    VirtualCamera* Shot(const char* name, int priority, Transform* follow = nullptr, Transform* lookAt = nullptr) {
        auto* v = GameObject::Create(name)->AddComponent<VirtualCamera>();
        v->SetPriority(priority);
        v->SetFollow(follow);
        v->SetLookAt(lookAt);
        return v;
    }
    Camera* cam = nullptr;
};

TEST_F(CameraBrainTest, MainCameraIsPlacedFromTheLiveShotAfterLateUpdate) {
    auto* target = GameObject::Create("Heli");
    auto* mover = target->AddComponent<LateMover>();
    VirtualCamera* v = Shot("Chase", 10, target->transform(), target->transform());
    v->SetFollowOffset({0, 5, -10});
    v->SetFieldOfView(40.0f);

    Step();
    // The target moved in LateUpdate; the camera already follows its new position.
    ExpectNear(target->transform()->position(), {1, 0, 0}, kNear);
    // The target stands at {1, 0, 0} after its LateUpdate, and adding the offset {0, 5, -10} gives
    // {1, 5, -10}. A brain that ran before LateUpdate would give x = 0.
    ExpectNear(cam->transform()->position(), {1, 5, -10}, kNear);
    // The look direction is target minus camera: {1, 0, 0} - {1, 5, -10} = {0, -5, 10}.
    ExpectNear(cam->transform()->forward(), Normalized(Vector3(0, -5, 10)), kNear);
    EXPECT_FLOAT_EQ(cam->fieldOfView(), 40.0f);
    ExpectNear(v->transform()->position(), {1, 5, -10}, kNear);  // the rig moves the shot too

    Step();
    // An assertion rather than an expectation, since entry [1] is read next and must exist.
    ASSERT_EQ(mover->cameraSeenInLateUpdate.size(), 2u);
    // During LateUpdate the camera still stands where the previous frame put it.
    ExpectNear(mover->cameraSeenInLateUpdate[1], {1, 5, -10}, kNear);
    ExpectNear(cam->transform()->position(), {2, 5, -10}, kNear);
    EXPECT_TRUE(v->IsLive());
}

TEST_F(CameraBrainTest, OrbitAxesTurnTheWorldOffset) {
    struct Case {
        const char* what;
        float x, y;
        Vector3 position;
    };
    // The offset {0, 0, -10} is turned by the axes as angles in degrees. Pitch 30 gives y = 10 *
    // sin(30) = 5 and z = -10 * cos(30) = -8.66. Pitch 200 is held at 89, since 10 * sin(89) =
    // 9.998 and 10 * cos(89) = 0.1745.
    const Case cases[] = {
        {"no orbit", 0, 0, {0, 0, -10}},
        {"yaw 90 swings behind to the left", 90, 0, {-10, 0, 0}},
        {"yaw wraps: 450 is 90", 450, 0, {-10, 0, 0}},
        {"pitch 30 lifts the camera", 0, 30, {0, 5, -8.660254f}},
        {"pitch clamps at its limit", 0, 200, {0, 9.998477f, -0.174524f}},
    };
    auto* target = GameObject::Create("Target");
    VirtualCamera* v = Shot("Orbit", 10, target->transform(), target->transform());
    v->SetFollowOffset({0, 0, -10});
    // One shot serves each case in turn, so both axes are written every round and no angle is left
    // over from the case before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        v->xAxis().value = c.x;
        v->yAxis().value = c.y;
        Step();
        ExpectNear(cam->transform()->position(), c.position, kNear);
        // The target sits at the origin, so the direction towards it is the camera position
        // negated.
        ExpectNear(cam->transform()->forward(), Normalized(-c.position), kNear);
    }
}

TEST_F(CameraBrainTest, HighestPriorityEnabledShotIsLiveAndCutsAreInstant) {
    auto* a = GameObject::Create("A");
    auto* b = GameObject::Create("B");
    b->transform()->SetPosition({100, 0, 0});
    VirtualCamera* low = Shot("Low", 5, a->transform());
    VirtualCamera* high = Shot("High", 20, b->transform());
    // Each pair holds the newly live shot first and the one it replaced second.
    std::vector<std::pair<VirtualCamera*, VirtualCamera*>> cuts;
    CameraBrain::Get().cameraActivated.Add(
        Delegate<VirtualCamera*, VirtualCamera*>([&](VirtualCamera* n, VirtualCamera* p) { cuts.emplace_back(n, p); }));
    CameraBrain::Get().SetDefaultBlendTime(2.0f);  // kept, but cuts stay instant

    Step();
    EXPECT_EQ(CameraBrain::Get().LiveCamera(), high);
    // No offset was set on this shot, so the -10 in z is the default follow offset added to {100,
    // 0, 0}.
    ExpectNear(cam->transform()->position(), {100, 0, -10}, kNear);
    high->SetEnabled(false);
    Step();
    // A two second blend would leave the camera somewhere between x = 100 and x = 0 after a single
    // frame, so standing exactly at the low shot's place shows a cut.
    ExpectNear(cam->transform()->position(), {0, 0, -10}, kNear);  // no blend
    EXPECT_EQ(CameraBrain::Get().activeVirtualCamera().TryGet(), low);

    VirtualCamera* equal = Shot("Equal", 5, b->transform());  // ties go to the latest enabled
    Step();
    EXPECT_EQ(CameraBrain::Get().LiveCamera(), equal);
    // Three changes of the live shot are expected: none to high, high to low, low to equal. The
    // first has a null previous shot.
    ASSERT_EQ(cuts.size(), 3u);
    EXPECT_EQ(cuts[0], std::make_pair(high, static_cast<VirtualCamera*>(nullptr)));
    EXPECT_EQ(cuts[1], std::make_pair(low, high));
    EXPECT_EQ(cuts[2], std::make_pair(equal, low));
}

TEST_F(CameraBrainTest, ShotWithoutTargetsUsesItsOwnPoseAndNoiseMovesNothing) {
    VirtualCamera* v = Shot("Fixed", 10);
    v->transform()->SetPosition({3, 4, 5});
    // Half a turn about y makes the forward point along -z, which is Vec3::back below.
    v->transform()->SetEulerAngles({0, 180, 0});
    v->SetAmplitudeGain(2.0f);
    v->SetFrequencyGain(3.0f);
    // Several frames are stepped with both gains above zero, so noise applied to the pose would
    // show as a drift from {3, 4, 5}.
    Step(3);
    ExpectNear(cam->transform()->position(), {3, 4, 5}, kNear);
    ExpectNear(cam->transform()->forward(), Vec3::back, kNear);
    EXPECT_EQ(v->amplitudeGain(), 2.0f);

    // With the brain off the camera keeps its last pose, although the live shot has moved to the
    // origin.
    CameraBrain::Get().SetEnabled(false);
    v->transform()->SetPosition({0, 0, 0});
    Step();
    ExpectNear(cam->transform()->position(), {3, 4, 5}, kNear);
}

}  // namespace
