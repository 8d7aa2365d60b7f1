/*
 * Registers the mesh component and adds the mesh name to the base renderer's visited fields.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Registry.h"

namespace engine {

ENGINE_COMPONENT(MeshRenderer);

void MeshRenderer::Fields(FieldVisitor& v) {
    Renderer::Fields(v);
    v("mesh", _mesh);
}

}  // namespace engine
