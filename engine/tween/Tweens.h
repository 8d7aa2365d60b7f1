#pragma once
// Tweens of any value through a getter and a setter, delayed calls, and control by target.
//
//   Tweens::To([&] { return speed; }, [&](float v) { speed = v; }, 10.0f, 2.0f);
//   Tweens::DelayedCall(1.5f, [] { ... });               // unscaled time unless told
//   Tweens::KillTarget(transform);                        // every tween on that target
#include <functional>
#include <string_view>

#include "engine/math/Types.h"
#include "engine/tween/Tween.h"

namespace engine::Tweens {

// The start value is read through the getter when the tween starts (after its delay).
Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration);
Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 endValue, float duration);
Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue, float duration);
Tween To(std::function<Vector4()> getter, std::function<void(Vector4)> setter, Vector4 endValue, float duration);
Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue, float duration);
// Slerps along the shortest path.
Tween To(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter, Quaternion endValue, float duration);

// Calls `callback` once `seconds` have passed: real (unscaled) seconds unless ignoreTimeScale
// is false. Kill the returned handle to cancel it.
Tween DelayedCall(float seconds, std::function<void()> callback, bool ignoreTimeScale = true);

// Every tween and sequence (not the ones inside sequences) whose target is `target`.
// Kill leaves the values and fires only OnKill; complete = true jumps to the end and fires
// OnComplete first. Returns how many were ended.
int KillTarget(const void* target, bool complete = false);
int CompleteTarget(const void* target);
int KillId(std::string_view id, bool complete = false);
int KillAll(bool complete = false);
bool IsTweening(const void* target);

// Active tweens and delayed calls / sequences / playing top-level tweens.
int ActiveTweens();
int ActiveSequences();
int PlayingTweens();

}  // namespace engine::Tweens
