/*
 * Links a collider component to the physics world: enabling registers it, disabling takes it out,
 * and setters report changes in between. A set _entry marks it as registered and gates the calls
 * that need a world-side record.
 */
#include "engine/physics/Collider.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {
// Null when no runtime is current or it has no physics world, so teardown can run after either is
// gone.
PhysicsWorld* World() {
    Runtime* rt = Runtime::TryCurrent();
    return rt ? rt->FindSystem<PhysicsWorld>() : nullptr;
}
}  // namespace

Collider::~Collider() {
    // Normally gone already (disable and destroy take it out); a quiet drop, nothing delivered.
    if (_entry)
        if (PhysicsWorld* w = World()) w->Drop(*this);
}

void Collider::SetIsTrigger(bool trigger) {
    if (_isTrigger == trigger) return;
    _isTrigger = trigger;
    ShapeChanged();
}

void Collider::SetCenter(const Vector3& center) {
    _center = center;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    // Without an entry the world has no shape to refresh; the new values simply stay in the
    // fields.
    if (!_entry) return;
    if (PhysicsWorld* w = World()) w->ColliderChanged(*this);
}

void Collider::Fields(FieldVisitor& v) {
    v("isTrigger", _isTrigger);
    v("center", _center);
}

Rigidbody* Collider::attachedRigidbody() const {
    // The search starts at the collider's own object, and a disabled body is passed over in favour
    // of one further up.
    for (const Transform* t = transform(); t; t = t->parent())
        for (const auto& c : t->gameObject()->components())
            if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

Bounds Collider::bounds() const {
    if (!_entry) return {};
    PhysicsWorld* w = World();
    return w ? w->ColliderBounds(*this) : Bounds{};
}

void Collider::OnEnable() { PhysicsWorld::Current().Register(*this); }

void Collider::OnDisable() {
    if (PhysicsWorld* w = World()) w->Unregister(*this);
}

}  // namespace engine
