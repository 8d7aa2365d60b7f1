#pragma once
// A path through control points: a centripetal Catmull-Rom spline (it passes through every
// point, without cusps or loops between them), open or closed. Open ends continue the first
// and last segment's direction. Positions along the path are addressed by `t`, the share of
// its length from 0 to 1 (an open path clamps t, a closed one wraps it), through a table of
// arc lengths sampled along each segment. Computed in double, returned in float.
#include <vector>

#include "engine/math/Types.h"

namespace engine {

class SplinePath {
public:
    static constexpr int DefaultSamplesPerSegment = 64;

    SplinePath() = default;
    // Consecutive duplicate points are dropped.
    explicit SplinePath(std::vector<Vector3> points, bool closed = false,
                        int samplesPerSegment = DefaultSamplesPerSegment);

    const std::vector<Vector3>& points() const { return _points; }
    bool closed() const { return _closed; }
    int SegmentCount() const;

    double Length() const { return _cumulative.empty() ? 0.0 : _cumulative.back(); }
    Vector3 EvaluatePosition(double t) const;
    // The unit direction of travel at t (zero for a path of fewer than two points).
    Vector3 EvaluateTangent(double t) const;
    // `count` points evenly spaced by length: an open path from its start to its end, a
    // closed one from its start round to just before it.
    std::vector<Vector3> Sample(int count) const;
    // The share t of the path point nearest to `point` (on the sampled path); `nearest`
    // receives that point when given.
    double FindNearest(const Vector3& point, Vector3* nearest = nullptr) const;

    // The curve at parameter u in 0..SegmentCount() (segment index + progress in it); not
    // spaced by length.
    Vector3 EvaluateCurve(double u) const;

private:
    glm::dvec3 Curve(double u) const;
    glm::dvec3 Derivative(double u) const;
    glm::dvec3 Control(int i) const;
    double ShareToParameter(double t) const;
    double WrapShare(double t) const;
    void Build();

    std::vector<Vector3> _points;
    bool _closed = false;
    int _samples = DefaultSamplesPerSegment;
    std::vector<double> _cumulative;  // arc length at parameter i / _samples
    std::vector<glm::dvec3> _table;   // curve points at the same parameters
};

}  // namespace engine
