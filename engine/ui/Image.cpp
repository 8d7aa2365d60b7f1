/*
 * Adds the sprite and fill settings to the fields of a Graphic and keeps the fill amount in range
 * when it is set.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Registry.h"
#include "engine/math/Mathf.h"

namespace engine {

ENGINE_COMPONENT(Image);

void Image::Fields(FieldVisitor& v) {
    // Keeps colour, raycast target and material exposed too.
    Graphic::Fields(v);
    v("sprite", _sprite);
    v("type", _type);
    v("fillAmount", _fillAmount);
    v("fillMethod", _fillMethod);
    v("fillOrigin", _fillOrigin);
    v("fillClockwise", _fillClockwise);
    v("fillCenter", _fillCenter);
    v("preserveAspect", _preserveAspect);
}

void Image::SetFillAmount(float amount) {
    if (std::isnan(amount)) return;
    _fillAmount = Mathf::Clamp01(amount);
}

}  // namespace engine
