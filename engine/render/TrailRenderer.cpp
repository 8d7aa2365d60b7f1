/*
 * Registers the trail component and passes its settings to the visitor after the Renderer fields;
 * the clear count is left out.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Registry.h"

namespace engine {

ENGINE_COMPONENT(TrailRenderer);

void TrailRenderer::Fields(FieldVisitor& v) {
    Renderer::Fields(v);
    v("time", _time);
    v("emitting", _emitting);
    v("startWidth", _startWidth);
    v("endWidth", _endWidth);
    v("minVertexDistance", _minVertexDistance);
    v("autodestruct", _autodestruct);
}

}  // namespace engine
