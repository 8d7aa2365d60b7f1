#pragma once
// Exact ray, sphere and swept-sphere tests against a collider's shape, in world space. Bullet
// finds the candidates by their boxes; these decide the hits.
#include "engine/physics/PhysicsEntries.h"

namespace engine::physics_detail {

// How far under a surface a ray's start may lie and still count as on it (float rounding of
// world points; grows with the point's distance from the origin).
btScalar SurfaceSkin(const btVector3& worldPoint);
// The distance t along the unit direction and the world normal of the first hit within maxT.
bool RayCollider(const detail::ColliderEntry& e, const btVector3& from, const btVector3& dir, btScalar maxT, btScalar& t,
                 btVector3& normal);
// The sphere touches or overlaps the collider.
bool SphereTouches(const detail::ColliderEntry& e, const btVector3& center, btScalar radius);
// Where a sphere of radius r swept from `from` along the unit dir first touches the collider.
bool SweepCollider(const detail::ColliderEntry& e, const btVector3& from, const btVector3& dir, btScalar r, btScalar maxT,
                   btScalar& t, btVector3& normal, btVector3& point);

}  // namespace engine::physics_detail
