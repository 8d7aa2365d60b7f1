/*
 * Registers the raw image component and visits its texture name after Graphic's fields.
 */
#include "engine/ui/RawImage.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Registry.h"

namespace engine {

ENGINE_COMPONENT(RawImage);

void RawImage::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    v("texture", _texture);
}

}  // namespace engine
