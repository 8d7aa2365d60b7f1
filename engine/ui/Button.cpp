/*
 * Turns a pointer click into onClick through Press(), which checks the button's state at the
 * moment of the click.
 */
#include "engine/ui/Button.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Registry.h"

namespace engine {

ENGINE_COMPONENT(Button);

void Button::Fields(FieldVisitor& v) {
    Selectable::Fields(v);
    v("onClick", _onClick);
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Press() {
    if (!IsActive() || !IsInteractable()) return;
    _onClick.Invoke();
}

}  // namespace engine
