/*
 * Builds tweens that drive a transform's position, rotation or scale. A null transform is logged
 * and answered with an empty tween; otherwise most shortcuts pair a getter with a setter, and the
 * result is tied to the transform before it is returned. The rotation modes differ in what is
 * interpolated: a quaternion, raw Euler angles, or an angle offset from a stored start. Punches go
 * through a value type of their own, which swings around the state found at the start.
 */
#include "engine/tween/TransformTweens.h"

#include <cmath>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenValue.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

// Getters and setters below hold the raw transform: the tween checks that its target is
// alive before every call.
Tween Targeted(Transform* t, Tween tween) {
    // The watch is separate from the target, because the closures go on holding this raw pointer
    // even if the caller later sets another target.
    detail::TweenOps::Watch(tween.id(), t);
    return tween.SetTarget(static_cast<const Object*>(t));
}

// `what` is the public function's name, so the log shows which shortcut was given the null.
bool Check(const Transform* t, const char* what) {
    if (t) return true;
    Log::Errorf("{}: the transform is null", what);
    return false;
}

Tween Axis(Transform* t, int axis, bool local, float to, float duration, const char* what) {
    if (!Check(t, what)) return {};
    return Targeted(t, Tweens::To(
        [t, axis, local] { return (local ? t->localPosition() : t->position())[axis]; },
        [t, axis, local](float v) {
            // The whole vector is read again on each call and just one component replaced, so
            // tweens on X and Y can run together without undoing each other.
            Vector3 p = local ? t->localPosition() : t->position();
            p[axis] = v;
            if (local) t->SetLocalPosition(p);
            else t->SetPosition(p);
        },
        to, duration));
}

// Does not test `t`; callers run Check first.
Tween Rotate(Transform* t, const Vector3& euler, float duration, RotateMode mode, bool local) {
    switch (mode) {
        case RotateMode::Fast:
            return Tweens::To([t, local] { return local ? t->localRotation() : t->rotation(); },
                              [t, local](Quaternion q) { local ? t->SetLocalRotation(q) : t->SetRotation(q); },
                              Euler(euler), duration);
        case RotateMode::FastBeyond360:
            // The angles are interpolated as three plain numbers, so full turns survive; as
            // quaternions, 0 and 360 degrees are the same rotation.
            return Tweens::To([t, local] { return local ? t->localEulerAngles() : t->eulerAngles(); },
                              [t, local](Vector3 e) { local ? t->SetLocalEulerAngles(e) : t->SetEulerAngles(e); },
                              euler, duration);
        case RotateMode::LocalAxisAdd:
        case RotateMode::WorldAxisAdd: {
            // The added angles run from zero; the start rotation is taken when the tween starts.
            auto start = std::make_shared<Quaternion>(QuaternionIdentity);
            const bool own = mode == RotateMode::LocalAxisAdd;
            // The closures share one stored rotation: the getter saves it and reports zero angles,
            // and the setter applies the current angles to it. Working from the stored start, not
            // from the current rotation, keeps the steps from adding up.
            return Tweens::To(
                [t, local, start] {
                    *start = local ? t->localRotation() : t->rotation();
                    return Vec3::zero;
                },
                [t, local, own, start](Vector3 e) {
                    if (local && own) {
                        t->SetLocalRotation(Normalize(*start * Euler(e)));
                    } else if (local) {
                        // World axes, applied to the local rotation through the parent's frame.
                        const Quaternion parent = t->parent() ? t->parent()->rotation() : QuaternionIdentity;
                        // A world rotation is parent * local. The turned world rotation is
                        // Euler(e) * parent * start, and the inverse of the parent on the left
                        // brings it back to local space. The parent is looked up on each call, so
                        // its current rotation counts.
                        t->SetLocalRotation(Normalize(Inverse(parent) * Euler(e) * parent * *start));
                    } else {
                        // The order picks the axes: the added turn on the right acts about the
                        // transform's own axes, on the left about the world's.
                        t->SetRotation(Normalize(own ? *start * Euler(e) : Euler(e) * *start));
                    }
                },
                euler, duration);
        }
    }
    // Reached only by a mode outside the enum.
    return {};
}

// A sine of `cycles` full periods under a linear falloff, with its negative half scaled by
// `elasticity`. With 1 cycle and elasticity 0.5, p = 0.25 gives 0.75, and p = 0.75 gives -0.25 *
// 0.5 = -0.125.
float PunchWave(float p, float cycles, float elasticity) {
    // The negated test also turns NaN into 0. At both ends the offset is exactly zero, so the
    // punch stops where it began.
    if (!(p > 0.0f) || p >= 1.0f) return 0.0f;
    const float w = std::sin(2.0f * Mathf::PI * cycles * p) * (1.0f - p);
    return w < 0.0f ? w * elasticity : w;
}

// A punch runs its progress 0..1 through the wave around the scale or position the tween
// starts from. Its own value type keeps it free of closures, so each punch reuses the storage
// of an ended one.
class PunchValue final : public detail::TweenValue {
public:
    PunchValue(Transform* t, bool scale, const Vector3& punch, float cycles, float elasticity)
        : _t(t), _scale(scale), _punch(punch), _cycles(cycles), _elasticity(elasticity) {}

    // Start and Apply use the pointer without a test, so neither may run after this.
    bool Clear() override {
        _t = nullptr;
        return true;
    }
    // Reads the base when the tween starts, not when it is created, so changes made during a delay
    // are kept. It must run before Apply, which would otherwise swing around zero.
    void Start(bool relative) override {
        _start = _scale ? _t->localScale() : _t->localPosition();
        _end = relative ? detail::TweenMath<float>::Relative(0.0f, 1.0f) : 1.0f;
    }
    void Apply(float e, int increments) override {
        using M = detail::TweenMath<float>;
        // An overshooting ease or added loop increments can push this past 1. The clamp below then
        // gives a zero offset, not more swings.
        const float p = M::Increment(M::Lerp(0.0f, _end, e), 0.0f, _end, increments);
        const Vector3 v = _start + _punch * PunchWave(Mathf::Clamp01(p), _cycles, _elasticity);
        if (_scale) _t->SetLocalScale(v);
        else _t->SetLocalPosition(v);
    }

private:
    Transform* _t;
    bool _scale;
    Vector3 _punch;
    float _cycles;
    float _elasticity;
    // Each Apply adds its offset to this fixed base, so the swings do not build up.
    Vector3 _start{0.0f};
    float _end = 1.0f;
};

Tween Punch(Transform* t, const Vector3& punch, float duration, int vibrato, float elasticity, bool scale) {
    // `vibrato` is per second: 10 over 0.5 s gives 5 cycles. At least one full cycle is kept, so a
    // zero or negative vibrato, or a very short duration, still swings once.
    const float cycles = std::max(1.0f, static_cast<float>(std::max(0, vibrato)) * std::max(0.0f, duration));
    const float elastic = Mathf::Clamp01(elasticity);
    TweenManager& manager = TweenManager::Current();
    auto value = manager.MakeValue<PunchValue>(t, scale, punch, cycles, elastic);
    // The value is moved into the new tweener, so `value` must not be used after this line.
    return Targeted(t, Tween(manager.CreateTweener(std::move(value), duration)));
}

}  // namespace

Tween DOMove(Transform* t, const Vector3& to, float duration) {
    if (!Check(t, "DOMove")) return {};
    return Targeted(t, Tweens::To([t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); }, to, duration));
}

// Axis does the null check for these wrappers; the number is the vector component to drive.
Tween DOMoveX(Transform* t, float to, float duration) { return Axis(t, 0, false, to, duration, "DOMoveX"); }
Tween DOMoveY(Transform* t, float to, float duration) { return Axis(t, 1, false, to, duration, "DOMoveY"); }
Tween DOMoveZ(Transform* t, float to, float duration) { return Axis(t, 2, false, to, duration, "DOMoveZ"); }

Tween DOLocalMove(Transform* t, const Vector3& to, float duration) {
    if (!Check(t, "DOLocalMove")) return {};
    return Targeted(t, Tweens::To([t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, to,
                                  duration));
}

Tween DOLocalMoveX(Transform* t, float to, float duration) { return Axis(t, 0, true, to, duration, "DOLocalMoveX"); }
Tween DOLocalMoveY(Transform* t, float to, float duration) { return Axis(t, 1, true, to, duration, "DOLocalMoveY"); }
Tween DOLocalMoveZ(Transform* t, float to, float duration) { return Axis(t, 2, true, to, duration, "DOLocalMoveZ"); }

Tween DORotate(Transform* t, const Vector3& euler, float duration, RotateMode mode) {
    if (!Check(t, "DORotate")) return {};
    // The last argument picks world (false) or local (true) rotation for both reading and writing.
    return Targeted(t, Rotate(t, euler, duration, mode, false));
}

Tween DOLocalRotate(Transform* t, const Vector3& euler, float duration, RotateMode mode) {
    if (!Check(t, "DOLocalRotate")) return {};
    return Targeted(t, Rotate(t, euler, duration, mode, true));
}

Tween DORotateQuaternion(Transform* t, const Quaternion& to, float duration) {
    if (!Check(t, "DORotateQuaternion")) return {};
    // Takes the end rotation as it is, with no trip through Euler angles.
    return Targeted(t, Tweens::To([t] { return t->rotation(); }, [t](Quaternion q) { t->SetRotation(q); }, to, duration));
}

Tween DOLocalRotateQuaternion(Transform* t, const Quaternion& to, float duration) {
    if (!Check(t, "DOLocalRotateQuaternion")) return {};
    return Targeted(t, Tweens::To([t] { return t->localRotation(); }, [t](Quaternion q) { t->SetLocalRotation(q); }, to,
                                  duration));
}

Tween DOScale(Transform* t, const Vector3& to, float duration) {
    if (!Check(t, "DOScale")) return {};
    return Targeted(t, Tweens::To([t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, to, duration));
}

// Uniform scale: one number fills all three components, and the vector overload does the null
// check.
Tween DOScale(Transform* t, float to, float duration) { return DOScale(t, Vector3(to), duration); }

Tween DOPunchScale(Transform* t, const Vector3& punch, float duration, int vibrato, float elasticity) {
    if (!Check(t, "DOPunchScale")) return {};
    return Punch(t, punch, duration, vibrato, elasticity, true);
}

// Differs from the scale punch only in the last flag, which makes PunchValue read and write the
// local position.
Tween DOPunchPosition(Transform* t, const Vector3& punch, float duration, int vibrato, float elasticity) {
    if (!Check(t, "DOPunchPosition")) return {};
    return Punch(t, punch, duration, vibrato, elasticity, false);
}

}  // namespace engine
