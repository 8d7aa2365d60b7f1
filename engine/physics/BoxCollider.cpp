#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Registry.h"
#include "engine/physics/PhysicsEntries.h"

namespace engine {

ENGINE_COMPONENT(BoxCollider);

void BoxCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v("size", _size);
}

void BoxCollider::SetSize(const Vector3& size) {
    _size = size;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vector3& lossyScale) const {
    const Vector3 full = _size * lossyScale;
    const Vector3 half{std::max(std::fabs(full.x) * 0.5f, 1e-4f), std::max(std::fabs(full.y) * 0.5f, 1e-4f),
                       std::max(std::fabs(full.z) * 0.5f, 1e-4f)};
    auto box = std::make_unique<btBoxShape>(detail::ToBt(half));
    // Bullet rounds a box's edges by its margin (inside the size): keep it small on thin boxes.
    box->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
    return box;
}

}  // namespace engine
