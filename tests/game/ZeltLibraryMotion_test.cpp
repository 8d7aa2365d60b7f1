// The moves, turns, scales and arcs of the routine library, frame by frame (frames of 1/60 s).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Screen.h"
#include "game/foundation/routines/MathParabola.h"
#include "game/foundation/routines/ZeltLibrary.h"
#include "tests/game/ZeltLibraryFixture.h"

using namespace engine;
using game::MathParabola;
using game::ZeltLibrary;

namespace {

// Adds object creation to the fixture, whose host runs the routines and whose helpers step them to
// their end.
class ZeltMotionTest : public heli::test::ZeltLibraryFixture {
protected:
    // The position is in world space. The object has no parent yet, so its local position is the
    // same until a test attaches it.
    Transform* Make(const char* name, Vector3 position = Vector3(0.0f)) {
        Transform* t = GameObject::Create(name)->transform();
        t->SetPosition(position);
        return t;
    }
};

// Compares each axis on its own, so a failure names the component that is off.
void ExpectNear(const Vector3& got, const Vector3& want, float tolerance) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The gap between two angles, the shorter way round.
float Gap(float a, float b) {
    // Angles 350 and 10 differ by 340, which the next line turns into 20; multiples of a full turn
    // drop out first.
    const float d = std::fabs(std::fmod(a - b, 360.0f));
    return std::min(d, 360.0f - d);
}

// ---- MathParabola ---------------------------------------------------------------------------

TEST(MathParabolaTest, RisesToItsHeightHalfWayAndSinksPastTheEnd) {
    // The expected values fit a line held between its ends plus an arc of 4 * height * t * (1 -
    // t), which is not held. With height 2, t = 1.5 gives 4 * 2 * 1.5 * -0.5 = -6, added to the
    // end's y of 2 to make -4.
    struct Case {
        float t;
        Vector3 want;
    } cases[] = {
        {0.0f, Vector3(0, 0, 0)},
        {0.5f, Vector3(5, 3, 0)},     // the midpoint (5, 1, 0) raised by 2
        {1.0f, Vector3(10, 2, 0)},
        {1.5f, Vector3(10, -4, 0)},   // `end` lowered by 6
        {-0.5f, Vector3(0, -6, 0)},   // the line stays at `start`
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        ExpectNear(MathParabola::Parabola(Vector3(0, 0, 0), Vector3(10, 2, 0), 2.0f, c.t), c.want, 1e-5f);
        // The flat overload must agree with the spatial one on x and y for the same input.
        const Vector2 flat = MathParabola::Parabola(Vector2(0, 0), Vector2(10, 2), 2.0f, c.t);
        EXPECT_NEAR(flat.x, c.want.x, 1e-5f);
        EXPECT_NEAR(flat.y, c.want.y, 1e-5f);
    }
}

// ---- moves ----------------------------------------------------------------------------------

struct MoveCase {
    const char* name;
    // A factory instead of a finished routine, because each routine is bound to a transform that
    // is created only when its case runs.
    std::function<Routine(Transform*)> make;
    Vector3 end;   // world position at the end, exactly
    // A move of 0.3 s takes 18 frames and one with a further 0.2 s delay takes 30; the limits of
    // 20 and 33 leave a little room for start and end frames.
    int maxFrames;
};

// Each mover hangs under a parent at (1, 1, 1), which separates local from world targets: a local
// target of (3, -2, 7.5) is (4, -1, 8.5) in the world.
TEST_F(ZeltMotionTest, MovesEndExactlyOnTheirTarget) {
    const Vector3 target(3.0f, -2.0f, 7.5f);
    const MoveCase cases[] = {
        {"DOMove", [&](Transform* t) { return ZeltLibrary::DOMove(t, target, 0.3f); }, target, 20},
        {"LinearMovementWithDelay",
         [&](Transform* t) { return ZeltLibrary::LinearMovementWithDelay(t, target, 0.3f, 0.2f); }, target, 33},
        {"Throw", [&](Transform* t) { return ZeltLibrary::Throw(t, target, 0.3f); }, target, 20},
        {"DOLocalMove (parent at 1,1,1)", [&](Transform* t) { return ZeltLibrary::DOLocalMove(t, target, 0.3f); },
         target + Vector3(1.0f), 20},
        {"LocalLinearMovement (parent at 1,1,1)",
         [&](Transform* t) { return ZeltLibrary::LocalLinearMovement(t, target, 0.3f); }, target + Vector3(1.0f), 20},
        {"SmoothMovement", [&](Transform* t) { return ZeltLibrary::SmoothMovement(t, target, 0.3f); }, target, 20},
        {"SmoothMovementDelay", [&](Transform* t) { return ZeltLibrary::SmoothMovementDelay(t, target, 0.3f, 0.2f); },
         target, 33},
        {"LocalSmoothMovement (parent at 1,1,1)",
         [&](Transform* t) { return ZeltLibrary::LocalSmoothMovement(t, target, 0.3f); }, target + Vector3(1.0f), 20},
        {"LocalSmoothMovementWithDelay (parent at 1,1,1)",
         [&](Transform* t) { return ZeltLibrary::LocalSmoothMovementWithDelay(0.2f, t, target, 0.3f); },
         target + Vector3(1.0f), 33},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        Transform* parent = Make("Parent", Vector3(1.0f));
        Transform* t = Make("Mover", Vector3(-4.0f, 0.0f, 2.0f));
        t->SetParent(parent);
        RoutineHandle h = Start(c.make(t));
        EXPECT_LE(RunToEnd(h), c.maxFrames);
        ExpectNear(t->position(), c.end, 1e-5f);
        // The case name decides which space is compared, so a case with a local target must have
        // "parent" in its name. The comparison is exact because the last write must be the target
        // itself, not a value interpolated close to it.
        if (std::string(c.name).find("parent") != std::string::npos) EXPECT_EQ(t->localPosition(), target);
        else EXPECT_EQ(t->position(), target);
    }
}

// The goal is read again during the run instead of once at the start. The linear mover also keeps
// its offset: goal (-5, 0, 3) plus (0, 1, 0) gives (-5, 1, 3).
TEST_F(ZeltMotionTest, MovesThatFollowATransformEndWhereItIsThen) {
    Transform* mover = Make("Mover");
    Transform* goal = Make("Goal", Vector3(10, 0, 0));
    const RoutineHandle linear = Start(ZeltLibrary::LinearMovementUpdated(mover, goal, Vector3(0, 1, 0), 0.5f));
    Transform* smoother = Make("Smoother");
    const RoutineHandle smooth = Start(ZeltLibrary::SmoothMovementUpdated(smoother, goal, 0.5f));
    Step(10);
    goal->SetPosition(Vector3(-5, 0, 3));  // moved during the run
    RunToEnd(linear);
    // Both routines advance in the same frames, so this one may have ended already; RunToEnd then
    // returns at once.
    RunToEnd(smooth);
    ExpectNear(mover->position(), Vector3(-5, 1, 3), 1e-5f);
    ExpectNear(smoother->position(), Vector3(-5, 0, 3), 1e-5f);
}

// Smooth step is 3t^2 - 2t^3, applied here twice. At t = 0.25 it gives 0.15625, and a second pass
// gives 0.0656; by symmetry t = 0.75 gives 0.9344.
TEST_F(ZeltMotionTest, SmoothMovementEasesByTheDoubleSmoothStep) {
    Transform* t = Make("Mover");
    RoutineHandle h = Start(ZeltLibrary::SmoothMovement(t, Vector3(100, 0, 0), 1.0f));
    // The first write is in the starting frame (t = 1/60); after n more frames t = (n + 1) / 60.
    struct Sample {
        int frames;
        float fraction;
    } samples[] = {{14, 0.0656f}, {29, 0.5f}, {44, 0.9344f}};
    int stepped = 0;
    for (const Sample& s : samples) {
        // Sample frames count from the start, so only the difference is stepped: 14, then 15, then
        // 15 again.
        Step(s.frames - stepped);
        stepped = s.frames;
        EXPECT_NEAR(t->position().x / 100.0f, s.fraction, 1e-4f) << "at t = " << (s.frames + 1) / 60.0f;
    }
    RunToEnd(h);
    EXPECT_EQ(t->position(), Vector3(100, 0, 0));
}

TEST_F(ZeltMotionTest, DOLocalMoveLostOnTheWayWarnsWithItsFirstName) {
    Transform* t = Make("Crate");
    RoutineHandle h = Start(ZeltLibrary::DOLocalMove(t, Vector3(5, 0, 0), 0.5f));
    Step(3);
    // Renamed while the routine runs, so the warning can name "Crate" only if the name was taken
    // at the start. That matters because a destroyed object can no longer be asked for it.
    t->gameObject()->SetName("Renamed");
    Object::Destroy(t->gameObject());
    Step(2);
    EXPECT_FALSE(Running(h));
    // The text is compared as written, so changing the routine's message means changing it here
    // too.
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "Ошибка корутины DOLocalMove: потеряна ссылка на Crate"));
    EXPECT_EQ(log().Count(LogLevel::Exception), 0);
}

TEST_F(ZeltMotionTest, HideDetailWithDelayTurnsThePhysicsOffAndRises) {
    GameObject* detail = GameObject::Create("Detail");
    auto* box = detail->AddComponent<BoxCollider>();
    auto* body = detail->AddComponent<Rigidbody>();
    // Keeps the body from falling during the wait, which would shift the height checked at the
    // end.
    body->SetUseGravity(false);
    detail->transform()->SetPosition(Vector3(2, 1, 0));
    RoutineHandle h = Start(ZeltLibrary::HideDetailWithDelay(detail, 3.0f, 0.25f, 0.1f));
    Step(2);
    EXPECT_TRUE(box->enabled());  // still waiting
    detail->transform()->SetPosition(Vector3(2, 4, 0));  // moved during the wait: the start follows
    RunToEnd(h);
    EXPECT_FALSE(box->enabled());
    EXPECT_TRUE(body->isKinematic());
    // The rise of 3 is added to the height after the wait, 4 + 3 = 7. A start taken when the
    // routine began would end at 1 + 3 = 4.
    EXPECT_EQ(detail->transform()->position(), Vector3(2, 7, 0));
}

TEST_F(ZeltMotionTest, MoveRelativeToTheScreenAimsFromItsMiddle) {
    // An odd height shows how the middle is found: whole-number halving of 1081 gives 540, so the
    // result is 0.5, while an exact half would give 0.
    Screen::SetResolution(1920, 1081);
    Transform* t = Make("Banner", Vector3(7, 300, 2));
    RoutineHandle h = Start(ZeltLibrary::SmoothMovementRelativeToScreenResolution(t, 0.2f, 0.0f, 0.5f));
    RunToEnd(h);
    EXPECT_EQ(t->localPosition(), Vector3(7, 0.5f, 2));  // 0.5 * 1081 - 540
    // The resolution is shared by the whole process, so it is put back for the tests that follow.
    Screen::SetResolution(Screen::DefaultWidth, Screen::DefaultHeight);
}

TEST_F(ZeltMotionTest, ScalesEndOnTheirTarget) {
    Transform* a = Make("A");
    a->SetLocalScale(Vector3(2, 1, 1));
    Transform* b = Make("B");
    // Unequal axes show which one the uniform scale starts from.
    b->SetLocalScale(Vector3(2, 5, 5));  // DOScale starts from x
    RoutineHandle ha = Start(ZeltLibrary::LocalScale(a, Vector3(1, 2, 3), 0.3f));
    std::vector<float> ys;
    RoutineHandle hb = Start(ZeltLibrary::DOScale(b, 4.0f, 0.3f));
    // The sampler also runs once before the first stepped frame, so the front entry is the value
    // right after the start.
    RunToEnd(hb, [&] { ys.push_back(b->localScale().y); });
    RunToEnd(ha);
    EXPECT_EQ(a->localScale(), Vector3(1, 2, 3));
    EXPECT_EQ(b->localScale(), Vector3(4.0f));
    // Going from 2 up to 4, y is still below 2.5 at this point; going from 5 down to 4, it never
    // could be.
    EXPECT_LT(ys.front(), 2.5f);  // uniform from 2, not from 5
}

// ---- rotations ------------------------------------------------------------------------------

struct TurnCase {
    const char* name;
    float fromY, toY;
    // Positive when the y angle grows. The final angle alone cannot tell +20 from -340, so the
    // turn is summed while it happens.
    float turn;  // the signed turn taken
};

// From 0 to 190 the shorter way is 170 back. From 90 to 270 both ways are equally long, and the
// growing direction is expected.
TEST_F(ZeltMotionTest, ShortestWayRotationsTurnTheShorterWay) {
    const TurnCase cases[] = {
        {"350 to 10", 350.0f, 10.0f, 20.0f},
        {"0 to 190", 0.0f, 190.0f, -170.0f},
        {"10 to 350", 10.0f, 350.0f, -20.0f},
        {"90 to 270", 90.0f, 270.0f, 180.0f},
    };
    for (const TurnCase& c : cases) {
        // The object has no parent, so the local and the world variant must give the same result.
        for (bool local : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (local ? " local" : " world"));
            Transform* t = Make("Turret");
            t->SetLocalEulerAngles(Vector3(0, c.fromY, 0));
            const Vector3 target(0, c.toY, 0);
            RoutineHandle h =
                Start(local ? ZeltLibrary::DOLocalRotate(t, target, 0.5f) : ZeltLibrary::DORotate(t, target, 0.5f));
            float turned = 0.0f;
            float last = c.fromY;
            RunToEnd(h, [&] {
                const float y = t->eulerAngles().y;
                // Adding 540 keeps the dividend positive for fmod. A step from 350 to 2 gives -348
                // + 540 = 192, less 180 is 12; the way back gives 888, reduced to 168, less 180 is
                // -12.
                float step = std::fmod(y - last + 540.0f, 360.0f) - 180.0f;  // into -180..180
                turned += step;
                last = y;
            });
            EXPECT_NEAR(turned, c.turn, 1e-2f);
            EXPECT_LT(Gap(t->eulerAngles().y, c.toY), 1e-2f);
        }
    }
}

// The accuracy ends a turn as soon as the angles are that close to the target, and it then stays
// where it is. At an even pace, 45 degrees over 30 frames is 1.5 a frame, so 35 is passed after
// about 23 frames, within the 20 to 26 allowed, and the angle stays near 37 instead of reaching
// 45.
TEST_F(ZeltMotionTest, RotationsWithAnAccuracyStopEarlyOrRunTheirTime) {
    struct Case {
        const char* name;
        Vector3 target;
        float accuracy;
        int minFrames, maxFrames;
        Vector3 end;  // euler angles read at the end
    } cases[] = {
        // -90 reads back as 270, so the accuracy never ends it: it runs its 30 frames.
        {"-90 with a small accuracy", Vector3(-90, 0, 0), 0.1f, 29, 31, Vector3(270, 0, 0)},
        {"45 within 10 degrees", Vector3(0, 45, 0), 10.0f, 20, 26, Vector3(0, 37, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform* t = Make("Arm");
        RoutineHandle h = Start(ZeltLibrary::rotateByTime(t, c.target, 0.5f, c.accuracy));
        const int frames = RunToEnd(h);
        EXPECT_GE(frames, c.minFrames);
        EXPECT_LE(frames, c.maxFrames);
        ExpectNear(t->eulerAngles(), c.end, 2.0f);
    }
}

// The start angle of 10 shows that spins add to what is there: 90 degrees a second for 0.5 s ends
// at 10 + 45 = 55. About z, -60 for 1.5 s is -90, which reads back as 270.
TEST_F(ZeltMotionTest, SpinsEndOnTheirStartOrOnTheAmountTurned) {
    struct Case {
        const char* name;
        std::function<Routine(Transform*)> make;
        Vector3 end;  // local euler angles at the end
    } cases[] = {
        {"RotateAroundY 90/s for 1 s", [](Transform* t) { return ZeltLibrary::RotateAroundY(t, 90.0f, 1.0f); },
         Vector3(0, 100, 0)},
        {"RotateAroundY 90/s for 0.5 s", [](Transform* t) { return ZeltLibrary::RotateAroundY(t, 90.0f, 0.5f); },
         Vector3(0, 55, 0)},
        {"RotateAroundZ -60/s for 1.5 s", [](Transform* t) { return ZeltLibrary::RotateAroundZ(t, -60.0f, 1.5f); },
         Vector3(0, 10, 270)},
        {"two full turns about y",
         [](Transform* t) { return ZeltLibrary::RotateAroundAxisForAWhile(t, 1.0f, 2.0f, Vector3(0, 1, 0)); },
         Vector3(0, 10, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Transform* t = Make("Rotor");
        t->SetLocalEulerAngles(Vector3(0, 10, 0));
        // Two full turns end where they began, so only the largest distance on the way shows that
        // anything moved.
        float farthest = 0.0f;
        RoutineHandle h = Start(c.make(t));
        RunToEnd(h, [&] { farthest = std::max(farthest, Gap(t->localEulerAngles().y, 10.0f)); });
        ExpectNear(t->localEulerAngles(), c.end, 1e-2f);
        // The z part is for RotateAroundZ, which leaves y alone: 0 + 90 passes the limit, as the
        // 45 of the shortest y spin does.
        EXPECT_GT(farthest + Gap(t->localEulerAngles().z, 0.0f), 40.0f);  // it did turn on the way
    }
}

TEST_F(ZeltMotionTest, RotateTurnsXOnceRoundAndKeepsYAndZ) {
    Transform* t = Make("Wheel");
    t->SetEulerAngles(Vector3(20, 30, 0));
    // Taken before the start, since it serves both as the axis that must not move and as the
    // reference for the sign of each step.
    const Vector3 right = t->right();
    float farthest = 0.0f;
    float turned = 0.0f;  // about the object's own x axis, frame by frame
    Vector3 lastForward = t->forward();
    RoutineHandle h = Start(ZeltLibrary::Rotate(t, 1.0f));
    RunToEnd(h, [&] {
        // Turning about x alone leaves the object's x axis where it was.
        ExpectNear(t->right(), right, 1e-4f);
        // The distance between two unit vectors is 2 when they point in opposite ways, so the
        // farthest value should come close to 2 half-way round.
        farthest = std::max(farthest, Distance(t->forward(), Euler(20, 30, 0) * Vec3::forward));
        // The sample taken after the end still checks the axis but adds no step to the sum.
        if (!Running(h)) return;
        // Always the same way round, at most about 6 degrees a frame, never a jump.
        const float step = std::atan2(Dot(Cross(lastForward, t->forward()), right), Dot(lastForward, t->forward()));
        EXPECT_LT(std::fabs(step), 0.12f);
        // The sign is compared only once there is a turn to compare with and the step is larger
        // than rounding noise.
        if (turned != 0.0f && std::fabs(step) > 1e-4f) {
            EXPECT_GT(step * turned, 0.0f);
        }
        turned += step;
        lastForward = t->forward();
    });
    EXPECT_GT(farthest, 1.9f);  // faced the other way half-way round
    // The sum proves one whole turn; the end orientation would be the same after none or two.
    EXPECT_NEAR(std::fabs(turned), 2.0f * 3.14159265f, 0.01f);
    // A quaternion and its negative stand for the same rotation, hence the absolute value.
    EXPECT_GT(std::fabs(Dot(t->rotation(), Euler(20, 30, 0))), 0.99999f);
}

TEST_F(ZeltMotionTest, RotateAroundObjectTurnsHalfWayRound) {
    Transform* camera = Make("Camera", Vector3(0, 2, -10));
    Transform* centre = Make("Centre", Vector3(0, 0, 0));
    // Half a turn about the centre takes z from -10 to 10. If the last frame overshoots by 6
    // degrees, z is 10 * cos(6), about 9.95, which the tolerance of 0.1 accepts.
    RoutineHandle h = Start(ZeltLibrary::RotateAroundObject(camera, centre, 0.5f));
    RunToEnd(h);
    // Half a turn plus at most one frame's share (6 degrees of 180 at 30 frames).
    EXPECT_NEAR(camera->position().z, 10.0f, 0.1f);
    EXPECT_NEAR(camera->position().y, 2.0f, 1e-4f);
}

TEST_F(ZeltMotionTest, LookAtUpdatedFollowsTheTarget) {
    Transform* looker = Make("Looker");
    Transform* target = Make("Target", Vector3(0, 0, 10));
    RoutineHandle h = Start(ZeltLibrary::LookAtUpdated(looker, target, Vector3(0), 0.3f));
    Step(5);
    // Moved after 5 of 18 frames, from straight ahead to the right, so a direction taken only at
    // the start would end on the wrong axis.
    target->SetPosition(Vector3(10, 0, 0));
    RunToEnd(h);
    ExpectNear(looker->forward(), Vector3(1, 0, 0), 1e-4f);
}

// ---- arcs -----------------------------------------------------------------------------------

TEST_F(ZeltMotionTest, ParabolaMovementFliesKinematicAndLandsPhysical) {
    struct Case {
        float height;
        // With height 0 the flight stays on the straight line; otherwise the peak comes half way,
        // at 0.25 s, where a frame falls.
        float peak;  // the highest y on the way
    } cases[] = {{0.0f, 0.0f}, {2.0f, 2.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        GameObject* crate = GameObject::Create("Crate");
        auto* body = crate->AddComponent<Rigidbody>();
        const Vector3 from(0, 0, 0), to(6, 0, 0);
        float peak = 0.0f;
        bool physicalOnTheWay = false;
        RoutineHandle h = Start(ZeltLibrary::ParabolaMovement(body, from, to, c.height, 0.5f));
        RunToEnd(h, [&] {
            // The sample after the end is skipped, because by then the body has been handed back
            // to physics and would count as physical on the way.
            if (!Running(h)) return;
            peak = std::max(peak, crate->transform()->position().y);
            // Collects over all frames: one frame without the kinematic flag, or with gravity on,
            // is enough to fail the check.
            physicalOnTheWay |= !body->isKinematic() || body->useGravity();
        });
        EXPECT_FALSE(physicalOnTheWay);
        EXPECT_NEAR(peak, c.peak, 0.01f);
        EXPECT_EQ(crate->transform()->position(), to);
        EXPECT_FALSE(body->isKinematic());
        EXPECT_TRUE(body->useGravity());
    }
}

// Handing the body back to physics happens at the end of the routine, and stopping it skips that
// step. Whoever stops a flight has to restore the kinematic flag and gravity.
TEST_F(ZeltMotionTest, AStoppedParabolaLeavesTheBodyKinematic) {
    auto* body = GameObject::Create("Crate")->AddComponent<Rigidbody>();
    RoutineHandle h = Start(ZeltLibrary::ParabolaMovement(body, Vector3(0), Vector3(6, 0, 0), 1.0f, 0.5f));
    Step(5);
    host->StopRoutine(h);
    EXPECT_TRUE(body->isKinematic());
    EXPECT_FALSE(body->useGravity());
}

TEST_F(ZeltMotionTest, ParabolaMovementTransformLandsOrEndsQuietlyWhenGone) {
    Transform* t = Make("Shell");
    RoutineHandle h =
        Start(ZeltLibrary::ParabolaMovementTransform(t, Vector3(0), Vector3(0, 0, 8), 3.0f, 0.4f));
    RunToEnd(h);
    EXPECT_EQ(t->position(), Vector3(0, 0, 8));

    Transform* gone = Make("Gone");
    RoutineHandle h2 =
        Start(ZeltLibrary::ParabolaMovementTransform(gone, Vector3(0), Vector3(0, 0, 8), 3.0f, 0.4f));
    // Destroyed before any further frame, so the routine meets the missing object on its next
    // resume and must end without an exception.
    Object::Destroy(gone->gameObject());
    Step(2);
    EXPECT_FALSE(Running(h2));
    EXPECT_EQ(log().Count(LogLevel::Exception), 0);
}

// ---- durations of zero or less --------------------------------------------------------------

struct InstantCase {
    const char* name;
    // Takes the duration as well, so one case serves every duration tried below.
    std::function<Routine(Transform*, float)> make;
    Vector3 position;  // world position at the end
    // Only y is compared with the result; x and z are merely checked to be finite.
    Vector3 angles;    // euler angles at the end
};

// A spin given a rate or a number of turns has turned by nothing after no time, so it keeps its 10
// degrees. Moves, turns to a target and the half turn around an object go straight to their end
// state.
TEST_F(ZeltMotionTest, ADurationOfZeroOrLessJumpsToTheEndWithoutNaN) {
    const Vector3 target(4, 5, 6);
    const InstantCase cases[] = {
        {"DOMove", [&](Transform* t, float d) { return ZeltLibrary::DOMove(t, target, d); }, target, Vector3(0, 10, 0)},
        {"SmoothMovement", [&](Transform* t, float d) { return ZeltLibrary::SmoothMovement(t, target, d); }, target,
         Vector3(0, 10, 0)},
        {"DORotate", [](Transform* t, float d) { return ZeltLibrary::DORotate(t, Vector3(0, 40, 0), d); }, Vector3(1),
         Vector3(0, 40, 0)},
        {"rotateByTime", [](Transform* t, float d) { return ZeltLibrary::rotateByTime(t, Vector3(0, 40, 0), d, 0.01f); },
         Vector3(1), Vector3(0, 40, 0)},
        {"RotateAroundY", [](Transform* t, float d) { return ZeltLibrary::RotateAroundY(t, 90.0f, d); }, Vector3(1),
         Vector3(0, 10, 0)},
        {"RotateAroundAxisForAWhile",
         [](Transform* t, float d) { return ZeltLibrary::RotateAroundAxisForAWhile(t, d, 3.0f, Vector3(0, 1, 0)); },
         Vector3(1), Vector3(0, 10, 0)},
        {"Rotate", [](Transform* t, float d) { return ZeltLibrary::Rotate(t, d); }, Vector3(1), Vector3(0, 10, 0)},
        {"RotateAroundObject (centre at 1,1,3)",
         [](Transform* t, float d) { return ZeltLibrary::RotateAroundObject(t, t->parent(), d); }, Vector3(1, 1, 5),
         Vector3(0, 190, 0)},
        {"LookAtUpdated", [](Transform* t, float d) { return ZeltLibrary::LookAtUpdated(t, t->parent(), Vector3(0), d); },
         Vector3(1), Vector3(0, 0, 0)},
        {"ParabolaMovementTransform",
         [&](Transform* t, float d) { return ZeltLibrary::ParabolaMovementTransform(t, Vector3(0), target, 2.0f, d); },
         target, Vector3(0, 10, 0)},
    };
    // Every comparison with NaN is false, so a guard written as duration <= 0 would let it through
    // to the division.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const InstantCase& c : cases) {
        for (float duration : {0.0f, -1.0f, nan}) {
            // At scale 0 the frame time is 0 too, so a routine that waits for elapsed time to grow
            // would never end.
            for (float scale : {1.0f, 0.0f}) {
                SCOPED_TRACE(testing::Message() << c.name << ", duration " << duration << ", time scale " << scale);
                Time::SetTimeScale(scale);
                // Runs a frame at the new scale before the routine starts and reads the frame
                // time.
                Step();
                // Two units ahead of the thing at (1, 1, 1): looking at it means angle 0, and half
                // a turn around it leads to z = 5 and an angle of 10 + 180 = 190.
                Transform* centre = Make("Centre", Vector3(1, 1, 3));
                Transform* t = Make("Thing", Vector3(1));
                // Attaching keeps the world position, which is why cases that do not move still
                // expect (1, 1, 1).
                t->SetParent(centre);
                t->SetEulerAngles(Vector3(0, 10, 0));
                RoutineHandle h = Start(c.make(t, duration));
                Step(3);
                EXPECT_FALSE(Running(h));
                EXPECT_TRUE(Finite(t->position()) && Finite(t->eulerAngles()));
                ExpectNear(t->position(), c.position, 1e-4f);
                EXPECT_LT(Gap(t->eulerAngles().y, c.angles.y), 1e-2f);
                Object::Destroy(centre->gameObject());
            }
        }
    }
    // The time scale is global, so it is set back to normal for later tests.
    Time::SetTimeScale(1.0f);
}

TEST_F(ZeltMotionTest, AnInstantParabolaLandsTheBodyAtItsTarget) {
    auto* body = GameObject::Create("Crate")->AddComponent<Rigidbody>();
    RoutineHandle h = Start(ZeltLibrary::ParabolaMovement(body, Vector3(0), Vector3(3, 0, 0), 5.0f, 0.0f));
    // Even an instant flight is still running after its start and ends in the first stepped frame,
    // so callers get the landed state one frame later.
    EXPECT_EQ(RunToEnd(h), 1);
    EXPECT_EQ(body->transform()->position(), Vector3(3, 0, 0));
    EXPECT_FALSE(body->isKinematic());
}

}  // namespace
