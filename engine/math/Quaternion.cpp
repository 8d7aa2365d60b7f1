#include "engine/math/Quaternion.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector.h"

namespace engine {
namespace {

// Two rotations this close (|dot| above 1 - 1e-6) count as the same one.
constexpr float kSameRotationDot = 1.0f - 1e-6f;

float WrapDegrees360(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0) wrapped += 360.0;
    float result = static_cast<float>(wrapped);
    // A tiny negative angle wraps to just under 360, which may round up to 360 in float.
    if (result >= 360.0f) result = 0.0f;
    return result;
}

}  // namespace

Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

Quaternion Euler(float x, float y, float z) {
    // Z is applied first, then X, then Y: q = qY * qX * qZ.
    const Quaternion qx = AngleAxis(x, Vec3::right);
    const Quaternion qy = AngleAxis(y, Vec3::up);
    const Quaternion qz = AngleAxis(z, Vec3::forward);
    return qy * qx * qz;
}

Vector3 EulerAngles(const Quaternion& q) {
    const double len = std::sqrt(static_cast<double>(Dot(q, q)));
    if (len < 1e-20) return Vec3::zero;
    const double w = q.w / len, x = q.x / len, y = q.y / len, z = q.z / len;

    // Entries of the rotation matrix R = Ry * Rx * Rz that isolate each angle.
    const double m00 = 1.0 - 2.0 * (y * y + z * z);
    const double m02 = 2.0 * (x * z + w * y);
    const double m10 = 2.0 * (x * y + w * z);
    const double m11 = 1.0 - 2.0 * (x * x + z * z);
    const double m12 = 2.0 * (y * z - w * x);
    const double m20 = 2.0 * (x * z - w * y);
    const double m22 = 1.0 - 2.0 * (x * x + y * y);

    constexpr double toDeg = 180.0 / 3.14159265358979323846;
    const double cosPitch = std::hypot(m10, m11);
    const double pitch = std::atan2(-m12, cosPitch);
    double yaw = 0.0;
    double roll = 0.0;
    if (cosPitch > 1e-6) {
        yaw = std::atan2(m02, m22);
        roll = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: yaw and roll share one axis, so give it all to yaw.
        yaw = std::atan2(-m20, m00);
    }
    return {WrapDegrees360(pitch * toDeg), WrapDegrees360(yaw * toDeg), WrapDegrees360(roll * toDeg)};
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    const Vector3 n = Normalized(axis);
    if (n == Vec3::zero) return QuaternionIdentity;
    const float half = degrees * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return Quaternion(std::cos(half), n.x * s, n.y * s, n.z * s);
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 f = Normalized(forward);
    if (f == Vec3::zero) return QuaternionIdentity;
    Vector3 right = Cross(Normalized(up), f);
    if (SqrMagnitude(right) < 1e-10f) {
        // Up gives no hint (parallel to forward, or zero): take the shortest turn onto forward.
        return FromToRotation(Vec3::forward, f);
    }
    right = Normalized(right);
    const Vector3 trueUp = Cross(f, right);
    return Normalize(glm::quat_cast(glm::mat3(right, trueUp, f)));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = Normalized(from);
    const Vector3 b = Normalized(to);
    if (a == Vec3::zero || b == Vec3::zero) return QuaternionIdentity;
    const float d = Dot(a, b);
    if (d >= kSameRotationDot) return QuaternionIdentity;
    if (d <= -kSameRotationDot) {
        // Opposite directions: any axis perpendicular to from will do.
        Vector3 axis = Cross(Vec3::right, a);
        if (SqrMagnitude(axis) < 1e-6f) axis = Cross(Vec3::up, a);
        return AngleAxis(180.0f, axis);
    }
    const Vector3 c = Cross(a, b);
    return Normalize(Quaternion(1.0f + d, c.x, c.y, c.z));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    Quaternion end = b;
    float cosine = Dot(a, b);
    if (cosine < 0.0f) {  // take the short way round
        end = -end;
        cosine = -cosine;
    }
    if (cosine > 0.9995f) {
        // Nearly the same rotation: sin(theta) is too small to divide by.
        return Normalize(a + (end - a) * t);
    }
    const float theta = std::acos(cosine);
    const float sinTheta = std::sin(theta);
    const float wa = std::sin((1.0f - t) * theta) / sinTheta;
    const float wb = std::sin(t * theta) / sinTheta;
    return Normalize(a * wa + end * wb);
}

Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Mathf::Clamp01(t);
    const Quaternion end = Dot(a, b) < 0.0f ? -b : b;
    return Normalize(a * (1.0f - t) + end * t);
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Quaternion Inverse(const Quaternion& q) {
    const float sqr = Dot(q, q);
    if (sqr < Mathf::Epsilon) return QuaternionIdentity;
    return glm::conjugate(q) / sqr;
}

Quaternion Normalize(const Quaternion& q) {
    const float len = std::sqrt(Dot(q, q));
    if (len < Mathf::Epsilon) return QuaternionIdentity;
    return q / len;
}

float Angle(const Quaternion& a, const Quaternion& b) {
    const float d = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
    if (d > kSameRotationDot) return 0.0f;
    return std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

float Dot(const Quaternion& a, const Quaternion& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

bool NearlyEqual(const Quaternion& a, const Quaternion& b) { return Dot(a, b) > kSameRotationDot; }

}  // namespace engine
