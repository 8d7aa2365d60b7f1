#pragma once
// Per-runtime state of the UI module and its input phase: each frame it applies the queued
// device events to the input state, places the screen-space root canvases, then lets the
// current EventSystem route pointers.
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/ui/InputState.h"

namespace engine {

class Canvas;
class EventSystem;
class GraphicRaycaster;

class UISystem final : public EngineSystem {
public:
    static UISystem& Get();

    InputState input;

    const std::vector<Canvas*>& canvases() const { return _canvases; }
    const std::vector<GraphicRaycaster*>& raycasters() const { return _raycasters; }
    const std::vector<EventSystem*>& eventSystems() const { return _eventSystems; }
    void Add(Canvas* c);
    void Remove(Canvas* c);
    void Add(GraphicRaycaster* r);
    void Remove(GraphicRaycaster* r);
    void Add(EventSystem* e);
    void Remove(EventSystem* e);

    void RefreshCanvases();
    void OnInput() override;

private:
    std::vector<Canvas*> _canvases;
    std::vector<Canvas*> _refreshScratch;  // reused so a frame's refresh allocates nothing
    std::vector<GraphicRaycaster*> _raycasters;
    std::vector<EventSystem*> _eventSystems;
};

}  // namespace engine
