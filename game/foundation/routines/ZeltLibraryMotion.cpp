// The moves, turns, scales and arcs of ZeltLibrary.
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Screen.h"
#include "game/foundation/routines/MathParabola.h"
#include "game/foundation/routines/ZeltLibrary.h"
#include "game/foundation/routines/ZeltSteps.h"

namespace game {

using engine::NextFrame;
using engine::Ref;
using engine::Routine;
using engine::Transform;
using engine::Vector3;
using engine::WaitForSeconds;
using namespace zelt;

namespace {

// These four helpers let one routine body serve both world and local space. The flag must stay the
// same for reading and writing within a run: a start read in local space and written as world
// space would make the object jump on the first step.
Vector3 Position(const Transform& t, bool local) { return local ? t.localPosition() : t.position(); }
void SetPosition(Transform& t, bool local, const Vector3& p) {
    if (local) t.SetLocalPosition(p);
    else t.SetPosition(p);
}
Vector3 Angles(const Transform& t, bool local) { return local ? t.localEulerAngles() : t.eulerAngles(); }
void SetAngles(Transform& t, bool local, const Vector3& e) {
    if (local) t.SetLocalEulerAngles(e);
    else t.SetEulerAngles(e);
}

// S(S(x)) with S(x) = 3x^2 - 2x^3: slow out, fast through the middle, slow in.
float SmoothTwice(float x) {
    // S keeps 0, 0.5 and 1 where they are, so easing changes neither the ends nor the middle of a
    // move. Applying it twice flattens both ends further: x = 0.25 gives 0.15625 after the first
    // pass and about 0.066 after the second. Outside 0..1 the curve leaves that range, so the
    // caller clamps first.
    const auto s = [](float v) { return v * v * (3.0f - 2.0f * v); };
    return s(s(x));
}

// The defaults describe a plain linear world-space move that needs its transform throughout;
// callers name only the fields they change. `endWrite` goes through the transform without testing
// it, and none of the routines below combines it with `tested`. A new combination of the two would
// also need a test before that last write.
struct MoveRules {
    bool local = false;
    bool tested = false;      // ends quietly once the transform is gone
    bool smooth = false;      // eased by the double smooth step, else linear
    bool throughOne = false;  // continues while ratio <= 1, else while ratio < 1
    bool endWrite = false;    // an exact write of the end after the loop
    bool follows = false;     // the end is `follow`'s position plus `offset`, re-read every step
};

// The tween step on a position, from where the transform is at the first step.
Routine Move(Ref<Transform> tr, Vector3 end, Ref<Transform> follow, Vector3 offset, float time, MoveRules rules) {
    // All parameters are taken by value, so the coroutine frame holds its own copies across the
    // frames it waits through, after the caller's arguments have gone.
    if (rules.tested && !tr) co_return;
    const Vector3 start = Position(*tr, rules.local);
    const float multiplier = Multiplier(time);
    float ratio = 0.0f;
    // With `throughOne`, a ratio landing exactly on 1 still passes the condition and takes a
    // further step at the end position; without it the loop stops there. Either way the body runs
    // at least once, because the ratio starts at 0.
    while (rules.throughOne ? ratio <= 1.0f : ratio < 1.0f) {
        // The test is repeated because the object may be destroyed while the routine waits for the
        // next frame; the test before the loop covers only the first step.
        if (rules.tested && !tr) co_return;
        ratio = Advance(ratio, ScaledDelta(), multiplier);
        // Only the end moves; `start` stays fixed, so the path bends toward the followed object
        // and closes on it as the ratio reaches 1. `tested` covers the moving transform alone:
        // losing `follow` during the move is still an error.
        if (rules.follows) end = follow->position() + offset;
        const float e = rules.smooth ? SmoothTwice(Clamp01(ratio)) : Clamp01(ratio);
        SetPosition(*tr, rules.local, Lerp(start, end, e));
        co_await NextFrame();
    }
    // This runs one frame after the last step, so it also overrides whatever else moved the
    // transform in between.
    if (rules.endWrite) SetPosition(*tr, rules.local, end);
}

// A plain function, not a coroutine: it hands back the routine that Move builds, and the start
// position is still unread at that point. The empty `follow` is never touched because callers here
// leave `follows` false.
Routine MoveTo(Ref<Transform> tr, Vector3 end, float time, MoveRules rules) {
    return Move(std::move(tr), end, {}, {}, time, rules);
}

// (target - from) brought into 0..360, then into -180..180: the shorter way round.
float ShortestTurn(float from, float to) {
    // From 350 to 10 the difference is -340; floor(-340 / 360) is -1, so it becomes 20 and the
    // turn goes forward through 360. From 10 to 350 it is 340, which comes out as -20. Exactly 180
    // stays positive. The clamp absorbs float rounding at the edges, and a result rounded up to
    // 360 then becomes 0.
    float d = to - from;
    d = std::clamp(d - std::floor(d / 360.0f) * 360.0f, 0.0f, 360.0f);
    return d > 180.0f ? d - 360.0f : d;
}

// The turn is worked out once, as a start and a difference per axis, and each step writes start
// plus a share of it. Angles are never read back during the run, so their normalisation cannot
// disturb it. The written values may leave 0..360: 350 plus a turn of 20 ends on 370, the same
// orientation as 10.
Routine TurnShortest(Ref<Transform> tr, Vector3 target, float time, bool local) {
    if (!tr) co_return;
    const Vector3 a = Angles(*tr, local);
    const Vector3 d(ShortestTurn(a.x, target.x), ShortestTurn(a.y, target.y), ShortestTurn(a.z, target.z));
    const float multiplier = Multiplier(time);
    float ratio = 0.0f;
    while (tr && ratio <= 1.0f) {
        ratio = Advance(ratio, ScaledDelta(), multiplier);
        SetAngles(*tr, local, a + Clamp01(ratio) * d);
        co_await NextFrame();
    }
}

// Straight toward the target angles, with no wrap-around; the angles read back lie in 0..360,
// so a target outside that range is reached by the ratio, not by the accuracy.
Routine TurnStraight(Ref<Transform> tr, Vector3 target, float time, float accuracy, bool local) {
    if (!tr) co_return;
    const Vector3 start = Angles(*tr, local);
    const float multiplier = Multiplier(time);
    float ratio = 0.0f;
    // The accuracy test comes before the first write, so a transform already close enough is left
    // untouched. The ratio test guarantees an end when the angles read back never come near the
    // target, for instance a target of 370 that reads back as 10.
    while (tr && engine::Distance(Angles(*tr, local), target) > accuracy && ratio < 0.999f) {
        ratio = Advance(ratio, ScaledDelta(), multiplier);
        SetAngles(*tr, local, Lerp(start, target, ratio));
        co_await NextFrame();
    }
}

// Spins one local euler angle (1: Y, 2: Z) and ends on the start plus the amount turned.
Routine SpinLocal(Ref<Transform> tr, int axis, float speed, float time) {
    // Both the first read and the last write need the transform. The start angle is kept because
    // the steps below only add to what they read back, collecting rounding and overshooting in the
    // last frame; the final write replaces that sum.
    const float currentY = tr->localEulerAngles()[axis];
    const float mn = Multiplier(time);
    float t = Instant(time) ? 1.0f : 0.0f;
    while (t < 1.0f) {
        t = Advance(t, ScaledDelta(), mn);
        // All three angles are re-read each step, so turns that other code makes about the
        // remaining two axes are kept.
        Vector3 e = tr->localEulerAngles();
        e[axis] += speed * ScaledDelta();
        tr->SetLocalEulerAngles(e);
        co_await NextFrame();
    }
    Vector3 e = tr->localEulerAngles();
    // With a start of 30, a speed of 90 and a time of 2, this ends on 210. An instant spin adds
    // nothing, so a negative time does not turn the object backwards.
    e[axis] = currentY + (Instant(time) ? 0.0f : speed * time);
    tr->SetLocalEulerAngles(e);
}

// The distance between two angles on the circle, 0 to 180. fmod keeps the sign of the difference,
// hence the fabs; 350 and 10 give 340, and the smaller of 340 and 20 is 20.
float AngleGap(float a, float b) {
    const float d = std::fabs(std::fmod(a - b, 360.0f));
    return std::min(d, 360.0f - d);
}

// The euler angles read back give x within -90..90; the same orientation is also
// (180 - x, y + 180, z + 180). Of the two, the one whose x is nearer `x`.
Vector3 AnglesNear(const Vector3& read, float x) {
    // If (100, 0, 0) was written, it may read back as (80, 180, 180). The other reading is (100,
    // 360, 360), whose x has a gap of 0 to 100 against 20, so it is chosen, and y and z stay
    // consistent with the x being turned.
    const Vector3 other(180.0f - read.x, read.y + 180.0f, read.z + 180.0f);
    return AngleGap(other.x, x) < AngleGap(read.x, x) ? other : read;
}

// The arc's ratio runs unclamped past 1 for a frame; a jump to the end lands on it.
float ArcRatio(float ratio) { return std::isfinite(ratio) ? ratio : 1.0f; }

}  // namespace

// ---- linear moves ---------------------------------------------------------------------------

Routine ZeltLibrary::DOMove(Ref<Transform> objectToMove, Vector3 targetPos, float time) {
    return MoveTo(std::move(objectToMove), targetPos, time, {.endWrite = true});
}

// The inner routine is built only after the wait, so the move starts from wherever the object is
// by then, not from where it was when the delay began.
Routine ZeltLibrary::LinearMovementWithDelay(Ref<Transform> objectToMove, Vector3 targetPos, float time,
                                             float delayTime) {
    co_await WaitForSeconds(delayTime);
    co_await MoveTo(objectToMove, targetPos, time, {.endWrite = true});
}

Routine ZeltLibrary::DOLocalMove(Ref<Transform> objectToMove, Vector3 targetPos, float time) {
    // The name is copied while the object exists, since it could not be asked for once the object
    // is gone. This line needs the transform: a reference missing from the start is an error here,
    // not the logged ending below.
    const std::string objectToMoveName = objectToMove->gameObject()->name();
    const Vector3 start = objectToMove->localPosition();
    const float multiplier = Multiplier(time);
    float ratio = 0.0f;
    while (ratio < 1.0f && objectToMove) {
        ratio = Advance(ratio, ScaledDelta(), multiplier);
        objectToMove->SetLocalPosition(Lerp(start, targetPos, ratio));
        co_await NextFrame();
    }
    // The loop ends for two reasons, a finished ratio or a lost transform, and this test tells
    // them apart. It also covers an object destroyed during the wait after the last step.
    if (objectToMove) objectToMove->SetLocalPosition(targetPos);
    else engine::Log::Warning("Ошибка корутины DOLocalMove: потеряна ссылка на " + objectToMoveName);
}

// A straight line, with no arc. There is no write after the loop: the step that brings the clamped
// ratio to 1 puts the object on the target.
Routine ZeltLibrary::Throw(Ref<Transform> objectToMove, Vector3 targetPos, float time) {
    return MoveTo(std::move(objectToMove), targetPos, time, {.tested = true});
}

Routine ZeltLibrary::LocalLinearMovement(Ref<Transform> transform, Vector3 to, float time) {
    return MoveTo(std::move(transform), to, time, {.local = true, .tested = true});
}

Routine ZeltLibrary::LinearMovementUpdated(Ref<Transform> transform, Ref<Transform> to, Vector3 ofsset, float time) {
    return Move(std::move(transform), {}, std::move(to), ofsset, time, {.tested = true, .follows = true});
}

Routine ZeltLibrary::HideDetailWithDelay(Ref<engine::GameObject> objectToMove, float deltaY, float time, float delayTime) {
    co_await WaitForSeconds(delayTime);
    // Collider and body are switched before the first step, so that collisions and gravity do not
    // act on the object while its position is being written. Nothing here turns them back on
    // afterwards, so the object stays non-colliding and kinematic.
    Need<engine::Collider>(objectToMove, "collider").SetEnabled(false);
    Need<engine::Rigidbody>(objectToMove, "rigid body").SetIsKinematic(true);
    const Ref<Transform> tr = objectToMove->transform();
    const Vector3 targetPos = tr->position() + Vector3(0.0f, deltaY, 0.0f);
    co_await MoveTo(tr, targetPos, time, {.endWrite = true});
}

Routine ZeltLibrary::SmoothMovementRelativeToScreenResolution(Ref<Transform> transform, float time, float delay,
                                                              float screenPercent) {
    co_await WaitForSeconds(delay);
    const int h = engine::Screen::height();
    const Vector3 local = transform->localPosition();
    // `screenPercent` is a fraction, not 0 to 100: at a height of 1080, 0.75 gives 810 - 540 = 270
    // above the middle, and 0.5 gives 0. The half is an integer division, so an odd height rounds
    // it down. The height is read once, after the delay; a later resolution change does not move
    // the target.
    const float screenHeight = screenPercent * static_cast<float>(h) - static_cast<float>(h / 2);
    co_await MoveTo(transform, Vector3(local.x, screenHeight, local.z), time, {.local = true, .throughOne = true});
}

// ---- smooth moves ---------------------------------------------------------------------------

Routine ZeltLibrary::SmoothMovement(Ref<Transform> transform, Vector3 to, float time) {
    return MoveTo(std::move(transform), to, time, {.tested = true, .smooth = true});
}

Routine ZeltLibrary::SmoothMovementDelay(Ref<Transform> transform, Vector3 to, float time, float delay) {
    co_await WaitForSeconds(delay);
    co_await MoveTo(transform, to, time, {.tested = true, .smooth = true});
}

Routine ZeltLibrary::LocalSmoothMovement(Ref<Transform> transform, Vector3 to, float time) {
    return MoveTo(std::move(transform), to, time, {.local = true, .tested = true, .smooth = true});
}

Routine ZeltLibrary::LocalSmoothMovementWithDelay(float delayTime, Ref<Transform> transform, Vector3 to, float time) {
    co_await WaitForSeconds(delayTime);
    co_await MoveTo(transform, to, time, {.local = true, .tested = true, .smooth = true});
}

Routine ZeltLibrary::SmoothMovementUpdated(Ref<Transform> transform, Ref<Transform> to, float time) {
    return Move(std::move(transform), {}, std::move(to), {}, time, {.tested = true, .smooth = true, .follows = true});
}

// ---- scales ---------------------------------------------------------------------------------

Routine ZeltLibrary::LocalScale(Ref<Transform> transform, Vector3 to, float time) {
    if (!transform) co_return;
    const Vector3 startScale = transform->localScale();
    const float mn = Multiplier(time);
    float t = 0.0f;
    while (t < 1.0f && transform) {
        t = Advance(t, ScaledDelta(), mn);
        transform->SetLocalScale(Lerp(startScale, to, t));
        co_await NextFrame();
    }
}

Routine ZeltLibrary::DOScale(Ref<Transform> objectToRotate, float targetScale, float time) {
    if (!objectToRotate) co_return;
    // Only x is taken as the start, and every step writes one value to all three axes. A scale of
    // (2, 1, 1) therefore becomes uniform on the first step, its y and z jumping to about 2.
    const float start = objectToRotate->localScale().x;
    const float multiplier = Multiplier(time);
    float ratio = 0.0f;
    while (objectToRotate && ratio <= 1.0f) {
        ratio = Advance(ratio, ScaledDelta(), multiplier);
        objectToRotate->SetLocalScale(Vector3(Lerp(start, targetScale, ratio)));
        co_await NextFrame();
    }
}

// ---- rotations ------------------------------------------------------------------------------

Routine ZeltLibrary::DORotate(Ref<Transform> objectToRotate, Vector3 targetRotate, float time) {
    return TurnShortest(std::move(objectToRotate), targetRotate, time, false);
}

Routine ZeltLibrary::RotateEulerDelay(Ref<Transform> objectToRotate, Vector3 targetRotate, float time, float delay) {
    co_await WaitForSeconds(delay);
    co_await TurnShortest(objectToRotate, targetRotate, time, false);
}

Routine ZeltLibrary::DOLocalRotate(Ref<Transform> objectToRotate, Vector3 targetRotate, float time) {
    return TurnShortest(std::move(objectToRotate), targetRotate, time, true);
}

Routine ZeltLibrary::RotateLocalEulerDelay(Ref<Transform> objectToRotate, Vector3 targetRotate, float time, float delay) {
    co_await WaitForSeconds(delay);
    co_await TurnShortest(objectToRotate, targetRotate, time, true);
}

Routine ZeltLibrary::rotateByTime(Ref<Transform> objectToRotate, Vector3 targetRotate, float time, float accuracy) {
    return TurnStraight(std::move(objectToRotate), targetRotate, time, accuracy, false);
}

Routine ZeltLibrary::rotateLocalEulerByTime(Ref<Transform> objectToRotate, Vector3 targetRotate, float time,
                                            float accuracy) {
    return TurnStraight(std::move(objectToRotate), targetRotate, time, accuracy, true);
}

Routine ZeltLibrary::RotateLocalEulerWithDelay(Ref<Transform> objectToRotate, Vector3 targetRotate, float time,
                                               float delayTime, float accuracy) {
    co_await WaitForSeconds(delayTime);
    co_await TurnStraight(objectToRotate, targetRotate, time, accuracy, true);
}

// ---- spins ----------------------------------------------------------------------------------

Routine ZeltLibrary::RotateAroundY(Ref<Transform> transform, float speed, float time) {
    return SpinLocal(std::move(transform), 1, speed, time);
}

Routine ZeltLibrary::RotateAroundZ(Ref<Transform> transform, float speed, float time) {
    return SpinLocal(std::move(transform), 2, speed, time);
}

Routine ZeltLibrary::RotateAroundAxisForAWhile(Ref<Transform> objectToRotate, float time, float times, Vector3 rotation) {
    const Vector3 startAngle = objectToRotate->eulerAngles();
    // The running angle is kept here instead of being read back, so normalised euler readings
    // cannot upset the sum. `rotation` multiplies the speed: (0, 1, 0) turns about Y at the given
    // rate, (0, 2, 0) twice as fast.
    Vector3 currentAngle = startAngle;
    const float multiplier = Multiplier(time);
    // Degrees per second: 2 turns in 4 seconds make 180.
    const float speed = times * 360.0f * multiplier;
    // An instant spin (or one too fast for a float) has no frames to turn in: it ends at the start.
    float ratio = std::isfinite(speed) ? 0.0f : 1.0f;
    while (ratio < 1.0f) {
        ratio = Advance(ratio, ScaledDelta(), multiplier);
        currentAngle += rotation * speed * ScaledDelta();
        objectToRotate->SetEulerAngles(currentAngle);
        co_await NextFrame();
    }
    // Drops the rounding and the overshoot of the last frame. Whole numbers of turns arrive here
    // without a visible jump.
    objectToRotate->SetEulerAngles(startAngle);
}

Routine ZeltLibrary::Rotate(Ref<Transform> obj, float duration) {
    const float startRotation = obj->eulerAngles().x;
    float x = startRotation;
    float elapsed = 0.0f;
    // A duration of zero or less never enters the loop, which keeps the division below away from
    // zero and leaves the object untouched.
    while (elapsed < duration) {
        elapsed += ScaledDelta();
        // The y and z that go with the x written last, not the other reading of the same pose.
        const Vector3 current = AnglesNear(obj->eulerAngles(), x);
        // Computed from the start each time, so no error builds up: a start of 350 is at 530,
        // wrapped to 170, halfway through, and back at 350 at the end.
        x = std::fmod(startRotation + 360.0f * Clamp01(elapsed / duration), 360.0f);
        obj->SetEulerAngles(Vector3(x, current.y, current.z));
        co_await NextFrame();
    }
}

Routine ZeltLibrary::RotateAroundObject(Ref<Transform> cameraTransform, Ref<Transform> centerTransform, float time) {
    const float multiplier = Multiplier(time);
    float ratio = 0.0f;
    while (ratio <= 1.0f) {
        // RotateAround adds to the current pose, so each step must pass only this frame's part of
        // the turn, not the total so far; a share of 0.1 turns 18 degrees. The negative angle
        // about the downward axis equals a positive one about up. The centre is re-read every
        // step, so it may move meanwhile.
        const float share = Share(ScaledDelta(), multiplier);
        ratio = Advance(ratio, ScaledDelta(), multiplier);
        cameraTransform->RotateAround(centerTransform->position(), Vector3(0.0f, -1.0f, 0.0f), -180.0f * share);
        co_await NextFrame();
    }
}

Routine ZeltLibrary::LookAtUpdated(Ref<Transform> looker, Ref<Transform> target, Vector3 offset, float time) {
    const float mn = Multiplier(time);
    float t = 0.0f;
    // The ratio only measures time here; nothing is eased, so the looker faces the target fully
    // from the first step.
    while (t < 1.0f) {
        t = Advance(t, ScaledDelta(), mn);
        looker->LookAt(target->position() + offset);
        co_await NextFrame();
    }
}

// ---- arcs -----------------------------------------------------------------------------------

Routine ZeltLibrary::ParabolaMovement(Ref<engine::Rigidbody> objectToMove, Vector3 startPos, Vector3 targetPos,
                                      float height, float time) {
    // Physics is switched off before the first position write, otherwise gravity and existing
    // velocity would pull the body off the arc between frames. The flight begins at `startPos`,
    // wherever the body was.
    objectToMove->SetIsKinematic(true);
    objectToMove->SetUseGravity(false);
    const float multiplier = Multiplier(time);
    float ratio = 0.0f;
    while (ratio < 1.0f) {
        ratio = Advance(ratio, ScaledDelta(), multiplier);
        objectToMove->transform()->SetPosition(MathParabola::Parabola(startPos, targetPos, height, ArcRatio(ratio)));
        co_await NextFrame();
    }
    // The exact write comes before physics returns, so the body is released at the target and not
    // at the overshot last point of the arc. The two switches are set to fixed values: a body that
    // was kinematic or without gravity before the flight does not get that state back.
    objectToMove->transform()->SetPosition(targetPos);
    objectToMove->SetIsKinematic(false);
    objectToMove->SetUseGravity(true);
}

Routine ZeltLibrary::ParabolaMovementTransform(Ref<Transform> objectToMove, Vector3 startPos, Vector3 targetPos,
                                               float height, float time) {
    const float multiplier = Multiplier(time);
    float ratio = 0.0f;
    // Losing the transform ends the loop and skips the final write as well. Any physics body on
    // the object is left as it is.
    while (objectToMove && ratio < 1.0f) {
        ratio = Advance(ratio, ScaledDelta(), multiplier);
        objectToMove->SetPosition(MathParabola::Parabola(startPos, targetPos, height, ArcRatio(ratio)));
        co_await NextFrame();
    }
    if (objectToMove) objectToMove->SetPosition(targetPos);
}

}  // namespace game
