#pragma once
// What a pointer (a finger, or a mouse button) is doing, handed to the pointer handlers.
// Handlers may also be called with a default-constructed record (every field at its default).
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"

namespace engine {

class Camera;
class GraphicRaycaster;

// One hit of a UI raycast.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<GraphicRaycaster> module;
    Ref<Camera> eventCamera;  // null for overlay canvases
    float distance = 0.0f;    // from the camera (0 on overlay canvases)
    Vector2 screenPosition{0.0f};
    Vector3 worldPosition{0.0f};
    int sortingOrder = 0;
    int index = 0;            // place in the sorted list, topmost first

    bool isValid() const { return gameObject.IsAlive(); }
};

class PointerEventData {
public:
    ENGINE_NESTED_ENUM(InputButton, int, Left = 0, Right = 1, Middle = 2);

    // Touches use their finger id; the mouse uses -1 (left), -2 (right), -3 (middle).
    int pointerId = -1;
    Vector2 position{0.0f};
    Vector2 delta{0.0f};
    Vector2 pressPosition{0.0f};
    Vector2 scrollDelta{0.0f};
    InputButton button = InputButton::Left;
    int clickCount = 0;
    float clickTime = 0.0f;  // unscaled time of the last press
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;

    Ref<GameObject> pointerEnter;     // hovered object
    Ref<GameObject> pointerPress;     // the object whose handler took the press
    Ref<GameObject> rawPointerPress;  // the object hit by the press
    Ref<GameObject> lastPress;
    Ref<GameObject> pointerDrag;      // the object receiving drag events
    std::vector<Ref<GameObject>> hovered;  // objects the pointer is over (entered, not exited)
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    Camera* enterEventCamera() const { return pointerCurrentRaycast.eventCamera.TryGet(); }
    Camera* pressEventCamera() const { return pointerPressRaycast.eventCamera.TryGet(); }
    bool IsPointerMoving() const { return delta.x != 0.0f || delta.y != 0.0f; }

    bool used() const { return _used; }
    void Use() { _used = true; }
    void Reset() { _used = false; }

private:
    bool _used = false;
};

}  // namespace engine
