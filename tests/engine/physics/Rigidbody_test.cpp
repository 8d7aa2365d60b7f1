/*
 * Steps rigidbodies through the fixed-step simulation and compares their motion with results
 * worked out by hand: forces, torques, inertia, constraints, drag, gravity, sleep and the
 * hand-over between transforms and bodies. Most tests create a collider, add a body to its object,
 * act on it and read the state both before and after a step, because some changes show at once and
 * others only once the step has run. Expected numbers rest on a fixed step of 0.02 s. Tests that
 * reuse one spot in a loop destroy their objects immediately, so that one case cannot collide with
 * the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTest.h"

using namespace engine;

namespace {

constexpr float kTol = 1e-4f;

class Bodies : public heli::test::PhysicsTest {
protected:
    static float dt() { return Time::fixedDeltaTime(); }

    // A free body without gravity or drag.
    static Rigidbody* Floating(Collider* c, float mass) {
        // Linear drag is left at its default, and the tests that expect an unchanged velocity
        // after a step rely on that being zero.
        auto* rb = c->gameObject()->AddComponent<Rigidbody>();
        rb->SetMass(mass);
        rb->SetUseGravity(false);
        rb->SetAngularDrag(0);
        return rb;
    }
    static void ExpectNear(const Vector3& actual, const Vector3& expected, float tol = kTol) {
        EXPECT_NEAR(Distance(actual, expected), 0.0f, tol)
            << "actual (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
    }
};

TEST_F(Bodies, DroppedShapesSettleOnTheGround) {
    struct Case {
        const char* what;
        std::function<Collider*()> make;
        float restHeight;
    };
    // Each shape is made by a function so that it is created after the ground. The rest height is
    // the distance from the centre to the underside: half the height for a box, the radius for the
    // sphere and the lying capsule.
    const Case cases[] = {
        {"box", [] { return Box("Box", {0, 3, 0}); }, 0.5f},
        {"sphere", [] { return Sphere("Ball", {3, 2, 0}, 0.5f); }, 0.5f},
        {"lying capsule", [] { return Capsule("Log", {-3, 2, 0}, 0.5f, 3.0f, 0); }, 0.5f},
        {"wide box", [] { return Box("Crate", {0, 4, 4}, {2, 0.5f, 2}); }, 0.25f},
    };
    Ground();
    std::vector<Rigidbody*> bodies;
    // Bodies are stored in the order of the table, as the checks below pair bodies[i] with
    // cases[i].
    for (const Case& c : cases) bodies.push_back(c.make()->gameObject()->AddComponent<Rigidbody>());
    Seconds(6.0);
    for (size_t i = 0; i < bodies.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        Rigidbody* rb = bodies[i];
        EXPECT_NEAR(rb->transform()->position().y, cases[i].restHeight, 0.02f);
        EXPECT_TRUE(rb->IsSleeping() || Magnitude(rb->velocity()) < 0.02f);
        EXPECT_LT(Magnitude(rb->velocity()), 0.05f);
        EXPECT_EQ(rb->transform()->position(), rb->position());
    }
}

TEST_F(Bodies, ForcesChangeVelocityByMode) {
    struct Case {
        ForceMode mode;
        Vector3 force;
        Vector3 velocityAtOnce;      // read right after the call
        Vector3 velocityAfterStep;
    };
    // mass 2 kg, fixed step 0.02 s
    const Case cases[] = {
        {ForceMode::Impulse, {4, 0, -2}, {2, 0, -1}, {2, 0, -1}},
        {ForceMode::VelocityChange, {4, 0, -2}, {4, 0, -2}, {4, 0, -2}},
        {ForceMode::Force, {10, 0, 0}, {0, 0, 0}, {0.1f, 0, 0}},
        {ForceMode::Acceleration, {10, 0, 0}, {0, 0, 0}, {0.2f, 0, 0}},
    };
    // Impulse divides by the mass, 4 / 2 = 2, and VelocityChange does not; both show at once.
    // Force and Acceleration wait for the step: 10 / 2 x 0.02 = 0.1 with the mass, 10 x 0.02 = 0.2
    // without it.
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.mode));
        auto* rb = Floating(Box("Body", {0, 10, 0}), 2.0f);
        rb->AddForce(c.force, c.mode);
        ExpectNear(rb->velocity(), c.velocityAtOnce);
        FixedStep();
        ExpectNear(rb->velocity(), c.velocityAfterStep);
        // The step moves the body with its new velocity, not the old one, so even the first step
        // of a force shifts it.
        ExpectNear(rb->transform()->position(), Vector3(0, 10, 0) + c.velocityAfterStep * dt());
        FixedStep();  // continuous forces last one step only
        ExpectNear(rb->velocity(), c.velocityAfterStep);
        // Destroyed at once because the next case puts its box in the same place.
        Object::DestroyImmediate(rb->gameObject());
    }
}

TEST_F(Bodies, TorquesChangeAngularVelocityThroughTheInertia) {
    // A 1 m box of 6 kg has inertia 1 about each axis; a 0.5 m sphere of 1 kg has 0.1.
    struct Case {
        const char* what;
        ForceMode mode;
        Vector3 torque;
        Vector3 angularAfterStep;
    };
    // With an inertia of 1, the impulse of 2 gives 2 rad/s and a torque of 1 held for one step
    // gives 0.02. VelocityChange and Acceleration leave the inertia out.
    const Case cases[] = {
        {"impulse", ForceMode::Impulse, {0, 2, 0}, {0, 2, 0}},
        {"velocity change", ForceMode::VelocityChange, {0, 3, 1}, {0, 3, 1}},
        {"force", ForceMode::Force, {0, 1, 0}, {0, 0.02f, 0}},
        {"acceleration", ForceMode::Acceleration, {5, 0, 0}, {0.1f, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* rb = Floating(Box("Box", {0, 10, 0}), 6.0f);
        rb->AddTorque(c.torque, c.mode);
        FixedStep();
        ExpectNear(rb->angularVelocity(), c.angularAfterStep, 1e-3f);
        Object::DestroyImmediate(rb->gameObject());
    }
    auto* ball = Floating(Sphere("Ball", {0, 10, 0}, 0.5f), 1.0f);
    ball->AddTorque({1, 0, 0}, ForceMode::Impulse);
    // An impulse of 1 over an inertia of 0.1 gives 10 rad/s, readable without a step.
    ExpectNear(ball->angularVelocity(), {10, 0, 0}, 1e-3f);
    ball->SetMass(2.0f);  // the inertia follows the mass
    ball->AddTorque({2, 0, 0}, ForceMode::Impulse);
    // Doubling the mass makes the inertia 0.2, so an impulse of 2 adds another 10 to the 10
    // already there.
    ExpectNear(ball->angularVelocity(), {20, 0, 0}, 1e-3f);
}

TEST_F(Bodies, CompoundInertiaAddsItsPartsAboutTheBodysOrigin) {
    auto* body = Object("Dumbbell", {0, 10, 0});
    // The cubes sit 1 m to either side on x. Being equal in size, they share the 2 kg evenly.
    for (float x : {-1.0f, 1.0f}) Object("Weight", {x, 10, 0}, body->transform())->AddComponent<BoxCollider>();
    auto* rb = body->AddComponent<Rigidbody>();
    rb->SetMass(2.0f);
    rb->SetUseGravity(false);
    rb->SetAngularDrag(0);
    // Each 1 kg cube: 1/6 about its own centre, plus 1 kg x 1 m² about the y and z axes.
    rb->AddTorque({1.0f / 3.0f, 7.0f / 3.0f, 7.0f / 3.0f}, ForceMode::Impulse);
    // The torque equals the inertia on each axis, 2 x 1/6 = 1/3 about x and 2 x (1/6 + 1) = 7/3
    // about y and z, so the result is 1 rad/s throughout.
    ExpectNear(rb->angularVelocity(), {1, 1, 1}, 1e-3f);
}

TEST_F(Bodies, SwitchingKinematicOffTakesAnImpulseInTheSameFrame) {
    Ground();
    auto* box = Box("Box", {0, 2, 0});
    auto* rb = box->gameObject()->AddComponent<Rigidbody>();
    rb->SetMass(2.0f);
    rb->SetIsKinematic(true);
    FixedStep(10);
    EXPECT_EQ(rb->transform()->position(), Vector3(0, 2, 0));  // kinematic: no gravity
    rb->AddForce({0, 10, 0}, ForceMode::Impulse);
    ExpectNear(rb->velocity(), Vector3(0.0f));  // ignored while kinematic

    rb->SetIsKinematic(false);
    rb->AddForce({0, 10, 0}, ForceMode::Impulse);
    ExpectNear(rb->velocity(), {0, 5, 0});
    FixedStep();
    // The impulse gives 10 / 2 = 5 at once. The step then takes off 9.81 x 0.02 = 0.1962 before
    // moving the box, so it rises by 4.8038 x 0.02, or about 0.096.
    const float vy = 5.0f - 9.81f * dt();
    ExpectNear(rb->velocity(), {0, vy, 0}, 1e-3f);
    ExpectNear(rb->transform()->position(), {0, 2 + vy * dt(), 0}, 1e-4f);
}

TEST_F(Bodies, KinematicBodiesMoveToTheirTargetDuringTheStep) {
    auto* box = Box("Lift", {0, 0, 0});
    auto* rb = box->gameObject()->AddComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    // This only sets a target; the transform gets there during the next fixed step.
    rb->MovePosition({1, 0, 0});
    rb->MoveRotation(Euler(0, 90, 0));
    EXPECT_EQ(rb->transform()->position(), Vector3(0.0f));  // not before the step
    FixedStep();
    ExpectNear(rb->transform()->position(), {1, 0, 0});
    EXPECT_TRUE(NearlyEqual(rb->transform()->rotation(), Euler(0, 90, 0)));
    ExpectNear(rb->velocity(), {1.0f / dt(), 0, 0}, 1e-2f);  // the move's speed, for what it pushes
    FixedStep();
    ExpectNear(rb->transform()->position(), {1, 0, 0});
    // With no new target the body has stopped, and the speed of the earlier move must not linger.
    ExpectNear(rb->velocity(), Vector3(0.0f), 1e-3f);
    // Queries see where the step left it.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({1, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.rigidbody, rb);
}

TEST_F(Bodies, ConstraintsFreezeAxes) {
    auto* rb = Floating(Box("Box", {0, 10, 0}), 2.0f);
    rb->SetConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotationY);
    // Over 2 kg this would give (1, 1, 0); the frozen x axis drops its part and leaves (0, 1, 0).
    // The spin about y goes the same way.
    rb->AddForce({2, 2, 0}, ForceMode::Impulse);
    rb->AddTorque({0, 5, 1}, ForceMode::VelocityChange);
    ExpectNear(rb->velocity(), {0, 1, 0});
    ExpectNear(rb->angularVelocity(), {0, 0, 1});
    FixedStep();
    EXPECT_NEAR(rb->transform()->position().x, 0.0f, kTol);
    // Freezing also removes motion the body already has, without waiting for a step.
    rb->SetConstraints(RigidbodyConstraints::FreezeAll);
    ExpectNear(rb->velocity(), Vector3(0.0f));
    ExpectNear(rb->angularVelocity(), Vector3(0.0f));
}

TEST_F(Bodies, DragGravityAndUseGravity) {
    auto* dragged = Floating(Box("Dragged", {0, 10, 0}), 1.0f);
    dragged->SetDrag(1.0f);
    dragged->SetVelocity({10, 0, 0});
    auto* falling = Box("Falling", {5, 10, 50})->gameObject()->AddComponent<Rigidbody>();
    FixedStep();
    // Drag divides the velocity by 1 + drag x step: 10 / 1.02 is about 9.804.
    ExpectNear(dragged->velocity(), {10.0f / (1.0f + dt()), 0, 0}, 1e-3f);
    ExpectNear(falling->velocity(), {0, -9.81f * dt(), 0}, 1e-4f);

    EXPECT_EQ(Physics::gravity(), Vector3(0, -9.81f, 0));
    Physics::SetGravity({0, -2, 0});
    falling->SetVelocity(Vector3(0.0f));
    // Fifty steps make one second, so a gravity of 2 brings the body from rest to a speed of 2.
    FixedStep(50);
    ExpectNear(falling->velocity(), {0, -2, 0}, 1e-3f);
    EXPECT_NEAR(dragged->velocity().y, 0.0f, kTol);
    falling->SetUseGravity(false);
    falling->SetVelocity(Vector3(0.0f));
    FixedStep(5);
    ExpectNear(falling->velocity(), Vector3(0.0f));
}

TEST_F(Bodies, NoStepsAtTimeScaleZeroAndStepsFollowScaledTime) {
    auto* rb = Box("Box", {0, 10, 0})->gameObject()->AddComponent<Rigidbody>();
    Step();
    // Counted after a first frame, so the checks below compare differences and do not depend on
    // what that frame ran.
    const uint64_t steps = world().StepCount();
    const Vector3 at = rb->transform()->position();
    Time::SetTimeScale(0.0f);
    rt().StepSeconds(2.0);
    EXPECT_EQ(world().StepCount(), steps);
    EXPECT_EQ(rb->transform()->position(), at);
    Time::SetTimeScale(1.0f);
    rt().StepFrames(60);  // one second of 60 Hz frames: 50 steps of 0.02 s
    EXPECT_EQ(world().StepCount(), steps + 50);
    // A second of free fall covers nearly 5 m; 3 is a loose bound that merely shows the steps
    // moved the box.
    EXPECT_LT(rb->transform()->position().y, at.y - 3.0f);
}

TEST_F(Bodies, MovingTheTransformByCodeTeleportsAndKeepsTheVelocity) {
    auto* rb = Floating(Box("Box", {0, 10, 0}), 1.0f);
    rb->SetVelocity({0, 0, 5});
    FixedStep();
    rb->transform()->SetPosition({20, 10, 0});
    // The transform is already at x = 20 while the body still reports where the last step left it.
    EXPECT_EQ(rb->position(), Vector3(0, 10, 5 * dt()));  // the body moves at the next sync
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({20, 20, 0}, {0, -1, 0}, hit));  // a query syncs
    ExpectNear(rb->position(), {20, 10, 0});
    FixedStep();
    // The body goes on from the new place, so z is one step's travel, 5 x 0.02 = 0.1, and the 0.1
    // covered before the teleport is gone.
    ExpectNear(rb->transform()->position(), {20, 10, 5 * dt()});
    ExpectNear(rb->velocity(), {0, 0, 5});
}

TEST_F(Bodies, ChildCollidersBelongToTheNearestAncestorsBody) {
    Ground();
    auto* body = Object("Body", {0, 5, 0});
    auto* hull = Object("Hull", {0, 4, 0}, body->transform());
    auto* hullBox = hull->AddComponent<BoxCollider>();
    auto* skid = Object("Skid", {2, 4, 0}, hull->transform());  // grandchild, same body
    auto* skidBox = skid->AddComponent<BoxCollider>();
    auto* rb = body->AddComponent<Rigidbody>();
    auto* pod = Object("Pod", {-3, 5, 0}, body->transform());  // has its own body
    auto* podBall = pod->AddComponent<SphereCollider>();
    // From here on Pod's collider answers to this body instead of the one further up.
    auto* podRb = pod->AddComponent<Rigidbody>();

    EXPECT_EQ(hullBox->attachedRigidbody(), rb);
    EXPECT_EQ(skidBox->attachedRigidbody(), rb);
    EXPECT_EQ(podBall->attachedRigidbody(), podRb);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({2, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, skidBox);
    EXPECT_EQ(hit.rigidbody, rb);
    EXPECT_EQ(hit.transform, body->transform());  // the body's transform, as for any body hit

    Seconds(4.0);
    // The parts land together: their bottoms (1.5 below the body) rest on the ground.
    EXPECT_NEAR(body->transform()->position().y, 1.5f, 0.02f);
    EXPECT_NEAR(hull->transform()->position().y, 0.5f, 0.02f);
    EXPECT_NEAR(skid->transform()->position().x, 2.0f, 0.02f);
    // Pod falls with its own body: it drops 4.5 m while Body drops 3.5, so it does not keep its
    // offset to the parent.
    EXPECT_NEAR(pod->transform()->position().y, 0.5f, 0.02f);

    // Without its body, the hull is a static collider again.
    rb->SetEnabled(false);
    // The collider lets go of the body as soon as it is disabled, with no step in between.
    EXPECT_EQ(hullBox->attachedRigidbody(), nullptr);
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, hullBox);
    EXPECT_EQ(hit.rigidbody, nullptr);
    // Compared exactly after a second of steps: with its body disabled, nothing may move the
    // object at all.
    const Vector3 parked = body->transform()->position();
    Seconds(1.0);
    EXPECT_EQ(body->transform()->position(), parked);
}

TEST_F(Bodies, SleepAndWakeUp) {
    Ground();
    auto* rb = Box("Box", {0, 0.5f, 0})->gameObject()->AddComponent<Rigidbody>();
    Seconds(4.0);
    EXPECT_TRUE(rb->IsSleeping());
    rb->WakeUp();
    EXPECT_FALSE(rb->IsSleeping());
    rb->Sleep();
    EXPECT_TRUE(rb->IsSleeping());
    // Adding a velocity wakes the body by itself; without that, the step below would leave the box
    // at 0.5.
    rb->AddForce({0, 5, 0}, ForceMode::VelocityChange);
    EXPECT_FALSE(rb->IsSleeping());
    FixedStep();
    EXPECT_GT(rb->transform()->position().y, 0.5f);
}

TEST_F(Bodies, BodiesWakeWhenTheStaticColliderUnderThemMovesOrGoes) {
    struct Case {
        const char* what;
        std::function<void(BoxCollider&)> change;
    };
    const Case cases[] = {
        {"disabled", [](BoxCollider& c) { c.SetEnabled(false); }},
        {"deactivated", [](BoxCollider& c) { c.gameObject()->SetActive(false); }},
        {"moved away", [](BoxCollider& c) { c.transform()->SetPosition({50, 0, 0}); }},
        {"shrunk", [](BoxCollider& c) { c.SetSize({0.1f, 0.1f, 0.1f}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The shelf's top is at 5.5, exactly where the crate's underside starts, so the crate
        // comes to rest on it and can fall asleep.
        auto* shelf = Box("Shelf", {0, 5, 0}, {4, 1, 4});
        auto* rb = Box("Crate", {0, 6, 0})->gameObject()->AddComponent<Rigidbody>();
        Seconds(4.0);
        ASSERT_TRUE(rb->IsSleeping());
        c.change(*shelf);
        Seconds(0.5);
        // In half a second a free crate drops more than 1 m. On the shrunk shelf, whose top is at
        // 5.05, it comes to rest at about 5.55, still below the limit.
        EXPECT_LT(rb->transform()->position().y, 5.9f);  // awake and falling (onto the small box when shrunk)
        Object::DestroyImmediate(shelf->gameObject());
        Object::DestroyImmediate(rb->gameObject());
    }
}

TEST_F(Bodies, BodiesOnInactiveObjectsWaitAndEverythingLeavesTheWorld) {
    auto* box = Box("Box", {0, 10, 0});
    // Deactivated before the body is added, so the body starts its life outside the world.
    box->gameObject()->SetActive(false);
    auto* rb = box->gameObject()->AddComponent<Rigidbody>();
    rb->AddForce({0, 100, 0}, ForceMode::Impulse);  // not simulated: ignored
    rb->SetVelocity({1, 0, 0});
    EXPECT_EQ(world().BodyCount(), 0u);
    EXPECT_EQ(world().ColliderCount(), 0u);
    box->gameObject()->SetActive(true);
    EXPECT_EQ(world().BodyCount(), 1u);
    // The velocity set while inactive was kept, and the zero on y shows that the impulse was
    // dropped rather than saved up.
    ExpectNear(rb->velocity(), {1, 0, 0});
    Object::Destroy(box->gameObject());
    Step();
    EXPECT_EQ(world().BodyCount(), 0u);
    EXPECT_EQ(world().ColliderCount(), 0u);
    // A runtime that goes away with bodies and colliders in its world frees them (checked under ASan).
    Ground();
    Box("Left", {0, 3, 0})->gameObject()->AddComponent<Rigidbody>();
    // The test ends here with a body and colliders still in the world, which leaves their removal
    // to the runtime's teardown.
    FixedStep();
}

}  // namespace
