/*
 * Registers Light as a component and passes its five settings by name to a field visitor.
 */
#include "engine/render/Light.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Registry.h"

namespace engine {

ENGINE_COMPONENT(Light);

void Light::Fields(FieldVisitor& v) {
    v("type", _type);
    v("intensity", _intensity);
    v("color", _color);
    v("range", _range);
    v("spotAngle", _spotAngle);
}

}  // namespace engine
