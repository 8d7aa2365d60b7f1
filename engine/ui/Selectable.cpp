/*
 * Tracks whether a pointer is over a control and pressing it, and derives the control's look from
 * that on request. The handlers only set two flags and the state is not cached, so a change in a
 * canvas group shows at the next query.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Registry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

ENGINE_COMPONENT(Selectable);
ENGINE_METHOD(Selectable, SetInteractable);

void Selectable::Fields(FieldVisitor& v) {
    v("interactable", _interactable);
    v("targetGraphic", _targetGraphic);
}

bool Selectable::IsInteractable() const { return _interactable && CanvasGroup::AllowsInteraction(transform()); }

// The first match wins: a control that is not interactable reads Disabled even while held, and a
// press outranks hovering.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (_pointerDown) return SelectionState::Pressed;
    if (_pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button == PointerEventData::InputButton::Left) _pointerDown = true;
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button == PointerEventData::InputButton::Left) _pointerDown = false;
}

void Selectable::OnPointerEnter(PointerEventData&) { _pointerInside = true; }
void Selectable::OnPointerExit(PointerEventData&) { _pointerInside = false; }

// Without this, a control disabled in mid-press could still read as pressed once enabled again.
void Selectable::OnDisable() {
    _pointerDown = false;
    _pointerInside = false;
}

}  // namespace engine
