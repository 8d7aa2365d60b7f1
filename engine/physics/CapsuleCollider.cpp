/*
 * Turns radius, height and axis into a Bullet shape sized for the transform's scale. The setters
 * store a value and then call ShapeChanged, so a registered collider is reported to the physics
 * world after each accepted change.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/physics/PhysicsEntries.h"

namespace engine {

ENGINE_COMPONENT(CapsuleCollider);

void CapsuleCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v("radius", _radius);
    v("height", _height);
    v("direction", _direction);
}

void CapsuleCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    _height = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
    if (direction < 0 || direction > 2) {
        Log::Errorf("CapsuleCollider direction must be 0, 1 or 2 (X, Y, Z), not {}", direction);
        return;
    }
    _direction = direction;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vector3& lossyScale) const {
    const Vector3 s{std::fabs(lossyScale.x), std::fabs(lossyScale.y), std::fabs(lossyScale.z)};
    // Fields hands _direction to the visitor without SetDirection's check, so a bad value falls
    // back to Y here instead of indexing outside the scale.
    const int a = (_direction >= 0 && _direction <= 2) ? _direction : 1;
    const float across = std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
    const float radius = std::max(std::fabs(_radius) * across, 1e-4f);
    const float height = std::fabs(_height) * s[a];
    // Bullet wants the length without the caps. Radius 0.5 and height 2 at scale 1 leave 1; with X
    // scaled by 2 the radius is 1, nothing is left, and a sphere results.
    const float between = height - 2.0f * radius;  // distance between the caps' centres
    if (between <= 1e-5f) return std::make_unique<btSphereShape>(radius);
    switch (a) {
        case 0: return std::make_unique<btCapsuleShapeX>(radius, between);
        case 2: return std::make_unique<btCapsuleShapeZ>(radius, between);
        default: return std::make_unique<btCapsuleShape>(radius, between);
    }
}

}  // namespace engine
