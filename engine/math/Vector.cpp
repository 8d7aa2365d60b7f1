/*
 * Implements the 2D and 3D vector arithmetic that is not inline. It holds no state; the only value
 * carried between calls is the velocity SmoothDamp reads and writes back through its reference.
 * Formulas that do not depend on the dimension are templates here, and the public overloads
 * forward to them. Those templates compare squared lengths and take a square root only when a
 * vector has to be rescaled.
 */
#include "engine/math/Vector.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

// The spring shared by the 2D and 3D forms, written once over any glm float vector.
template <class V>
V SmoothDampImpl(const V& current, V target, V& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    // The floor keeps the division below finite when smoothTime is zero or negative.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) without calling exp. With smoothTime 0.5 and deltaTime 0.25, omega is
    // 4, x is 1 and decay is 1 / 2.715, about 0.368.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    // The working target moves closer when the gap is clamped, so the real goal is kept for the
    // overshoot test.
    const V originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    V change = current - target;
    const float sqr = glm::dot(change, change);
    // Limits the gap the spring sees, which bounds its pull. An infinite maxSpeed makes this test
    // false and leaves the gap whole.
    if (sqr > maxChange * maxChange) change = change / std::sqrt(sqr) * maxChange;
    target = current - change;

    // With deltaTime 0 this term is zero and decay is 1, so position and velocity both come out
    // unchanged.
    const V temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    V output = target + (change + temp) * decay;

    // Stop on the target rather than pass it.
    if (glm::dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        // Velocity left over here would carry the next call past the target again.
        velocity = V(0.0f);
    }
    return output;
}

// Returns target itself once it is in reach, so repeated calls end exactly on it. The sqr == 0
// test also prevents a division by zero below. A negative maxDistanceDelta skips the reach test
// and moves away from target.
template <class V>
V MoveTowardsImpl(const V& current, const V& target, float maxDistanceDelta) {
    const V to = target - current;
    const float sqr = glm::dot(to, to);
    if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + to / std::sqrt(sqr) * maxDistanceDelta;
}

// Keeps the direction and shortens the length: (3, 4) with maxLength 2.5 becomes (1.5, 2). A zero
// vector fails the test, so it is never divided by its length.
template <class V>
V ClampMagnitudeImpl(const V& v, float maxLength) {
    const float sqr = glm::dot(v, v);
    if (sqr > maxLength * maxLength) return v / std::sqrt(sqr) * maxLength;
    return v;
}

}  // namespace

// --- Vector3 ---



Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    return MoveTowardsImpl(current, target, maxDistanceDelta);
}


// Angle gives the size and the cross product only the sign, so the length of axis does not matter.
// From right to up about forward, the cross product is (0, 0, 1) and the result is +90.
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

// Dividing by the squared length means onNormal need not be unit length: (3, 4, 0) on (2, 0, 0)
// gives 2 * 6 / 4 = 3 along x.
Vector3 Project(const Vector3& v, const Vector3& onNormal) {
    const float sqr = Dot(onNormal, onNormal);
    if (sqr < Mathf::Epsilon) return Vec3::zero;
    return onNormal * Dot(v, onNormal) / sqr;
}

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    const float sqr = Dot(planeNormal, planeNormal);
    // Without a usable normal there is no plane to flatten onto, so v is returned as it came.
    if (sqr < Mathf::Epsilon) return v;
    return v - planeNormal * Dot(v, planeNormal) / sqr;
}

// inNormal must be unit length, as nothing here normalises it. (1, -1, 0) against up gives (1, 1,
// 0).
Vector3 Reflect(const Vector3& inDirection, const Vector3& inNormal) {
    return -2.0f * Dot(inNormal, inDirection) * inNormal + inDirection;
}

Vector3 ClampMagnitude(const Vector3& v, float maxLength) { return ClampMagnitudeImpl(v, maxLength); }
Vector3 Scale(const Vector3& a, const Vector3& b) { return a * b; }
Vector3 Min(const Vector3& a, const Vector3& b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
}
Vector3 Max(const Vector3& a, const Vector3& b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
}

Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                   float smoothTime, float maxSpeed, float deltaTime) {
    return SmoothDampImpl(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

bool NearlyEqual(const Vector3& a, const Vector3& b) {
    return SqrMagnitude(a - b) < kNormalizeEpsilon * kNormalizeEpsilon;
}

// --- Vector2 ---

float Magnitude(const Vector2& v) { return std::sqrt(SqrMagnitude(v)); }
float SqrMagnitude(const Vector2& v) { return v.x * v.x + v.y * v.y; }
float Distance(const Vector2& a, const Vector2& b) { return Magnitude(a - b); }
float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }

Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}
Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * t; }

Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
    return MoveTowardsImpl(current, target, maxDistanceDelta);
}


float SignedAngle(const Vector2& from, const Vector2& to) {
    // The sign comes from the z component of the 3D cross product: (1, 0) to (0, 1) gives 1, hence
    // +90.
    return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }

Vector2 Reflect(const Vector2& inDirection, const Vector2& inNormal) {
    return -2.0f * Dot(inNormal, inDirection) * inNormal + inDirection;
}

Vector2 ClampMagnitude(const Vector2& v, float maxLength) { return ClampMagnitudeImpl(v, maxLength); }
Vector2 Scale(const Vector2& a, const Vector2& b) { return a * b; }
Vector2 Min(const Vector2& a, const Vector2& b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
Vector2 Max(const Vector2& a, const Vector2& b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }

Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity,
                   float smoothTime, float maxSpeed, float deltaTime) {
    return SmoothDampImpl(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

bool NearlyEqual(const Vector2& a, const Vector2& b) {
    return SqrMagnitude(a - b) < kNormalizeEpsilon * kNormalizeEpsilon;
}

}  // namespace engine
