#pragma once
// A spline path held in the local space of its transform; evaluation answers in world space.
// Editor fields: "knots" (local points) and "closed". Shares t run 0..1 along the local
// path's length (under a non-uniform scale the world spacing follows the local one).
#include <vector>

#include "engine/core/Component.h"
#include "engine/spline/SplinePath.h"

namespace engine {

class SplineContainer : public Component {
public:
    const SplinePath& spline() const;
    void SetSpline(SplinePath path);
    void SetKnots(std::vector<Vector3> localPoints, bool closed = false);

    Vector3 EvaluatePosition(double t) const;
    Vector3 EvaluateTangent(double t) const;  // unit, world space
    // World length (the local one times the scale, summed over the sampled path).
    double CalculateLength() const;
    std::vector<Vector3> Sample(int count) const;
    double FindNearest(const Vector3& worldPoint, Vector3* nearestWorld = nullptr) const;

    void Fields(FieldVisitor& v) override;

private:
    std::vector<Vector3> _knots;
    bool _closed = false;
    mutable SplinePath _path;
    mutable bool _dirty = true;
};

}  // namespace engine
