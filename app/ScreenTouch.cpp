/*
 * Works out the centre of a control's rect and hands the input device a tap there, once the
 * control proves able to take it.
 */
#include "app/ScreenTouch.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputDevice.h"
#include "engine/ui/RectTransform.h"

namespace heli_app {

std::optional<engine::Vector2> ScreenCentre(const engine::GameObject* control) {
    const auto* rect = control ? control->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return std::nullopt;
    const auto corners = rect->GetWorldCorners();
    // The midpoint of two opposite corners: x of 100 and 300 gives 200.
    return engine::Vector2((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f);
}

bool TapControl(engine::GameObject* control) {
    if (!control || !control->activeInHierarchy()) return false;
    if (const auto* button = control->GetComponent<engine::Button>(); button && !button->IsInteractable()) return false;
    const std::optional<engine::Vector2> centre = ScreenCentre(control);
    if (!centre) return false;
    engine::InputDevice::Tap(TapFinger, *centre);
    // Means the tap was sent, not that the control reacted.
    return true;
}

}  // namespace heli_app
