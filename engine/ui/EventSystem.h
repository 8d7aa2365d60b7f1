#pragma once
// Routes pointers to UI handlers, once per frame in the input phase (the UI system calls
// Process on the current event system; without an enabled one nothing is routed).
//
// Each pointer routes on its own: touches by finger id, the mouse as ids -1 (left),
// -2 (right), -3 (middle); touches take precedence, the mouse is routed in frames without
// touches once a mouse event has arrived. A press raycasts every enabled GraphicRaycaster
// and takes the topmost hit — overlay canvases over the others, then the higher sorting
// order, then the graphic drawn later (later in the hierarchy) — and goes to the nearest
// object at or above the hit with a pointer-down handler (the click handler's if none).
// Moves beyond pixelDragThreshold start a drag on the nearest drag handler; drags, the up
// and the end of the drag go to the pressed objects wherever the pointer is. The click
// fires when the up lands over the same click handler that took the press and no drag took
// the pointer away from it. Enter and exit follow the object under the pointer.
#include <map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

struct Touch;

class EventSystem : public Behaviour {
public:
    void Fields(FieldVisitor& v) override;
    static constexpr float DoubleClickTime = 0.3f;

    // The first enabled event system.
    static EventSystem* current();

    int pixelDragThreshold() const { return _dragThreshold; }
    void SetPixelDragThreshold(int pixels) { _dragThreshold = pixels < 0 ? 0 : pixels; }

    // Every UI hit under the position, topmost first.
    std::vector<RaycastResult> RaycastAll(const PointerEventData& eventData) const;
    // Whether that pointer (the left mouse button by default) is over a UI object.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    // The routing state of a pointer, or nullptr when it has none.
    const PointerEventData* GetPointerData(int pointerId) const;

    GameObject* currentSelectedGameObject() const { return _selected.TryGet(); }
    void SetSelectedGameObject(GameObject* go) { _selected = go; }

    // One frame of routing (the UI system calls it).
    void Process();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    PointerEventData& PointerData(int id, bool& created);
    void ProcessTouch(const Touch& touch);
    void ProcessMouse();
    void ProcessPress(PointerEventData& d, bool pressed, bool released, bool touch);
    void ProcessMove(PointerEventData& d);
    void ProcessDrag(PointerEventData& d);
    void HandleEnterExit(PointerEventData& d, GameObject* newEnter);
    RaycastResult TopHit(const PointerEventData& d) const;

    int _dragThreshold = 10;
    std::map<int, PointerEventData> _pointers;
    bool _stale = false;
    Ref<GameObject> _selected;
};

}  // namespace engine
