#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/math/Vector.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Ray RectTransformUtility::ScreenPointToRay(const Camera* camera, const Vector2& screenPoint) {
    if (camera) return camera->ScreenPointToRay(screenPoint);
    return Ray(Vector3(screenPoint.x, screenPoint.y, 0.0f), Vec3::forward);
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, const Vector2& screenPoint,
                                                              const Camera* camera, Vector3& worldPoint) {
    worldPoint = Vector3(0.0f);
    if (!rect) return false;
    const Ray ray = ScreenPointToRay(camera, screenPoint);
    const Plane plane(rect->rotation() * Vec3::back, rect->position());
    // Both are unit vectors: a tiny cosine means the ray runs along the plane (rounding keeps
    // an edge-on rectangle's cosine just off zero).
    const float along = Dot(ray.direction, plane.normal);
    if (std::fabs(along) < 1e-6f) return false;
    const float enter = (-Dot(ray.origin, plane.normal) - plane.distance) / along;
    // A camera's ray only looks forward; on an overlay the pointer is a line through the
    // screen point, so either side of z = 0 counts.
    if (camera && enter <= 0.0f) return false;
    worldPoint = ray.GetPoint(enter);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, const Vector2& screenPoint,
                                                              const Camera* camera, Vector2& localPoint) {
    localPoint = Vector2(0.0f);
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
    const Vector3 local = rect->InverseTransformPoint(world);
    localPoint = Vector2(local.x, local.y);
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, const Vector2& screenPoint,
                                                        const Camera* camera) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
    return rect->rect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, const Vector3& worldPoint) {
    if (!camera) return {worldPoint.x, worldPoint.y};
    const Vector3 s = camera->WorldToScreenPoint(worldPoint);
    return {s.x, s.y};
}

}  // namespace engine
