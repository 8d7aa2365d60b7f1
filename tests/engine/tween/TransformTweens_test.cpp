/*
 * Runs the transform and audio shortcuts against real objects and compares position, rotation,
 * scale and volume part way and at the end. The fixture hangs a child under a raised parent; a
 * test builds a tween on the child, steps frames and reads the property back. Rotations are
 * compared by the angle between two quaternions, because different Euler angles can describe one
 * orientation. The last test swaps each tween's target and destroys the object, to show that the
 * tween still watches what its setter writes to.
 */
#include "engine/tween/TransformTweens.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/tween/AudioTweens.h"
#include "tests/engine/tween/TweenFixture.h"
#include "tests/support/MathExpect.h"

using namespace engine;

namespace {

class TransformTweensTest : public heli::test::TweenTest {
protected:
    TransformTweensTest() {
        parent = GameObject::Create("Parent")->transform();
        // The offset makes world and local position differ, so a shortcut that used the wrong
        // space would miss its expected value.
        parent->SetPosition({0, 10, 0});
        t = GameObject::Create("Child", parent)->transform();
    }
    Transform* parent = nullptr;
    Transform* t = nullptr;
};

using heli::test::ExpectNear;
constexpr float kNear = 1e-4f;  // this file's closeness for vectors

TEST_F(TransformTweensTest, PositionAndScaleShortcutsReachTheirEndValues) {
    struct Case {
        const char* name;
        std::function<Tween(Transform*)> make;
        std::function<Vector3(Transform*)> read;
        // The half value is taken after two quarter-second frames of a one-second linear tween.
        Vector3 half, end;
    };
    const Case cases[] = {
        {"DOMove (world)", [](Transform* x) { return DOMove(x, {4, 10, 0}, 1.0f); },
         [](Transform* x) { return x->position(); }, {2, 10, 0}, {4, 10, 0}},
        {"DOLocalMove", [](Transform* x) { return DOLocalMove(x, {0, 0, 8}, 1.0f); },
         [](Transform* x) { return x->localPosition(); }, {0, 0, 4}, {0, 0, 8}},
        {"DOLocalMoveX leaves y and z", [](Transform* x) { return DOLocalMoveX(x, 2, 1.0f); },
         [](Transform* x) { return x->localPosition(); }, {1, 0, 0}, {2, 0, 0}},
        {"DOLocalMoveY", [](Transform* x) { return DOLocalMoveY(x, -2, 1.0f); },
         [](Transform* x) { return x->localPosition(); }, {0, -1, 0}, {0, -2, 0}},
        {"DOMoveY (world)", [](Transform* x) { return DOMoveY(x, 12, 1.0f); },
         [](Transform* x) { return x->position(); }, {0, 11, 0}, {0, 12, 0}},
        {"DOScale (uniform)", [](Transform* x) { return DOScale(x, 3.0f, 1.0f); },
         [](Transform* x) { return x->localScale(); }, {2, 2, 2}, {3, 3, 3}},
        {"DOScale (vector)", [](Transform* x) { return DOScale(x, Vector3{1, 0, 1}, 1.0f); },
         [](Transform* x) { return x->localScale(); }, {1, 0.5f, 1}, {1, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the same pose: local zero is world {0, 10, 0}, so DOMove to {4,
        // 10, 0} is at {2, 10, 0} half way.
        t->SetLocalPosition(Vec3::zero);
        t->SetLocalScale(Vec3::one);
        Tween tw = c.make(t).SetEase(Ease::Linear);
        Step(2);
        ExpectNear(c.read(t), c.half, kNear);
        Step(2);
        ExpectNear(c.read(t), c.end, kNear);
        EXPECT_FALSE(tw.IsActive());
    }
}

TEST_F(TransformTweensTest, FastRotationTakesTheShortestPath) {
    DOLocalRotate(t, {0, 270, 0}, 1.0f).SetEase(Ease::Linear);
    Step(2);
    // 270 degrees is the same orientation as -90, so the short way passes -45 at half time, not
    // 135.
    EXPECT_NEAR(Angle(t->localRotation(), Euler(0, -45, 0)), 0.0f, 0.05f);
    Step(2);
    EXPECT_NEAR(Angle(t->localRotation(), Euler(0, 270, 0)), 0.0f, 0.05f);
}

TEST_F(TransformTweensTest, RotateModes) {
    struct Case {
        const char* name;
        RotateMode mode;
        Quaternion start;
        Vector3 euler;
        int frames;  // of eight in one second
        Quaternion expected;
    };
    const Quaternion tilted = Euler(90, 0, 0);
    // 720 degrees over eight frames is 90 a frame. A turn multiplied on the right of tilted goes
    // about the object's own axis; on the left it goes about the untilted one.
    const Case cases[] = {
        {"beyond 360: an eighth of 720 is 90", RotateMode::FastBeyond360, QuaternionIdentity, {0, 720, 0}, 1,
         Euler(0, 90, 0)},
        {"beyond 360: half of 720 is a full turn", RotateMode::FastBeyond360, QuaternionIdentity, {0, 720, 0}, 4,
         QuaternionIdentity},
        {"local axis add spins about the tilted up", RotateMode::LocalAxisAdd, tilted, {0, 720, 0}, 1,
         tilted * AngleAxis(90, Vec3::up)},
        {"local axis add ends where it started", RotateMode::LocalAxisAdd, tilted, {0, 720, 0}, 8, tilted},
        {"world axis add spins about the world up", RotateMode::WorldAxisAdd, tilted, {0, 720, 0}, 1,
         AngleAxis(90, Vec3::up) * tilted},
    };
    rt().SetFrameDelta(0.125);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        t->SetLocalRotation(c.start);
        Tween tw = DOLocalRotate(t, c.euler, 1.0f, c.mode).SetEase(Ease::Linear);
        Step(c.frames);
        EXPECT_NEAR(Angle(t->localRotation(), c.expected), 0.0f, 0.05f);
        // Cases that stop before frame eight leave the tween running; it would overwrite the next
        // case's start rotation.
        tw.Kill();
    }
}

TEST_F(TransformTweensTest, IncrementalRotationLoopsKeepTurning) {
    Tween tw = DOLocalRotateQuaternion(t, Euler(0, 90, 0), 1.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental);
    Step(10);  // 2.5 loops: 225 degrees
    EXPECT_NEAR(Angle(t->localRotation(), Euler(0, 225, 0)), 0.0f, 0.05f);
    // 102.5 * 90 = 9225 degrees, which is 225 again after 25 full turns. The long run shows that
    // accumulated turns do not drift beyond the tolerance.
    Step(400);  // 102.5 loops
    EXPECT_NEAR(Angle(t->localRotation(), Euler(0, 102.5f * 90.0f, 0)), 0.0f, 0.1f);
    tw.Complete();  // end of the current loop: 103 quarter turns
    EXPECT_NEAR(Angle(t->localRotation(), Euler(0, 103 * 90.0f, 0)), 0.0f, 0.1f);
}

TEST_F(TransformTweensTest, PunchScaleSwingsAroundTheStartAndEndsExactlyThere) {
    struct Case {
        float elasticity;
        bool goesBelow;
    };
    // Elasticity 1 lets the scale swing below its start of 2; with 0 it stays on the upper side.
    for (const Case c : {Case{1.0f, true}, Case{0.0f, false}}) {
        SCOPED_TRACE(c.elasticity);
        t->SetLocalScale({2, 2, 2});
        rt().SetFrameDelta(1.0 / 100.0);
        DOPunchScale(t, {1, 1, 1}, 1.0f, 4, c.elasticity);
        float lowest = 2.0f, highest = 2.0f;
        // 99 of 100 frames keep the samples inside the tween; the three after them pass the end
        // with room for the rounding of 0.01.
        for (int i = 0; i < 99; ++i) {
            Step();
            lowest = std::min(lowest, t->localScale().x);
            highest = std::max(highest, t->localScale().x);
        }
        EXPECT_GT(highest, 2.3f);
        EXPECT_EQ(lowest < 1.95f, c.goesBelow);
        Step(3);
        // Compared exactly, because a leftover error would add up when punches follow one another.
        EXPECT_EQ(t->localScale(), (Vector3{2, 2, 2}));
        EXPECT_FALSE(Tweens::IsTweening(t));
    }
}

TEST_F(TransformTweensTest, AudioSourceVolumeFades) {
    auto* src = t->gameObject()->AddComponent<AudioSource>();
    src->SetVolume(1.0f);
    DOFade(src, 0.0f, 1.0f).SetEase(Ease::Linear);
    Step(2);
    EXPECT_FLOAT_EQ(src->volume(), 0.5f);
    // The fade registers the audio source itself as its target, so the tween can be looked up by
    // it.
    EXPECT_TRUE(Tweens::IsTweening(src));
    Step(2);
    EXPECT_FLOAT_EQ(src->volume(), 0.0f);
}

TEST_F(TransformTweensTest, ANullTargetIsAnErrorAndGivesAnInertHandle) {
    Tween tw = DOMove(nullptr, Vec3::one, 1.0f);
    EXPECT_FALSE(tw.Assigned());
    EXPECT_FALSE(tw.IsActive());
    // Calls on an unassigned handle do nothing, so a chain after a failed shortcut needs no check.
    tw.SetEase(Ease::InQuad).Kill();
    EXPECT_TRUE(log().Contains(LogLevel::Error, "DOMove"));
}

}  // namespace

// The shortcut's setter holds its object raw: naming another target must not stop the watch.
TEST_F(TransformTweensTest, ShortcutsEndSilentlyWhenTheirObjectDiesWhateverTargetTheyName) {
    struct Case {
        const char* name;
        Tween (*make)(Transform*);
    };
    const Case cases[] = {
        {"DOMove", [](Transform* x) { return DOMove(x, Vector3{10, 0, 0}, 1.0f); }},
        {"DOLocalMoveX", [](Transform* x) { return DOLocalMoveX(x, 5.0f, 1.0f); }},
        {"DORotate", [](Transform* x) { return DORotate(x, Vector3{0, 90, 0}, 1.0f); }},
        {"DOScale", [](Transform* x) { return DOScale(x, 2.0f, 1.0f); }},
        {"DOPunchScale", [](Transform* x) { return DOPunchScale(x, Vector3{1, 1, 1}, 1.0f); }},
        {"DOFade audio",
         [](Transform* x) { return DOFade(x->gameObject()->AddComponent<AudioSource>(), 0.0f, 1.0f); }},
    };
    static int tag = 0;
    for (const Case& c : cases) {
        for (int retarget = 0; retarget < 3; ++retarget) {
            SCOPED_TRACE(std::string(c.name) + " retarget " + std::to_string(retarget));
            auto* moved = GameObject::Create("Moved");
            Tween tw = c.make(moved->transform());
            // Another live object, a plain address and no target at all: in none of the three does
            // the tween's named target die.
            if (retarget == 0) tw.SetTarget(static_cast<const Object*>(parent));
            if (retarget == 1) tw.SetTarget(static_cast<const void*>(&tag));
            if (retarget == 2) tw.SetTarget(static_cast<const Object*>(nullptr));
            Step(1);
            // The object goes at the end of the next frame, so the second of the two frames is
            // where the tween must find it gone.
            Object::Destroy(moved);
            Step(2);
            EXPECT_FALSE(tw.IsActive());
        }
    }
    // Covers all 18 runs: six shortcuts with three targets each.
    EXPECT_EQ(log().Count(LogLevel::Warning) + log().Count(LogLevel::Error) + log().Count(LogLevel::Exception), 0);
}
