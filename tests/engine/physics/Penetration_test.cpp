/*
 * Feeds pairs of boxes, capsules and spheres at given poses to Physics::ComputePenetration and
 * compares the overlap flag, push direction and depth with values worked out by hand. The fixture
 * supplies the shapes, and one collider can stand on both sides of a pair because the poses come
 * from the arguments. A table covers the geometry; two smaller tests cover what is still read from
 * the collider itself (centre and scale) and a collider that is switched off.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTest.h"

using namespace engine;

namespace {

constexpr float kTol = 2e-3f;

class Penetration : public heli::test::PhysicsTest {
protected:
    // The colliders' own poses do not matter: ComputePenetration places them.
    BoxCollider* unitBox = Box("UnitBox", {100, 0, 0});
    BoxCollider* slab = Box("Slab", {100, 10, 0}, {4, 1, 4});
    // The height includes both round caps, so with radius 0.5 the straight part is 1 long. The
    // last argument picks the long axis: 1 is y, 0 is x.
    CapsuleCollider* upright = Capsule("Upright", {100, 20, 0}, 0.5f, 2.0f, 1);
    CapsuleCollider* lying = Capsule("Lying", {100, 30, 0}, 0.5f, 2.0f, 0);
    SphereCollider* ball = Sphere("Ball", {100, 40, 0}, 0.5f);
};

TEST_F(Penetration, DirectionMovesAOutOfBAndDistanceIsTheDepth) {
    const Quaternion none = QuaternionIdentity;
    struct Case {
        const char* what;
        Collider* a;
        Vector3 posA;
        Quaternion rotA;
        Collider* b;
        Vector3 posB;
        Quaternion rotB;
        bool overlap;
        Vector3 direction;
        float distance;
    };
    // The depth is the shortest way out, not the width of the shared region. For the sphere deep
    // in a box, the centre at x = 0.2 is 0.3 from the face at 0.5, and the radius adds 0.5, giving
    // 0.8. The two spheres are 0.5 apart with radii summing to 1, so the depth is 0.5 along (0.3,
    // 0.4) / 0.5.
    const Case cases[] = {
        {"boxes side by side, overlapping 0.2 on x", unitBox, {0.8f, 0, 0}, none, unitBox, {0, 0, 0}, none, true, {1, 0, 0}, 0.2f},
        {"boxes, the shallow axis wins", unitBox, {0, 0.7f, 0.1f}, none, unitBox, {0, 0, 0}, none, true, {0, 1, 0}, 0.3f},
        {"boxes, A on the negative side", unitBox, {0, 0, -0.9f}, none, unitBox, {0, 0, 0}, none, true, {0, 0, -1}, 0.1f},
        // B turned 45 degrees about y reaches x = 0.7071; A's left face is at x = 0.6.
        {"box against a turned box's edge", unitBox, {1.1f, 0, 0}, none, unitBox, {0, 0, 0}, Euler(0, 45, 0), true,
         {1, 0, 0}, std::sqrt(0.5f) - 0.6f},
        {"boxes apart", unitBox, {1.2f, 0, 0}, none, unitBox, {0, 0, 0}, none, false, {}, 0},
        // Capsule total height 2: its lowest point is 1 below its centre; the slab's top is 0.5.
        {"upright capsule pushed into a slab's top", upright, {0, 1.3f, 0}, none, slab, {0, 0, 0}, none, true, {0, 1, 0}, 0.2f},
        {"lying capsule pushed into a slab's top", lying, {0.5f, 0.8f, 0.5f}, none, slab, {0, 0, 0}, none, true, {0, 1, 0}, 0.2f},
        {"capsule pushed into a slab's side", upright, {2.3f, 0, 0}, none, slab, {0, 0, 0}, none, true, {1, 0, 0}, 0.2f},
        {"slab pushed into a capsule: the other way", slab, {0, 0, 0}, none, upright, {0, 1.3f, 0}, none, true, {0, -1, 0}, 0.2f},
        {"capsule turned lying by its rotation", upright, {0, 0.8f, 0}, Euler(0, 0, 90), slab, {0, 0, 0}, none, true, {0, 1, 0}, 0.2f},
        {"capsule above the slab", upright, {0, 1.6f, 0}, none, slab, {0, 0, 0}, none, false, {}, 0},
        {"sphere into a box face", ball, {0, 0, 0.9f}, none, unitBox, {0, 0, 0}, none, true, {0, 0, 1}, 0.1f},
        {"sphere deep in a box", ball, {0.2f, 0, 0}, none, unitBox, {0, 0, 0}, none, true, {1, 0, 0}, 0.8f},
        {"two spheres", ball, {0.3f, 0.4f, 0}, none, ball, {0, 0, 0}, none, true, {0.6f, 0.8f, 0}, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both outputs start at 9 so that the cases without overlap prove the call writes zeros
        // instead of leaving its arguments alone.
        Vector3 dir(9.0f);
        float dist = 9.0f;
        const bool overlap = Physics::ComputePenetration(*c.a, c.posA, c.rotA, *c.b, c.posB, c.rotB, dir, dist);
        EXPECT_EQ(overlap, c.overlap);
        EXPECT_NEAR(Distance(dir, c.direction), 0.0f, kTol) << dir.x << " " << dir.y << " " << dir.z;
        EXPECT_NEAR(dist, c.distance, kTol);
    }
}

// The pose arguments stand in for position and rotation only; the centre offset is still
// multiplied by the transform's scale.
TEST_F(Penetration, ShapesTakeTheirCollidersCentreAndScale) {
    unitBox->transform()->SetLocalScale({2, 2, 2});  // a 2 m box
    unitBox->SetCenter({0, 0.25f, 0});               // 0.5 m up in world units
    Vector3 dir;
    float dist = 0;
    // At y = 0.6 the box spans 0.1..2.1: the slab's top (0.5) is 0.4 into it.
    ASSERT_TRUE(Physics::ComputePenetration(*unitBox, {0, 0.6f, 0}, QuaternionIdentity, *slab, {0, 0, 0},
                                            QuaternionIdentity, dir, dist));
    EXPECT_NEAR(Distance(dir, Vector3(0, 1, 0)), 0.0f, kTol);
    EXPECT_NEAR(dist, 0.4f, kTol);
    // The colliders' own transforms are not moved.
    EXPECT_EQ(unitBox->transform()->position(), Vector3(100, 0, 0));
}

TEST_F(Penetration, WorksForDisabledColliders) {
    unitBox->SetEnabled(false);
    Vector3 dir;
    float dist = 0;
    // Two poses 0.8 apart of a box 1 wide leave 0.2 of overlap, although the box is out of the
    // simulation.
    EXPECT_TRUE(Physics::ComputePenetration(*unitBox, {0.8f, 0, 0}, QuaternionIdentity, *unitBox, {0, 0, 0},
                                            QuaternionIdentity, dir, dist));
    EXPECT_NEAR(dist, 0.2f, kTol);
}

}  // namespace
