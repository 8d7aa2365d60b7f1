#pragma once
// Conversions between screen points and UI rectangles. `camera` is the canvas's event camera:
// nullptr for an overlay canvas, whose world x/y are screen pixels.
#include "engine/core/Ref.h"
#include "engine/math/Geometry.h"
#include "engine/math/Types.h"

namespace engine {

class Camera;
class RectTransform;

class RectTransformUtility {
public:
    // The point of the rectangle's plane under the screen point. False when the pointer's ray
    // misses the plane (parallel to it, or the plane is behind the camera).
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, const Vector2& screenPoint,
                                                   const Camera* camera, Vector3& worldPoint);
    // The same point in the rectangle's local space (its pivot at the origin).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, const Vector2& screenPoint,
                                                   const Camera* camera, Vector2& localPoint);
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, const Vector2& screenPoint,
                                                   const Ref<Camera>& camera, Vector2& localPoint) {
        return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera.TryGet(), localPoint);
    }
    // Whether the screen point falls inside the rectangle (minimum edges included).
    static bool RectangleContainsScreenPoint(const RectTransform* rect, const Vector2& screenPoint,
                                             const Camera* camera = nullptr);
    // Screen pixels of a world point (the world x/y themselves without a camera).
    static Vector2 WorldToScreenPoint(const Camera* camera, const Vector3& worldPoint);
    // The pointer's ray: from the camera, or straight along +z from the screen point.
    static Ray ScreenPointToRay(const Camera* camera, const Vector2& screenPoint);
};

}  // namespace engine
