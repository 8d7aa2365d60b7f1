/*
 * Assembles the camera rig from start values a test can change, then drives it through the game's
 * own static events. A test adjusts the settings members, calls Build once, and after that uses
 * LoadHelicopter, the stick helpers and Step to move the scene along. Build has to come first,
 * because the object pointers are null until it runs and the helpers that read them do not check.
 * The GameController singleton is cleared at both ends, so one test's controller does not carry
 * over into the next.
 */
#pragma once
// A small mission scene built in code: the scene's GameController, a helicopter and the camera
// rig (follow point, virtual camera, CameraControl, main camera). Events of the systems the
// camera listens to are raised by hand between frames.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/JsonFile.h"
#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"
#include "game/combat/camera/CameraControl.h"
#include "game/combat/camera/CameraFollowSettings.h"
#include "game/combat/camera/CameraFollowTarget.h"
#include "game/combat/camera/CameraSettings.h"
#include "game/combat/helicopter/Helicopter.h"
#include "game/combat/input/Joystick.h"
#include "game/combat/input/PlayerInputRouter.h"
#include "game/combat/movement/HelicopterMovement.h"
#include "game/foundation/scenes/GameController.h"
#include "tests/support/EngineTest.h"
#include "tests/support/SetFields.h"

namespace heli::test {

class CameraScene : public EngineTest {
protected:
    // One simulated frame, matching the 1/60 s that Step advances, for tests that work out an
    // expected movement per frame.
    static constexpr float kDt = 1.0f / 60.0f;

    CameraScene() {
        game::GameController::ClearInstance();
        follow = engine::MakeAsset<game::CameraFollowSettings>();
        // The scene contains no walls, so clamping is off unless a test switches it on before
        // Build.
        follow->EnableWallClamp = false;
        shakeSettings = engine::MakeAsset<game::CameraSettings>();
    }
    ~CameraScene() override { game::GameController::ClearInstance(); }

    // Builds the scene; settings changed before this are what the components see.
    void Build() {
        // Declared outside the block because the list is still needed after the construction scope
        // has closed.
        std::vector<engine::GameObject*> roots;
        {
            // The objects are put together inside this scope and woken afterwards by Awaken, so
            // the positions, settings and references set below are in place when the components
            // start.
            engine::Runtime::ConstructionScope scope;
            engine::GameObject* gc = engine::GameObject::Create("GameController");
            gc->AddComponent<game::GameController>();
            heliObject = engine::GameObject::Create("Helicopter");
            heliObject->transform()->SetPosition(heliStart);
            heli = heliObject->AddComponent<game::Helicopter>();

            engine::GameObject* rig = engine::GameObject::Create("CameraRig");
            engine::GameObject* followObject = engine::GameObject::Create("CameraFollowTarget", rig->transform());
            target = followObject->AddComponent<game::CameraFollowTarget>();
            target->SetSettings(follow);
            engine::GameObject* vcamObject = engine::GameObject::Create("VirtualCamera", rig->transform());
            vcam = vcamObject->AddComponent<engine::VirtualCamera>();
            vcam->SetFollow(engine::Ref<engine::Transform>(followObject->transform()));
            vcam->SetFollowOffset(rigOffset);
            vcam->SetFieldOfView(50.0f);
            vcam->SetAmplitudeGain(baseAmplitude);
            vcam->SetFrequencyGain(baseFrequency);
            control = rig->AddComponent<game::CameraControl>();
            control->SetCamera(engine::Ref<engine::VirtualCamera>(vcam));
            control->SetSettings(shakeSettings);
            control->SetFollowSettings(follow);

            engine::GameObject* camObject = engine::GameObject::Create("Main Camera");
            camObject->SetTag(std::string(engine::Camera::MainCameraTag));
            mainCamera = camObject->AddComponent<engine::Camera>();
            // Only top-level objects are listed; the follow point and the virtual camera hang
            // under the rig.
            roots = {gc, heliObject, rig, camObject};
        }
        rt().Awaken(roots);
        Step();  // a first frame, so the next ones see a full frame delta
    }

    // Announces the helicopter first and its movement settings second. The movement member is read
    // here and not in Build, so a test may still change it between the two calls.
    void LoadHelicopter() {
        game::Helicopter::OnLoadHelicopter.Invoke(*heli);
        game::HelicopterMovement::OnLoadHelicopter.Invoke(movement);
    }
    // The touch starts before the direction arrives, and ReleaseStick mirrors this: a zero
    // direction first, then the end of the same touch id 0.
    static void HoldStick(engine::Vector2 direction) {
        game::Joystick::OnStartTouchID.Invoke(0);
        game::PlayerInputRouter::OnUpdateControlMovement.Invoke(direction);
    }
    static void ReleaseStick() {
        game::PlayerInputRouter::OnUpdateControlMovement.Invoke(engine::Vector2(0.0f));
        game::Joystick::OnStopTouchID.Invoke(0);
    }
    // The world position of the point the virtual camera follows, not of the camera itself, which
    // is set off from it by rigOffset.
    engine::Vector3 FollowPoint() const { return target->transform()->position(); }
    engine::Vector3 HeliPosition() const { return heliObject->transform()->position(); }

    // Build reads these four values once, so changing them afterwards has no effect on the scene.
    engine::Vector3 heliStart{10.0f, 5.0f, -3.0f};
    engine::Vector3 rigOffset{0.0f, 20.0f, -10.0f};
    float baseAmplitude = 0.2f;
    float baseFrequency = 1.0f;
    engine::AssetRef<game::CameraFollowSettings> follow;
    engine::AssetRef<game::CameraSettings> shakeSettings;
    game::HelicopterMovementSettings movement;

    // Plain pointers into the scene, filled by Build; the fixture does not delete them.
    engine::GameObject* heliObject = nullptr;
    game::Helicopter* heli = nullptr;
    game::CameraFollowTarget* target = nullptr;
    engine::VirtualCamera* vcam = nullptr;
    game::CameraControl* control = nullptr;
    engine::Camera* mainCamera = nullptr;
};

}  // namespace heli::test
