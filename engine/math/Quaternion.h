#pragma once
// Rotation helpers with the engine's conventions: Euler order Z, then X, then Y;
// angles in degrees; eulerAngles read back in 0..360.
#include "engine/math/Types.h"

namespace engine {

Quaternion Euler(const Vector3& degrees);
Quaternion Euler(float x, float y, float z);
Vector3 EulerAngles(const Quaternion& q);  // each component in [0, 360)
Quaternion AngleAxis(float degrees, const Vector3& axis);
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vec3::up);
Quaternion FromToRotation(const Vector3& from, const Vector3& to);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);  // t clamped to 0..1
Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
Quaternion Inverse(const Quaternion& q);
Quaternion Normalize(const Quaternion& q);
// Degrees, 0..180; below about 0.16 degrees (|dot| > 1 - 1e-6) the angle reads as 0.
float Angle(const Quaternion& a, const Quaternion& b);
float Dot(const Quaternion& a, const Quaternion& b);
// The same rotation within tolerance: dot above 1 - 1e-6 (q and -q count as different).
bool NearlyEqual(const Quaternion& a, const Quaternion& b);

}  // namespace engine
