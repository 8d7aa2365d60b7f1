// The shipped camera rig prefab and its settings: they load, wire up, and follow a helicopter.
#include <gtest/gtest.h>

#include "engine/core/Prefab.h"
#include "engine/data/AssetDatabase.h"
#include "engine/render/CameraBrain.h"
#include "game/combat/camera/CameraShakeEvents.h"
#include "tests/game/camera/CameraScene.h"
#include "tests/support/MathExpect.h"

using namespace engine;
using heli::test::ExpectNear;

namespace {

class MissionCameraRigTest : public heli::test::EngineTest {
protected:
    // The asset database is static and shared by the whole test program. The constructor therefore
    // points it at the default root before the body loads anything, and the destructor clears it
    // again.
    MissionCameraRigTest() { AssetDatabase::SetRoot(AssetDatabase::DefaultRoot()); }
    ~MissionCameraRigTest() override { AssetDatabase::Clear(); }
};

TEST_F(MissionCameraRigTest, FollowsAHelicopterAndShakesOnImpact) {
    auto prefab = AssetDatabase::LoadPrefab("prefabs/camera/MissionCameraRig.json");
    // Load problems are non-fatal failures, so a run lists them all before the ASSERT below can
    // stop it on a missing prefab.
    for (const auto& p : prefab.problems) ADD_FAILURE() << p.ToString();
    ASSERT_TRUE(prefab.prefab);
    auto settings = AssetDatabase::Load<game::CameraFollowSettings>("configs/camera/CameraFollowSettings.json");
    ASSERT_TRUE(settings);

    GameObject* rig = Instantiate(prefab.prefab);
    ASSERT_NE(rig, nullptr);
    auto* control = rig->GetComponentInChildren<game::CameraControl>();
    auto* follow = rig->GetComponentInChildren<game::CameraFollowTarget>();
    auto* vcam = rig->GetComponentInChildren<VirtualCamera>();
    ASSERT_TRUE(control && follow && vcam);
    ASSERT_NE(Camera::main(), nullptr);

    GameObject* heliObject = GameObject::Create("Helicopter");
    heliObject->transform()->SetPosition(Vector3(3.0f, 8.0f, 4.0f));
    auto* heli = heliObject->AddComponent<game::Helicopter>();
    Step();
    // The test raises both load events itself, the helicopter's first and then the movement
    // settings'. The follow point must already stand at helicopter position plus Offset when they
    // return, since no frame runs before the check.
    game::Helicopter::OnLoadHelicopter.Invoke(*heli);
    game::HelicopterMovementSettings movement;
    game::HelicopterMovement::OnLoadHelicopter.Invoke(movement);
    ExpectNear(follow->transform()->position(), Vector3(3.0f, 8.0f, 4.0f) + settings->Offset, 1e-4f);

    Step();
    EXPECT_EQ(CameraBrain::Get().LiveCamera(), vcam);
    const Vector3 cam = Camera::main()->transform()->position();
    EXPECT_GT(cam.y, follow->transform()->position().y + 5.0f);  // above and behind the point
    EXPECT_LT(cam.z, follow->transform()->position().z);
    EXPECT_FLOAT_EQ(Camera::main()->fieldOfView(), vcam->fieldOfView());

    // The amplitude is compared with the gain read just before the shake, so the rig's resting
    // value may change freely. The frequency is checked as an absolute value.
    const float calm = vcam->amplitudeGain();
    game::CameraShakeEvents::ShakeFromImpact(150.0f, 1.0f);
    Step();
    EXPECT_NEAR(vcam->amplitudeGain(), calm + 4.0f, 1e-4f);
    EXPECT_FLOAT_EQ(vcam->frequencyGain(), 5.5f);
}

}  // namespace
