/*
 * Keeps knots in local space together with a path built from them on demand. Changing the knots
 * only marks the path dirty, and the next query rebuilds it through spline(). Queries run on the
 * local path and pass results through the transform, so moving the object needs no rebuild.
 * Because spline() may rewrite the cached path inside const methods, the first query after a
 * change must not run in parallel with others.
 */
#include "engine/spline/SplineContainer.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"

namespace engine {

ENGINE_COMPONENT(SplineContainer);

void SplineContainer::Fields(FieldVisitor& v) {
    v("knots", _knots);
    v("closed", _closed);
    _dirty = true;  // a loader writes through here
}

const SplinePath& SplineContainer::spline() const {
    if (_dirty) {
        _path = SplinePath(_knots, _closed);
        _dirty = false;
    }
    return _path;
}

void SplineContainer::SetSpline(SplinePath path) {
    // Both copies must be taken before the move below empties the argument.
    _knots = path.points();
    _closed = path.closed();
    _path = std::move(path);
    _dirty = false;
}

void SplineContainer::SetKnots(std::vector<Vector3> localPoints, bool closed) {
    _knots = std::move(localPoints);
    _closed = closed;
    _dirty = true;
}

Vector3 SplineContainer::EvaluatePosition(double t) const { return transform()->TransformPoint(spline().EvaluatePosition(t)); }

Vector3 SplineContainer::EvaluateTangent(double t) const {
    // Scale in the transform changes the vector's length, so it is normalised again in world
    // space.
    return Normalized(transform()->TransformVector(spline().EvaluateTangent(t)));
}

double SplineContainer::CalculateLength() const {
    const SplinePath& path = spline();
    // Three open knots have 2 segments, so 2 * 64 + 1 = 129 points; a path without segments gives
    // 1 and has no length.
    const int count = path.SegmentCount() * SplinePath::DefaultSamplesPerSegment + 1;
    if (count < 2) return 0.0;
    const Transform* t = transform();
    double length = 0.0;
    Vector3 prev = t->TransformPoint(path.EvaluateCurve(0.0));
    for (int i = 1; i < count; ++i) {
        const Vector3 p = t->TransformPoint(path.EvaluateCurve(static_cast<double>(i) / SplinePath::DefaultSamplesPerSegment));
        length += static_cast<double>(Distance(prev, p));
        prev = p;
    }
    return length;
}

std::vector<Vector3> SplineContainer::Sample(int count) const {
    std::vector<Vector3> out = spline().Sample(count);
    for (Vector3& p : out) p = transform()->TransformPoint(p);
    return out;
}

double SplineContainer::FindNearest(const Vector3& worldPoint, Vector3* nearestWorld) const {
    Vector3 local;
    const double t = spline().FindNearest(transform()->InverseTransformPoint(worldPoint), &local);
    if (nearestWorld) *nearestWorld = transform()->TransformPoint(local);
    return t;
}

}  // namespace engine
