/*
 * Applies the alpha, scale and rotation given to it to the icon's image and rect.
 */
#include "game/combat/radar/RadarMarkerView.h"

#include "engine/core/Registry.h"

namespace game {

ENGINE_COMPONENT(RadarMarkerView);

void RadarMarkerView::SetAlpha(float alpha) {
    engine::Image* icon = _icon.Get();
    // Starts from the current colour so that the icon's tint survives the alpha change.
    engine::Color c = icon->color();
    c.a = alpha;
    icon->SetColor(c);
}

void RadarMarkerView::SetScale(float scale) { _rectTransform->SetLocalScale({scale, scale, scale}); }

void RadarMarkerView::SetRotation(float degrees) { _rectTransform->SetLocalEulerAngles({0.0f, 0.0f, degrees}); }

}  // namespace game
