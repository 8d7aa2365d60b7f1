#pragma once
// What a ray or sphere cast hit. The pointers are valid for the current frame; keep Ref<T>
// handles across frames.
#include "engine/math/Types.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vector3 point{0.0f};   // on the collider's surface
    Vector3 normal{0.0f};  // surface normal at point
    float distance = 0.0f; // from the origin along the direction (a sphere cast: how far the sphere went)
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the collider's attached body, if any
    Transform* transform = nullptr;  // the body's transform when there is one, else the collider's
};

}  // namespace engine
