// Rays and sphere casts that end or start exactly on a surface: the case that lets a fast mover,
// stepping with one ray per frame, slip through a wall when it is lost.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTest.h"

using namespace engine;

namespace {

constexpr float kTol = 1e-3f;
constexpr auto Ignore = QueryTriggerInteraction::Ignore;

// A wall box with its near face at z 4.5, a ball whose near point is at z 9.5, a pillar
// capsule whose side is at x 4.5, the ground with its top at y 0, and a far wall 3000 u out
// (its near face at z 4.5 too) where floats are coarser.
class SurfaceTouch : public heli::test::PhysicsTest {
protected:
    SurfaceTouch() {
        Ground();
        Box("Wall", {0, 1, 5});
        Sphere("Ball", {0, 1, 10}, 0.5f);
        Capsule("Pillar", {5, 1, 0}, 0.5f, 2.0f);
        Box("FarWall", {3000, 1, 5});
        Box("Turned", {-10, 1, 5})->transform()->SetRotation(Euler(0, 30, 0));
    }

    static std::string NameOf(const Collider* c) { return c ? c->gameObject()->name() : "none"; }
};

TEST_F(SurfaceTouch, RaysOnASurfaceHitItWhenTheyHeadIn) {
    const float inf = Physics::Infinity;
    const Vector3 turnedNormal = Euler(0, 30, 0) * Vector3(0, 0, -1);
    const Vector3 onTurned = Vector3(-10, 1, 5) + turnedNormal * 0.5f;
    struct Case {
        const char* what;
        Vector3 origin, direction;
        float maxDistance;
        const char* expect;
        float distance;
        Vector3 normal;
    };
    const Case cases[] = {
        {"ends exactly on a box face", {0, 1, 0}, {0, 0, 1}, 4.5f, "Wall", 4.5f, {0, 0, -1}},
        {"ends exactly on a sphere", {0, 1, 8.5f}, {0, 0, 1}, 1.0f, "Ball", 1.0f, {0, 0, -1}},
        {"ends exactly on a far box face", {3000, 1, 0}, {0, 0, 1}, 4.5f, "FarWall", 4.5f, {0, 0, -1}},
        {"starts on a box face heading in", {0, 1, 4.5f}, {0, 0, 1}, inf, "Wall", 0.0f, {0, 0, -1}},
        {"starts a hair under a box face heading in", {0, 1, 4.50002f}, {0, 0, 1}, inf, "Wall", 0.0f, {0, 0, -1}},
        {"starts on a box face slanting in", {0, 1, 4.5f}, {1, 0, 1}, inf, "Wall", 0.0f, {0, 0, -1}},
        {"starts on a far box face heading in", {3000, 1, 4.5f}, {0, 0, 1}, inf, "FarWall", 0.0f, {0, 0, -1}},
        {"starts on a turned box face heading in", onTurned, -turnedNormal, inf, "Turned", 0.0f, turnedNormal},
        {"starts on a sphere heading in", {0, 1, 9.5f}, {0, 0, 1}, inf, "Ball", 0.0f, {0, 0, -1}},
        {"starts on a capsule side heading in", {4.5f, 1, 0}, {1, 0, 0}, inf, "Pillar", 0.0f, {-1, 0, 0}},
        {"starts on a capsule cap heading in", {5, 2.0f, 0}, {0, -1, 0}, inf, "Pillar", 0.0f, {0, 1, 0}},
        {"starts on the ground heading down", {0, 0, 0}, {0, -1, 0}, inf, "Ground", 0.0f, {0, 1, 0}},
        {"starts on a box face heading out", {0, 1, 4.5f}, {0, 0, -1}, inf, "none", 0, {}},
        {"starts on a box face sliding along it", {0, 1, 4.5f}, {1, 0, 0}, inf, "none", 0, {}},
        {"starts on a sphere heading out", {0, 1, 9.5f}, {0, 0, -1}, inf, "Wall", 4.0f, {0, 0, 1}},
        {"starts deeper than a hair heading in", {0, 1, 4.51f}, {0, 0, 1}, inf, "Ball", 4.99f, {0, 0, -1}},
        {"starts on the ground heading up", {0, 0, 0}, {0, 1, 0}, inf, "none", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        const bool found = Physics::Raycast(c.origin, c.direction, hit, c.maxDistance, LayerMask::DefaultRaycastLayers, Ignore);
        EXPECT_EQ(found ? NameOf(hit.collider) : "none", c.expect);
        if (!found) continue;
        EXPECT_NEAR(hit.distance, c.distance, kTol);
        EXPECT_NEAR(Distance(hit.normal, c.normal), 0.0f, kTol);
    }
}

// A mover that steps with one ray a frame, as a projectile does, never passes through a wall,
// whatever its step: here every step length that lands a step exactly on the face (n steps of
// 4.5 / n), near the origin and 3000 u out.
TEST_F(SurfaceTouch, SteppedRaysNeverPassThroughAWall) {
    for (float x : {0.0f, 3000.0f}) {
        for (int steps = 1; steps <= 200; ++steps) {
            SCOPED_TRACE("x " + std::to_string(x) + ", " + std::to_string(steps) + " steps to the face");
            const float step = 4.5f / static_cast<float>(steps);
            Vector3 from(x, 1, 0);
            std::string struck = "none";
            for (int i = 0; i < steps + 3 && struck == "none"; ++i) {
                const Vector3 to = from + Vector3(0, 0, 1) * step;
                RaycastHit hit;
                if (Physics::Raycast(from, to - from, hit, Magnitude(to - from), LayerMask::DefaultRaycastLayers, Ignore))
                    struck = NameOf(hit.collider);
                from = to;
            }
            EXPECT_EQ(struck, x == 0.0f ? "Wall" : "FarWall");
        }
    }
}

TEST_F(SurfaceTouch, SphereCastsTouchingAtTheStartHitWhenTheyHeadIn) {
    struct Case {
        const char* what;
        Vector3 origin;
        float radius;
        Vector3 direction;
        const char* expect;
        float distance;
    };
    const Case cases[] = {
        {"touching a box face, heading in", {0, 1, 4.25f}, 0.25f, {0, 0, 1}, "Wall", 0.0f},
        {"touching a box edge, heading in", {0.5f + 0.25f / std::sqrt(2.0f), 1, 4.5f - 0.25f / std::sqrt(2.0f)}, 0.25f,
         {-1, 0, 1}, "Wall", 0.0f},
        {"touching a sphere, heading in", {0, 1, 9.25f}, 0.25f, {0, 0, 1}, "Ball", 0.0f},
        {"touching a capsule, heading in", {4.25f, 1, 0}, 0.25f, {1, 0, 0}, "Pillar", 0.0f},
        {"touching a box face, heading out", {0, 1, 4.25f}, 0.25f, {0, 0, -1}, "none", 0.0f},
        {"overlapping a box, heading in", {0, 1, 4.4f}, 0.25f, {0, 0, 1}, "Ball", 4.85f},
        {"a sweep that ends touching", {0, 1, 2.0f}, 0.25f, {0, 0, 1}, "Wall", 2.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        const float maxDistance = c.distance > 0 ? c.distance : Physics::Infinity;
        const bool found =
            Physics::SphereCast(c.origin, c.radius, c.direction, hit, maxDistance, LayerMask::DefaultRaycastLayers, Ignore);
        EXPECT_EQ(found ? NameOf(hit.collider) : "none", c.expect);
        if (found) {
            EXPECT_NEAR(hit.distance, c.distance, kTol);
        }
    }
}

}  // namespace
