#pragma once
// Small geometric records (ray, plane, axis-aligned box, 2D rectangle) and matrix helpers.
#include "engine/math/Types.h"

namespace engine {

struct Ray {
    Vector3 origin{0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};  // unit length (zero if built from a zero vector)

    Ray() = default;
    Ray(const Vector3& origin_, const Vector3& direction_);

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// Points p with Dot(normal, p) + distance == 0.
struct Plane {
    Vector3 normal{0.0f, 1.0f, 0.0f};  // unit length
    float distance = 0.0f;

    Plane() = default;
    Plane(const Vector3& inNormal, const Vector3& inPoint);
    Plane(const Vector3& inNormal, float d);
    // Normal follows the winding a -> b -> c by the left-hand rule (Cross(b - a, c - a)).
    Plane(const Vector3& a, const Vector3& b, const Vector3& c);

    float GetDistanceToPoint(const Vector3& point) const;  // signed, positive on the normal's side
    bool GetSide(const Vector3& point) const;               // true on the normal's side
    Vector3 ClosestPointOnPlane(const Vector3& point) const;
    // Distance along the ray to the plane. False when the ray is parallel (enter = 0) or the
    // plane lies behind the origin (enter is then the negative distance).
    bool Raycast(const Ray& ray, float& enter) const;
};

// Axis-aligned box.
struct Bounds {
    Vector3 center{0.0f};
    Vector3 extents{0.0f};  // half the size

    Bounds() = default;
    Bounds(const Vector3& center_, const Vector3& size) : center(center_), extents(size * 0.5f) {}

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void SetMinMax(const Vector3& min, const Vector3& max);

    bool Contains(const Vector3& point) const;  // faces included
    void Encapsulate(const Vector3& point);
    void Encapsulate(const Bounds& other);
    void Expand(float amount);  // grows the size by amount on every axis
    bool Intersects(const Bounds& other) const;
    Vector3 ClosestPoint(const Vector3& point) const;
    float SqrDistance(const Vector3& point) const;
};

struct Rect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    Vector2 position() const { return {x, y}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    // The minimum edges belong to the rectangle, the maximum ones do not.
    bool Contains(const Vector2& point) const;
    bool Overlaps(const Rect& other) const;

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

// Translation * rotation * scale.
Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
// Transforms a point, dividing by w (projective matrices included).
Vector3 MultiplyPoint(const Matrix4x4& m, const Vector3& point);
// Transforms a point by an affine matrix (no division by w).
Vector3 MultiplyPoint3x4(const Matrix4x4& m, const Vector3& point);
// Transforms a direction: rotation and scale only.
Vector3 MultiplyVector(const Matrix4x4& m, const Vector3& v);

}  // namespace engine
