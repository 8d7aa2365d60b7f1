/*
 * Registers the text component and passes its four fields to the visitor by name.
 */
#include "engine/render/TextMesh.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Registry.h"

namespace engine {

ENGINE_COMPONENT(TextMesh);

void TextMesh::Fields(FieldVisitor& v) {
    v("text", _text);
    v("color", _color);
    v("fontSize", _fontSize);
    v("characterSize", _characterSize);
}

}  // namespace engine
