#pragma once
// Frustum tests: the six planes of a camera's view volume (normals pointing inwards, in the
// order left, right, bottom, top, near, far) and whether a box lies at least partly inside.
#include <array>
#include <span>

#include "engine/math/Geometry.h"

namespace engine {

class Camera;

class GeometryUtility {
public:
    using FrustumPlanes = std::array<Plane, 6>;
    static FrustumPlanes CalculateFrustumPlanes(const Camera& camera);
    // From a world-to-clip matrix (projection * view, clip depth -1..1).
    static FrustumPlanes CalculateFrustumPlanes(const Matrix4x4& worldToProjection);
    // True when the box is inside or crosses every plane (a box outside any one plane is out).
    static bool TestPlanesAABB(std::span<const Plane> planes, const Bounds& bounds);
};

}  // namespace engine
