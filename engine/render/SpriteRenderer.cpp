/*
 * Registers the sprite component and passes its fields to the visitor after those of the Renderer
 * base.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Registry.h"

namespace engine {

ENGINE_COMPONENT(SpriteRenderer);

void SpriteRenderer::Fields(FieldVisitor& v) {
    Renderer::Fields(v);
    v("sprite", _sprite);
    v("color", _color);
    v("flipX", _flipX);
    v("flipY", _flipY);
}

}  // namespace engine
