/*
 * Supplies a Bullet sphere for the collider base class, which is told through ShapeChanged when
 * the radius changes.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Registry.h"
#include "engine/physics/PhysicsEntries.h"

namespace engine {

ENGINE_COMPONENT(SphereCollider);

void SphereCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v("radius", _radius);
}

void SphereCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vector3& lossyScale) const {
    // The largest absolute scale wins: radius 0.5 under scale (1, -3, 2) gives 1.5. The 1e-4 floor
    // keeps a zero radius or scale from making an empty sphere.
    const float scale = std::max({std::fabs(lossyScale.x), std::fabs(lossyScale.y), std::fabs(lossyScale.z)});
    return std::make_unique<btSphereShape>(std::max(std::fabs(_radius) * scale, 1e-4f));
}

}  // namespace engine
