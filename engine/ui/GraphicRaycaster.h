#pragma once
// Lets pointers hit the graphics of the canvas on its object (a nested canvas needs its own).
// Graphics turned away from the camera are skipped unless ignoreReversedGraphics is off.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Canvas;

class GraphicRaycaster : public Behaviour {
public:
    void Fields(FieldVisitor& v) override;
    bool ignoreReversedGraphics() const { return _ignoreReversed; }
    void SetIgnoreReversedGraphics(bool on) { _ignoreReversed = on; }

    // Appends the graphics of its canvas under eventData.position (unsorted).
    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results);
    Canvas* canvas() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool _ignoreReversed = true;
};

}  // namespace engine
