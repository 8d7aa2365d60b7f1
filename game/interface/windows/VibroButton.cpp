/*
 * Extends the engine button's click with the press feedback. The base handler runs first and for
 * every pointer button; only the left one gives feedback.
 */
#include "game/interface/windows/VibroButton.h"

#include "engine/core/Registry.h"
#include "engine/ui/PointerEventData.h"
#include "game/interface/PressFeedback.h"

namespace game {

ENGINE_COMPONENT(VibroButton);

void VibroButton::OnPointerClick(engine::PointerEventData& eventData) {
    engine::Button::OnPointerClick(eventData);
    if (eventData.button == engine::PointerEventData::InputButton::Left) PressFeedback();
}

}  // namespace game
