#pragma once
// Vector helpers with the engine's conventions: float arithmetic, angles in degrees,
// normalising a vector shorter than 1e-5 gives zero, the angle with a (near) zero vector is 0.
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Types.h"

namespace engine {

// Shorter than this, a vector has no direction.
inline constexpr float kNormalizeEpsilon = 1e-5f;
// Below this squared magnitude, a vector counts as zero for angles.
inline constexpr float kAngleEpsilonSqr = 1e-15f;

// Small helpers are inline: they sit in every hot loop. Written once over any glm float vector.
namespace detail {
template <class V>
V NormalizedOf(const V& v) {
    const float mag = std::sqrt(glm::dot(v, v));
    if (mag > kNormalizeEpsilon) return v / mag;
    return V(0.0f);
}
template <class V>
float AngleOf(const V& from, const V& to) {
    const float sqrFrom = glm::dot(from, from);
    const float sqrTo = glm::dot(to, to);
    if (sqrFrom < kAngleEpsilonSqr || sqrTo < kAngleEpsilonSqr) return 0.0f;
    const float cosine = Mathf::Clamp(glm::dot(from, to) / std::sqrt(sqrFrom * sqrTo), -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}
}  // namespace detail

// --- Vector3 ---
inline float SqrMagnitude(const Vector3& v) { return v.x * v.x + v.y * v.y + v.z * v.z; }
inline float Magnitude(const Vector3& v) { return std::sqrt(SqrMagnitude(v)); }
inline Vector3 Normalized(const Vector3& v) { return detail::NormalizedOf(v); }
inline float Distance(const Vector3& a, const Vector3& b) { return Magnitude(a - b); }
inline float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vector3 Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);  // t clamped to 0..1
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
inline float Angle(const Vector3& from, const Vector3& to) { return detail::AngleOf(from, to); }  // degrees, 0..180
// Angle from -> to, negative when the turn is clockwise seen from the tip of axis.
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
Vector3 Project(const Vector3& v, const Vector3& onNormal);
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
Vector3 Reflect(const Vector3& inDirection, const Vector3& inNormal);
Vector3 ClampMagnitude(const Vector3& v, float maxLength);
Vector3 Scale(const Vector3& a, const Vector3& b);
Vector3 Min(const Vector3& a, const Vector3& b);
Vector3 Max(const Vector3& a, const Vector3& b);
// Critically damped spring towards target; currentVelocity is carried between calls and the
// step is capped at maxSpeed.
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                   float smoothTime, float maxSpeed, float deltaTime);
// Equal within tolerance: distance below 1e-5.
bool NearlyEqual(const Vector3& a, const Vector3& b);

// --- Vector2 ---
float Magnitude(const Vector2& v);
float SqrMagnitude(const Vector2& v);
inline Vector2 Normalized(const Vector2& v) { return detail::NormalizedOf(v); }
float Distance(const Vector2& a, const Vector2& b);
float Dot(const Vector2& a, const Vector2& b);
Vector2 Lerp(const Vector2& a, const Vector2& b, float t);  // t clamped to 0..1
Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t);
Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta);
inline float Angle(const Vector2& from, const Vector2& to) { return detail::AngleOf(from, to); }  // degrees, 0..180
float SignedAngle(const Vector2& from, const Vector2& to);  // positive counter-clockwise
Vector2 Perpendicular(const Vector2& v);                    // rotated 90 degrees counter-clockwise
Vector2 Reflect(const Vector2& inDirection, const Vector2& inNormal);
Vector2 ClampMagnitude(const Vector2& v, float maxLength);
Vector2 Scale(const Vector2& a, const Vector2& b);
Vector2 Min(const Vector2& a, const Vector2& b);
Vector2 Max(const Vector2& a, const Vector2& b);
Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity,
                   float smoothTime, float maxSpeed, float deltaTime);
bool NearlyEqual(const Vector2& a, const Vector2& b);

}  // namespace engine
