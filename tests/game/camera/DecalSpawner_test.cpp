// The decal debug tool: a press on a collider stamps one decal a hair off the surface,
// facing along its normal, at the configured size; anything else stamps none.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/InputDevice.h"
#include "game/combat/camera/effects/DecalSpawner.h"
#include "tests/support/EngineTest.h"
#include "tests/support/MathExpect.h"

using namespace engine;
using heli::test::ExpectNear;

namespace {

// Drives the decal tool through simulated mouse input in a small scene and checks the decals it
// creates. The constructor builds a tagged camera, a box wall and a spawner whose prefab callback
// records each new decal in `decals`, the list the tests read back. Press moves the pointer, holds
// the button over one or more frames and releases it, so the spawner reacts as it would to a
// player. The pointers are raw and are not freed here.
class DecalSpawnerTest : public heli::test::EngineTest {
protected:
    DecalSpawnerTest() {
        // The camera at the origin looking along +z at a wall 4 wide whose face is at z 9.5.
        auto* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<Camera>();
        wall = GameObject::Create("Wall");
        wall->transform()->SetPosition({0.0f, 0.0f, 10.0f});
        wall->AddComponent<BoxCollider>()->SetSize({4.0f, 4.0f, 1.0f});
        spawner = GameObject::Create("Decals")->AddComponent<game::DecalSpawner>();
        spawner->decalPrefab = PrefabRef("prefabs/Decal.json", Prefab("Decal", [this] {
                                             decals.push_back(GameObject::Create("Decal"));
                                             return decals.back();
                                         }));
        Step();
    }

    // The extra frame after the release lets the next Press start from a button seen as up. With
    // frames = 5 the button is down for five steps and up for the sixth.
    void Press(const Vector2& at, int frames = 1) {
        InputDevice::MouseMove(at);
        InputDevice::MouseDown(0);
        Step(frames);
        InputDevice::MouseUp(0);
        Step();
    }
    static Vector2 Centre() { return {1920.0f / 2.0f, 1080.0f / 2.0f}; }

    Camera* camera = nullptr;
    GameObject* wall = nullptr;
    game::DecalSpawner* spawner = nullptr;
    std::vector<GameObject*> decals;
};

TEST_F(DecalSpawnerTest, APressOnAColliderStampsADecalOnItsSurface) {
    spawner->decalSize = 0.8f;
    Press(Centre());
    ASSERT_EQ(decals.size(), 1u);
    const Transform* t = decals[0]->transform();
    ExpectNear(t->position(), Vector3(0.0f, 0.0f, 9.5f - game::DecalSpawner::SurfaceLift), 1e-4f);
    ExpectNear(t->forward(), Vector3(0.0f, 0.0f, -1.0f), 1e-4f);  // along the face's normal
    ExpectNear(t->localScale(), Vector3(0.8f), 1e-6f);

    // A turned wall: the decal turns with the face it sits on.
    wall->transform()->SetRotation(Euler(0.0f, 30.0f, 0.0f));
    Step();
    Press(Centre());
    ASSERT_EQ(decals.size(), 2u);
    // The unturned face looks along -z, so the same 30 degree turn gives a normal of about (-0.5,
    // 0, -0.87).
    const Vector3 normal = Euler(0.0f, 30.0f, 0.0f) * Vector3(0.0f, 0.0f, -1.0f);
    ExpectNear(decals[1]->transform()->forward(), normal, 1e-4f);
    // Taking the lift off again leaves the point on the face. The ray down the z axis meets the
    // turned face near z 9.42, and -0.58 along z times -0.87 gives the half depth of 0.5.
    const Vector3 onFace = decals[1]->transform()->position() - normal * game::DecalSpawner::SurfaceLift;
    EXPECT_NEAR(glm::dot(onFace - Vector3(0.0f, 0.0f, 10.0f), normal), 0.5f, 1e-3f);  // on the face, half the depth out
}

TEST_F(DecalSpawnerTest, NothingIsStampedWithoutAPressOnACollider) {
    struct Case {
        const char* what;
        std::function<void()> act;
        size_t decals;
    };
    // The first press is 20 pixels from the left edge at mid height, past the side of the wall.
    const Case cases[] = {
        {"a press on empty sky", [this] { Press({20.0f, 540.0f}); }, 0},
        {"the pointer only moving",
         [this] {
             InputDevice::MouseMove(Centre());
             Step(3);
         },
         0},
        {"a held button is one press", [this] { Press(Centre(), 5); }, 1},
        {"no main camera",
         [this] {
             camera->gameObject()->SetTag("Untagged");
             Press(Centre());
         },
         0},
        {"no template",
         [this] {
             spawner->decalPrefab.Reset();
             Press(Centre());
         },
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one fixture, so decals from the case before must not be counted.
        decals.clear();
        c.act();
        EXPECT_EQ(decals.size(), c.decals);
    }
    // Checked once after the loop, so none of the cases may have logged an error.
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
}

}  // namespace
