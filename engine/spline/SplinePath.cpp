/*
 * Builds a smooth curve through control points and lets callers address it by share of its length.
 * The constructor filters the points, then Build samples the curve into two parallel arrays,
 * positions and running lengths. Evaluation turns a share into a curve parameter through the
 * lengths and computes the curve itself there, while FindNearest works on the straight chords
 * between samples. No method edits the points after construction, so the arrays stay in step with
 * them.
 */
#include "engine/spline/SplinePath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

using dvec3 = glm::dvec3;

// Knot spacing of the centripetal form: the square root of the distance between points.
double Knot(const dvec3& a, const dvec3& b) { return std::max(std::sqrt(glm::length(b - a)), 1e-9); }

// Gives a at ta and b at tb, and extrapolates outside that interval, which the pyramid below
// relies on. The two times must differ; the lower bound in Knot sees to that.
dvec3 Mix(const dvec3& a, double ta, const dvec3& b, double tb, double t) {
    return a * ((tb - t) / (tb - ta)) + b * ((t - ta) / (tb - ta));
}

// Barry and Goldman's pyramid for the segment p1 -> p2, at u in 0..1.
dvec3 CentripetalPoint(const dvec3& p0, const dvec3& p1, const dvec3& p2, const dvec3& p3, double u) {
    // Distances of 1, 4 and 1 between the points give times 0, 1, 3 and 4, and u = 0.5 then means
    // t = 2.
    const double t0 = 0.0;
    const double t1 = t0 + Knot(p0, p1);
    const double t2 = t1 + Knot(p1, p2);
    const double t3 = t2 + Knot(p2, p3);
    const double t = t1 + (t2 - t1) * u;
    const dvec3 a1 = Mix(p0, t0, p1, t1, t);
    const dvec3 a2 = Mix(p1, t1, p2, t2, t);
    const dvec3 a3 = Mix(p2, t2, p3, t3, t);
    const dvec3 b1 = Mix(a1, t0, a2, t2, t);
    const dvec3 b2 = Mix(a2, t1, a3, t3, t);
    // At u = 0 this comes to p1 and at u = 1 to p2, so neighbouring segments meet at their shared
    // point.
    return Mix(b1, t1, b2, t2, t);
}

Vector3 ToFloat(const dvec3& v) { return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)}; }

}  // namespace

SplinePath::SplinePath(std::vector<Vector3> points, bool closed, int samplesPerSegment)
    : _closed(closed), _samples(std::max(1, samplesPerSegment)) {
    // Each point is compared with the last one kept, so a run of tiny steps collapses until it has
    // moved more than 1e-6.
    for (const Vector3& p : points)
        if (_points.empty() || glm::length(glm::dvec3(p) - glm::dvec3(_points.back())) > 1e-6) _points.push_back(p);
    // A closed path already returns to its start, so a repeated first point at the end would add a
    // segment of no length. Four corners plus the first again leave 4 points and 4 segments.
    if (_closed && _points.size() > 1 && glm::length(glm::dvec3(_points.front()) - glm::dvec3(_points.back())) <= 1e-6)
        _points.pop_back();
    Build();
}

int SplinePath::SegmentCount() const {
    const int n = static_cast<int>(_points.size());
    if (n < 2) return 0;
    return _closed ? n : n - 1;
}

// An open path needs two points here; Curve ensures this by returning early when there are no
// segments.
dvec3 SplinePath::Control(int i) const {
    const int n = static_cast<int>(_points.size());
    // The remainder of a negative number is negative in C++, hence the second step: with n = 4,
    // index -1 gives -1 + 4 = 3.
    if (_closed) return dvec3(_points[static_cast<size_t>(((i % n) + n) % n)]);
    // Open ends: a point mirrored through the end continues the end segment.
    if (i < 0) return 2.0 * dvec3(_points[0]) - dvec3(_points[1]);
    if (i >= n) return 2.0 * dvec3(_points[static_cast<size_t>(n - 1)]) - dvec3(_points[static_cast<size_t>(n - 2)]);
    return dvec3(_points[static_cast<size_t>(i)]);
}

dvec3 SplinePath::Curve(double u) const {
    const int segments = SegmentCount();
    if (segments == 0) return _points.empty() ? dvec3(0.0) : dvec3(_points[0]);
    u = std::clamp(u, 0.0, static_cast<double>(segments));
    // The very end belongs to the last segment: with 3 segments, u = 3 becomes segment 2 with
    // local = 1.
    int seg = std::min(static_cast<int>(std::floor(u)), segments - 1);
    const double local = u - seg;
    return CentripetalPoint(Control(seg - 1), Control(seg), Control(seg + 1), Control(seg + 2), local);
}

dvec3 SplinePath::Derivative(double u) const {
    const double segments = SegmentCount();
    constexpr double h = 1e-5;
    // A central difference over a small step. At an open end one side is cut off, so the division
    // below uses the real distance b - a rather than 2h.
    double a = u - h, b = u + h;
    if (!_closed) {
        a = std::max(a, 0.0);
        b = std::min(b, segments);
    }
    // A closed path is differentiated across its seam: with 4 segments, -0.00001 is read as
    // 3.99999.
    auto at = [&](double x) { return _closed ? Curve(x - segments * std::floor(x / segments)) : Curve(x); };
    return (at(b) - at(a)) / (b - a);
}

void SplinePath::Build() {
    _cumulative.clear();
    _table.clear();
    const int segments = SegmentCount();
    if (segments == 0) return;
    const int count = segments * _samples;
    _cumulative.reserve(static_cast<size_t>(count) + 1);
    _table.reserve(static_cast<size_t>(count) + 1);
    double length = 0.0;
    dvec3 prev = Curve(0.0);
    _table.push_back(prev);
    _cumulative.push_back(0.0);
    // Entry i belongs to parameter i / _samples, which ShareToParameter relies on. On a closed
    // path the last entry is the start point again, so the length includes the closing segment.
    for (int i = 1; i <= count; ++i) {
        const dvec3 p = Curve(static_cast<double>(i) / _samples);
        length += glm::length(p - prev);
        _table.push_back(p);
        _cumulative.push_back(length);
        prev = p;
    }
}

double SplinePath::WrapShare(double t) const {
    if (!std::isfinite(t)) return 0.0;
    // 1.25 becomes 0.25 and -0.25 becomes 0.75; exactly 1 becomes 0.
    if (_closed) return t - std::floor(t);
    return std::clamp(t, 0.0, 1.0);
}

double SplinePath::ShareToParameter(double t) const {
    if (_cumulative.size() < 2) return 0.0;
    const double total = Length();
    if (total <= 0.0) return 0.0;
    const double s = WrapShare(t) * total;
    // Finds the first sample beyond s. With lengths 0, 2, 6 and one sample per segment, share 0.5
    // gives s = 3, so i = 1, frac = 1 / 4 and the parameter is 1.25.
    auto it = std::upper_bound(_cumulative.begin(), _cumulative.end(), s);
    // No entry exceeds the total, so share 1 on an open path lands here and means the end.
    if (it == _cumulative.end()) return static_cast<double>(SegmentCount());
    const size_t i = static_cast<size_t>(std::max<std::ptrdiff_t>(1, it - _cumulative.begin())) - 1;
    const double span = _cumulative[i + 1] - _cumulative[i];
    const double frac = span > 0.0 ? (s - _cumulative[i]) / span : 0.0;
    return (static_cast<double>(i) + frac) / _samples;
}

Vector3 SplinePath::EvaluateCurve(double u) const { return ToFloat(Curve(u)); }

Vector3 SplinePath::EvaluatePosition(double t) const {
    if (_points.empty()) return Vec3::zero;
    return ToFloat(Curve(ShareToParameter(t)));
}

Vector3 SplinePath::EvaluateTangent(double t) const {
    if (SegmentCount() == 0) return Vec3::zero;
    const dvec3 d = Derivative(ShareToParameter(t));
    const double len = glm::length(d);
    return len > 1e-12 ? ToFloat(d / len) : Vec3::zero;
}

std::vector<Vector3> SplinePath::Sample(int count) const {
    std::vector<Vector3> out;
    if (count <= 0) return out;
    out.reserve(static_cast<size_t>(count));
    if (count == 1) {
        out.push_back(EvaluatePosition(0.0));
        return out;
    }
    // Five open points step by 0.25 and include both ends; four closed ones also step by 0.25 but
    // stop at 0.75, as share 1 would repeat the start.
    const double step = _closed ? 1.0 / count : 1.0 / (count - 1);
    for (int i = 0; i < count; ++i) out.push_back(EvaluatePosition(_closed ? i * step : std::min(1.0, i * step)));
    return out;
}

double SplinePath::FindNearest(const Vector3& point, Vector3* nearest) const {
    if (_table.size() < 2 || Length() <= 0.0) {
        if (nearest) *nearest = _points.empty() ? Vec3::zero : _points[0];
        return 0.0;
    }
    const dvec3 p(point);
    double best = std::numeric_limits<double>::infinity();
    double bestS = 0.0;
    dvec3 bestPoint = _table[0];
    for (size_t i = 0; i + 1 < _table.size(); ++i) {
        const dvec3 a = _table[i], b = _table[i + 1];
        const dvec3 ab = b - a;
        const double len2 = glm::dot(ab, ab);
        // Projects the point onto the chord and holds the result between its ends; a chord of no
        // length counts as its start.
        const double f = len2 > 0.0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0, 1.0) : 0.0;
        const dvec3 q = a + ab * f;
        const double d2 = glm::dot(p - q, p - q);
        // The strict comparison keeps the earliest place when several are equally near.
        if (d2 < best) {
            best = d2;
            bestS = _cumulative[i] + (_cumulative[i + 1] - _cumulative[i]) * f;
            bestPoint = q;
        }
    }
    if (nearest) *nearest = ToFloat(bestPoint);
    const double share = bestS / Length();
    // The end of a closed path is its start, so both are reported as share 0.
    return _closed && share >= 1.0 ? 0.0 : share;
}

}  // namespace engine
