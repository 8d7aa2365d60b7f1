#pragma once
// A pressable control. onClick runs (persistent calls from the scene file first, then
// listeners added by code) when a click lands on it while it is active and interactable;
// every pointer button clicks. A subclass that overrides OnPointerClick sees which button.
#include "engine/core/PersistentEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    void Fields(FieldVisitor& v) override;
    PersistentEvent<>& onClick() { return _onClick; }
    const PersistentEvent<>& onClick() const { return _onClick; }

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    // Raises onClick if the button is active and interactable.
    void Press();

private:
    PersistentEvent<> _onClick;
};

}  // namespace engine
