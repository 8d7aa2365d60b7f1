#pragma once
// Base of the controls a player presses (buttons, toggles, sliders). A control is
// interactable when its own flag is set and every canvas group above it allows interaction.
// It tracks whether a pointer is over it and pressing it (left button), for its look.
#include "engine/core/Behaviour.h"
#include "engine/core/Enum.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class Graphic;

class Selectable : public Behaviour, public IPointerDownHandler, public IPointerUpHandler,
                   public IPointerEnterHandler, public IPointerExitHandler {
public:
    void Fields(FieldVisitor& v) override;
    ENGINE_NESTED_ENUM(SelectionState, int, Normal, Highlighted, Pressed, Selected, Disabled);

    bool interactable() const { return _interactable; }
    void SetInteractable(bool on) { _interactable = on; }
    bool IsInteractable() const;
    bool IsActive() const { return isActiveAndEnabled(); }

    const Ref<Graphic>& targetGraphic() const { return _targetGraphic; }
    void SetTargetGraphic(Ref<Graphic> g) { _targetGraphic = std::move(g); }

    bool isPointerInside() const { return _pointerInside; }
    bool isPointerDown() const { return _pointerDown; }
    SelectionState currentSelectionState() const;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

protected:
    void OnDisable() override;

private:
    bool _interactable = true;
    Ref<Graphic> _targetGraphic;
    bool _pointerInside = false;
    bool _pointerDown = false;
};

}  // namespace engine
