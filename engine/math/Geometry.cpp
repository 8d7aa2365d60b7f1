/*
 * Implements plane, box, rectangle and matrix operations. Constructors normalise directions and
 * normals, so dot products with them are real distances. Boxes are stored as centre and half size,
 * but their tests and growth work on the min and max corners.
 */
#include "engine/math/Geometry.h"

#include "engine/math/Mathf.h"
#include "engine/math/Vector.h"

namespace engine {

Ray::Ray(const Vector3& origin_, const Vector3& direction_)
    : origin(origin_), direction(Normalized(direction_)) {}

// distance uses the already normalised member, which is declared first: normal (0, 2, 0) through
// (0, 3, 0) gives distance -3.
Plane::Plane(const Vector3& inNormal, const Vector3& inPoint)
    : normal(Normalized(inNormal)), distance(-Dot(normal, inPoint)) {}

// d is stored as given, so it must belong to the unit normal.
Plane::Plane(const Vector3& inNormal, float d) : normal(Normalized(inNormal)), distance(d) {}

Plane::Plane(const Vector3& a, const Vector3& b, const Vector3& c)
    : normal(Normalized(Cross(b - a, c - a))), distance(-Dot(normal, a)) {}

float Plane::GetDistanceToPoint(const Vector3& point) const { return Dot(normal, point) + distance; }

bool Plane::GetSide(const Vector3& point) const { return GetDistanceToPoint(point) > 0.0f; }

Vector3 Plane::ClosestPointOnPlane(const Vector3& point) const {
    return point - normal * GetDistanceToPoint(point);
}

// Solves the plane equation for the distance along the ray. From (0, 5, 0) heading down to the
// plane y = 0, along is -1 and toPlane -5, so enter is 5. An origin on the plane returns false.
bool Plane::Raycast(const Ray& ray, float& enter) const {
    const float along = Dot(ray.direction, normal);
    const float toPlane = -Dot(ray.origin, normal) - distance;
    if (Mathf::Approximately(along, 0.0f)) {
        enter = 0.0f;
        return false;
    }
    enter = toPlane / along;
    return enter > 0.0f;
}

void Bounds::SetMinMax(const Vector3& min, const Vector3& max) {
    extents = (max - min) * 0.5f;
    center = min + extents;
}

bool Bounds::Contains(const Vector3& point) const {
    const Vector3 lo = min();
    const Vector3 hi = max();
    return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y &&
           point.z >= lo.z && point.z <= hi.z;
}

// A default box is a point at the origin, so growing it to (4, 0, 0) spans both, with centre (2,
// 0, 0).
void Bounds::Encapsulate(const Vector3& point) {
    SetMinMax(engine::Min(min(), point), engine::Max(max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
    Encapsulate(other.min());
    Encapsulate(other.max());
}

// Half of amount goes to each side: size 4 expanded by 2 becomes 6.
void Bounds::Expand(float amount) { extents += Vector3(amount * 0.5f); }

// Touching faces count as intersecting, unlike touching edges in Rect::Overlaps.
bool Bounds::Intersects(const Bounds& other) const {
    const Vector3 lo = min(), hi = max();
    const Vector3 olo = other.min(), ohi = other.max();
    return lo.x <= ohi.x && hi.x >= olo.x && lo.y <= ohi.y && hi.y >= olo.y && lo.z <= ohi.z &&
           hi.z >= olo.z;
}

// Clamps each axis; a point inside comes back unchanged, which makes SqrDistance 0 there.
Vector3 Bounds::ClosestPoint(const Vector3& point) const {
    return engine::Min(engine::Max(point, min()), max());
}

float Bounds::SqrDistance(const Vector3& point) const {
    return SqrMagnitude(point - ClosestPoint(point));
}

bool Rect::Contains(const Vector2& point) const {
    return point.x >= xMin() && point.x < xMax() && point.y >= yMin() && point.y < yMax();
}

bool Rect::Overlaps(const Rect& other) const {
    return other.xMax() > xMin() && other.xMin() < xMax() && other.yMax() > yMin() &&
           other.yMin() < yMax();
}

Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    Matrix4x4 m = glm::mat4_cast(rotation);
    // Scaling the columns applies scale before rotation; column 3 holds the translation and must
    // stay unscaled.
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = Vector4(position, 1.0f);
    return m;
}

Vector3 MultiplyPoint(const Matrix4x4& m, const Vector3& point) {
    const Vector4 r = m * Vector4(point, 1.0f);
    if (r.w == 0.0f) return Vector3(r);  // a point at infinity: leave it undivided
    return Vector3(r) / r.w;
}

Vector3 MultiplyPoint3x4(const Matrix4x4& m, const Vector3& point) {
    return Vector3(m * Vector4(point, 1.0f));
}

// With w = 0 the translation column drops out.
Vector3 MultiplyVector(const Matrix4x4& m, const Vector3& v) { return Vector3(m * Vector4(v, 0.0f)); }

}  // namespace engine
