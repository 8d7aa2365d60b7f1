/*
 * Holds an obstacle's shape, dimensions, centre and carving flag as plain values. Dimensions for
 * both shapes are stored side by side, and setters neither validate nor adjust one another.
 */
#pragma once
// A shape that path-following agents avoid (settings only, headless).
#include "engine/core/Behaviour.h"
#include "engine/core/Enum.h"
#include "engine/math/Types.h"

namespace engine {

ENGINE_ENUM(NavMeshObstacleShape, int, Capsule, Box);

class NavMeshObstacle : public Behaviour {
public:
    void Fields(FieldVisitor& v) override;
    NavMeshObstacleShape shape() const { return _shape; }
    // Switching shape leaves radius, height and size untouched, so values set earlier are still
    // there after switching back.
    void SetShape(NavMeshObstacleShape s) { _shape = s; }
    float radius() const { return _radius; }
    void SetRadius(float r) { _radius = r; }
    float height() const { return _height; }
    void SetHeight(float h) { _height = h; }
    Vector3 size() const { return _size; }
    void SetSize(const Vector3& s) { _size = s; }
    Vector3 center() const { return _center; }
    void SetCenter(const Vector3& c) { _center = c; }
    bool carving() const { return _carving; }
    void SetCarving(bool on) { _carving = on; }

private:
    NavMeshObstacleShape _shape = NavMeshObstacleShape::Box;
    float _radius = 0.5f;
    float _height = 1.0f;
    Vector3 _size{1.0f, 1.0f, 1.0f};
    Vector3 _center{0.0f};
    bool _carving = false;
};

}  // namespace engine
