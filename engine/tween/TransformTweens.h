#pragma once
// Tween shortcuts on a transform. The transform is the tween's target: KillTarget(transform)
// ends them, and destroying its object ends them silently.
#include "engine/math/Types.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;

enum class RotateMode {
    Fast,           // to the end rotation along the shortest path
    FastBeyond360,  // through the Euler angles from the current ones, so 720 spins twice
    WorldAxisAdd,   // adds the Euler angles about the world axes
    LocalAxisAdd,   // adds the Euler angles about the transform's own axes
};

Tween DOMove(Transform* t, const Vector3& to, float duration);
Tween DOMoveX(Transform* t, float to, float duration);
Tween DOMoveY(Transform* t, float to, float duration);
Tween DOMoveZ(Transform* t, float to, float duration);
Tween DOLocalMove(Transform* t, const Vector3& to, float duration);
Tween DOLocalMoveX(Transform* t, float to, float duration);
Tween DOLocalMoveY(Transform* t, float to, float duration);
Tween DOLocalMoveZ(Transform* t, float to, float duration);

// `euler` in degrees; how it is reached follows `mode`.
Tween DORotate(Transform* t, const Vector3& euler, float duration, RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(Transform* t, const Vector3& euler, float duration, RotateMode mode = RotateMode::Fast);
Tween DORotateQuaternion(Transform* t, const Quaternion& to, float duration);
Tween DOLocalRotateQuaternion(Transform* t, const Quaternion& to, float duration);

Tween DOScale(Transform* t, const Vector3& to, float duration);
Tween DOScale(Transform* t, float to, float duration);

// Swings the local scale (position) by `punch` and back, `vibrato` times a second with a
// falling amplitude, ending exactly where it started. elasticity 0..1: how far each swing
// goes back past the start (0: never, 1: as far as it went out).
Tween DOPunchScale(Transform* t, const Vector3& punch, float duration, int vibrato = 10, float elasticity = 1.0f);
Tween DOPunchPosition(Transform* t, const Vector3& punch, float duration, int vibrato = 10, float elasticity = 1.0f);

}  // namespace engine
