/*
 * Derives frustum planes from a combined projection and view matrix and tests boxes against them.
 */
#include "engine/render/GeometryUtility.h"

#include <cmath>

#include "engine/math/Vector.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {
Plane FromRow(const Vector4& r) {
    const Vector3 n(r.x, r.y, r.z);
    const float len = Magnitude(n);
    // A row without a direction cannot be normalized, so it becomes an upward plane through the
    // origin.
    if (len <= 0.0f) return Plane(Vec3::up, 0.0f);
    // Scaling w by the same length keeps distances in world units: (0, 0, 2, 6) becomes normal (0,
    // 0, 1) with distance 3.
    return Plane(n / len, r.w / len);
}
}  // namespace

GeometryUtility::FrustumPlanes GeometryUtility::CalculateFrustumPlanes(const Camera& camera) {
    return CalculateFrustumPlanes(camera.projectionMatrix() * camera.worldToCameraMatrix());
}

GeometryUtility::FrustumPlanes GeometryUtility::CalculateFrustumPlanes(const Matrix4x4& m) {
    // Rows of a column-major matrix.
    auto row = [&](int i) { return Vector4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    const Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    // A point is inside when -w <= x <= w, so w + x >= 0 is the left plane and w - x >= 0 the
    // right; y and z follow suit.
    return {FromRow(r3 + r0), FromRow(r3 - r0), FromRow(r3 + r1), FromRow(r3 - r1), FromRow(r3 + r2), FromRow(r3 - r2)};
}

bool GeometryUtility::TestPlanesAABB(std::span<const Plane> planes, const Bounds& bounds) {
    for (const Plane& p : planes) {
        // The corner furthest along the plane's normal.
        const Vector3 corner = bounds.center + Vector3(std::copysign(std::fabs(bounds.extents.x), p.normal.x),
                                                       std::copysign(std::fabs(bounds.extents.y), p.normal.y),
                                                       std::copysign(std::fabs(bounds.extents.z), p.normal.z));
        // If even this corner is behind the plane, the whole box is.
        if (p.GetDistanceToPoint(corner) < 0.0f) return false;
    }
    return true;
}

}  // namespace engine
