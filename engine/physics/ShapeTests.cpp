#include "engine/physics/ShapeTests.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

namespace engine::physics_detail {

using detail::ColliderEntry;
using detail::ToBt;

namespace {

// --- Exact ray and sphere tests of the collider shapes, in the shape's local frame -----------

// Where a ray first meets the shape: t along the unit direction d (at most maxT) and the
// surface normal. A ray that starts inside reports nothing, except one that starts on the
// surface, or within `skin` under it, heading in: that is a touch at t = 0. Without that case
// a step that ends on a surface (rounding puts it a hair either side) and the next one that
// starts there would both miss, and a fast mover would pass through.
bool RayBox(const btVector3& h, const btVector3& o, const btVector3& d, btScalar maxT, btScalar skin, btScalar& t,
            btVector3& n) {
    if (std::fabs(o.x()) <= h.x() && std::fabs(o.y()) <= h.y() && std::fabs(o.z()) <= h.z()) {
        int face = -1;
        btScalar nearest = skin;
        for (int i = 0; i < 3; ++i) {
            const btScalar side = o[i] >= 0 ? 1.0f : -1.0f;
            const btScalar depth = h[i] - std::fabs(o[i]);
            if (depth <= nearest && d[i] * side < 0) {
                face = i;
                nearest = depth;
            }
        }
        if (face < 0) return false;  // deeper inside, or leaving
        t = 0;
        n = btVector3(0, 0, 0);
        n[face] = o[face] >= 0 ? 1.0f : -1.0f;
        return true;
    }
    btScalar tmin = 0, tmax = maxT;
    int axis = -1;
    btScalar side = 0;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] <= -h[i] || o[i] >= h[i]) return false;
            continue;
        }
        const btScalar inv = 1.0f / d[i];
        btScalar t1 = (-h[i] - o[i]) * inv, t2 = (h[i] - o[i]) * inv;
        btScalar s = -1;  // moving up the axis, the ray enters through the lower face
        if (t1 > t2) {
            std::swap(t1, t2);
            s = 1;
        }
        if (t1 > tmin) {
            tmin = t1;
            axis = i;
            side = s;
        }
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    if (axis < 0) return false;
    t = tmin;
    n = btVector3(0, 0, 0);
    n[axis] = side;
    return true;
}

bool RaySphere(const btVector3& center, btScalar r, const btVector3& o, const btVector3& d, btScalar maxT, btScalar skin,
               btScalar& t, btVector3& n) {
    const btVector3 oc = o - center;
    const btScalar c = oc.length2() - r * r;
    const btScalar b = oc.dot(d);
    if (c <= 0) {  // starts inside: only a touch on the skin heading in counts
        const btScalar len = std::sqrt(oc.length2());
        if (len <= 0 || r - len > skin || b >= 0) return false;
        t = 0;
        n = oc / len;
        return true;
    }
    const btScalar disc = b * b - c;
    if (b >= 0 || disc < 0) return false;
    const btScalar hit = -b - std::sqrt(disc);
    if (hit > maxT) return false;
    t = std::max<btScalar>(hit, 0);
    n = (oc + d * t) / r;
    return true;
}

bool RayCapsule(int axis, btScalar halfHeight, btScalar r, const btVector3& o, const btVector3& d, btScalar maxT,
                btScalar skin, btScalar& t, btVector3& n) {
    btVector3 onAxis(0, 0, 0);
    onAxis[axis] = std::clamp(o[axis], -halfHeight, halfHeight);
    const btVector3 out = o - onAxis;
    if (out.length2() <= r * r) {  // starts inside: only a touch on the skin heading in counts
        const btScalar len = std::sqrt(out.length2());
        if (len <= 0 || r - len > skin || out.dot(d) >= 0) return false;
        t = 0;
        n = out / len;
        return true;
    }
    bool found = false;
    // The side: an infinite cylinder, kept where it lies between the caps.
    btVector3 op = o, dp = d;
    op[axis] = 0;
    dp[axis] = 0;
    const btScalar a = dp.length2();
    if (a > 1e-12f) {
        const btScalar b = op.dot(dp), c = op.length2() - r * r;
        const btScalar disc = b * b - a * c;
        if (disc >= 0) {
            const btScalar hit = (-b - std::sqrt(disc)) / a;
            const btScalar along = o[axis] + d[axis] * hit;
            if (hit >= 0 && hit <= maxT && std::fabs(along) <= halfHeight) {
                t = hit;
                n = (op + dp * hit) / r;
                found = true;
            }
        }
    }
    // The caps: the first meeting of the pieces is the first meeting of the capsule.
    for (btScalar sign : {-1.0f, 1.0f}) {
        btVector3 c(0, 0, 0);
        c[axis] = sign * halfHeight;
        btScalar hit;
        btVector3 normal;
        if (RaySphere(c, r, o, d, found ? t : maxT, skin, hit, normal) && (!found || hit < t)) {
            t = hit;
            n = normal;
            found = true;
        }
    }
    return found;
}

}  // namespace

btScalar SurfaceSkin(const btVector3& worldPoint) {
    const btScalar far = std::max({std::fabs(worldPoint.x()), std::fabs(worldPoint.y()), std::fabs(worldPoint.z())});
    return 1e-4f + 1e-6f * far;  // some tens of float steps at the point's size
}

// A ray in world space against a collider; the distance and world normal of its first hit.
bool RayCollider(const ColliderEntry& e, const btVector3& from, const btVector3& dir, btScalar maxT, btScalar& t,
                 btVector3& normal) {
    const btTransform& tr = e.object.getWorldTransform();
    const btVector3 o = tr.invXform(from);
    const btVector3 d = tr.getBasis().transpose() * dir;
    const btScalar skin = SurfaceSkin(from);
    btVector3 n;
    bool hit = false;
    const btCollisionShape& s = *e.shape;
    switch (s.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            hit = RayBox(static_cast<const btBoxShape&>(s).getHalfExtentsWithMargin(), o, d, maxT, skin, t, n);
            break;
        case SPHERE_SHAPE_PROXYTYPE:
            hit = RaySphere(btVector3(0, 0, 0), static_cast<const btSphereShape&>(s).getRadius(), o, d, maxT, skin, t, n);
            break;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& c = static_cast<const btCapsuleShape&>(s);
            hit = RayCapsule(c.getUpAxis(), c.getHalfHeight(), c.getRadius(), o, d, maxT, skin, t, n);
            break;
        }
        default: return false;
    }
    if (hit) normal = tr.getBasis() * n;
    return hit;
}

// A sphere in world space touches or overlaps a collider.
bool SphereTouches(const ColliderEntry& e, const btVector3& center, btScalar radius) {
    const btVector3 p = e.object.getWorldTransform().invXform(center);
    const btCollisionShape& s = *e.shape;
    switch (s.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 h = static_cast<const btBoxShape&>(s).getHalfExtentsWithMargin();
            btVector3 q(std::clamp(p.x(), -h.x(), h.x()), std::clamp(p.y(), -h.y(), h.y()), std::clamp(p.z(), -h.z(), h.z()));
            return (p - q).length2() <= radius * radius;
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            const btScalar r = static_cast<const btSphereShape&>(s).getRadius() + radius;
            return p.length2() <= r * r;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& c = static_cast<const btCapsuleShape&>(s);
            btVector3 q = p;
            q[c.getUpAxis()] -= std::clamp(p[c.getUpAxis()], -c.getHalfHeight(), c.getHalfHeight());
            const btScalar r = c.getRadius() + radius;
            return q.length2() <= r * r;
        }
        default: return false;
    }
}

// A sphere of radius r swept from `from` along the unit dir: where it first touches the collider
// (the ray against the collider grown by r). A sphere that overlaps it at the start reports
// nothing; one that starts touching it (within the skin) and heads in touches at t = 0.
bool SweepCollider(const ColliderEntry& e, const btVector3& from, const btVector3& dir, btScalar r, btScalar maxT,
                   btScalar& t, btVector3& normal, btVector3& point) {
    const btTransform& tr = e.object.getWorldTransform();
    const btVector3 o = tr.invXform(from);
    const btVector3 d = tr.getBasis().transpose() * dir;
    const btScalar skin = SurfaceSkin(from);
    const btCollisionShape& s = *e.shape;
    btVector3 n, contact;
    switch (s.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 h = static_cast<const btBoxShape&>(s).getHalfExtentsWithMargin();
            auto closest = [&](const btVector3& p) {
                return btVector3(std::clamp(p.x(), -h.x(), h.x()), std::clamp(p.y(), -h.y(), h.y()),
                                 std::clamp(p.z(), -h.z(), h.z()));
            };
            const btVector3 start = o - closest(o);
            const btScalar inner = std::max<btScalar>(r - skin, 0);
            if (start.length2() < inner * inner) return false;  // overlapping at the start
            if (start.length2() <= r * r) {                     // touching at the start
                if (start.dot(d) >= 0 || start.length2() <= 0) return false;
                t = 0;
                normal = tr.getBasis() * start.normalized();
                point = tr * closest(o);
                return true;
            }
            // The grown box: three boxes, each grown along one axis, and the twelve edges as capsules.
            bool found = false;
            btScalar tt;
            btVector3 nn;
            for (int i = 0; i < 3; ++i) {
                btVector3 hi = h;
                hi[i] += r;
                if (RayBox(hi, o, d, found ? t : maxT, skin, tt, nn) && (!found || tt < t)) {
                    t = tt;
                    n = nn;
                    found = true;
                }
            }
            for (int k = 0; k < 3; ++k) {
                const int a = (k + 1) % 3, b = (k + 2) % 3;
                for (btScalar sa : {-1.0f, 1.0f})
                    for (btScalar sb : {-1.0f, 1.0f}) {
                        btVector3 c(0, 0, 0);
                        c[a] = sa * h[a];
                        c[b] = sb * h[b];
                        if (RayCapsule(k, h[k], r, o - c, d, found ? t : maxT, skin, tt, nn) && (!found || tt < t)) {
                            t = tt;
                            n = nn;
                            found = true;
                        }
                    }
            }
            if (!found) return false;
            const btVector3 center = o + d * t;
            contact = closest(center);
            const btVector3 away = center - contact;
            if (away.length2() > 1e-12f) n = away.normalized();
            break;
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            const btScalar radius = static_cast<const btSphereShape&>(s).getRadius();
            if (!RaySphere(btVector3(0, 0, 0), radius + r, o, d, maxT, skin, t, n)) return false;
            contact = n * radius;
            break;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& c = static_cast<const btCapsuleShape&>(s);
            if (!RayCapsule(c.getUpAxis(), c.getHalfHeight(), c.getRadius() + r, o, d, maxT, skin, t, n)) return false;
            contact = o + d * t - n * r;
            break;
        }
        default: return false;
    }
    normal = tr.getBasis() * n;
    point = tr * contact;
    return true;
}

}  // namespace engine::physics_detail
