/*
 * Keeps the registered canvases, raycasters and event systems in registration order without
 * duplicates, and runs one frame of UI input over them.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace engine {
namespace {
// Adding a pointer that is already listed changes nothing, and it keeps its earlier place in the
// order.
template <class T>
void AddOnce(std::vector<T*>& v, T* p) {
    if (std::find(v.begin(), v.end(), p) == v.end()) v.push_back(p);
}
}  // namespace

UISystem& UISystem::Get() { return Runtime::Current().System<UISystem>(); }

void UISystem::Add(Canvas* c) { AddOnce(_canvases, c); }
void UISystem::Remove(Canvas* c) { std::erase(_canvases, c); }
void UISystem::Add(GraphicRaycaster* r) { AddOnce(_raycasters, r); }
void UISystem::Remove(GraphicRaycaster* r) { std::erase(_raycasters, r); }
void UISystem::Add(EventSystem* e) { AddOnce(_eventSystems, e); }
void UISystem::Remove(EventSystem* e) { std::erase(_eventSystems, e); }

void UISystem::RefreshCanvases() {
    // Walk a copy: placing a canvas never enables or disables one, but stay safe.
    _refreshScratch.assign(_canvases.begin(), _canvases.end());
    for (Canvas* c : _refreshScratch)
        if (c->isRootCanvas()) c->Refresh();
}

// Pointers are routed last, so the event system works with this frame's input and with canvases
// already placed for this frame.
void UISystem::OnInput() {
    input.BeginFrame();
    RefreshCanvases();
    if (EventSystem* es = EventSystem::current()) es->Process();
}

}  // namespace engine
