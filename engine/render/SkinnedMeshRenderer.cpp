/*
 * Stores blend-shape weights in a list that grows on write and reads 0 past its end.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"

namespace engine {

ENGINE_COMPONENT(SkinnedMeshRenderer);

void SkinnedMeshRenderer::Fields(FieldVisitor& v) {
    Renderer::Fields(v);
    v("sharedMesh", _mesh);
    v("blendShapeWeights", _weights);
}

// Shrinking drops the weights past the end, growing adds zeros, and a negative count empties the
// list.
void SkinnedMeshRenderer::SetBlendShapeCount(int count) { _weights.resize(count > 0 ? static_cast<size_t>(count) : 0u, 0.0f); }

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    if (index < 0) {
        Log::Errorf("GetBlendShapeWeight: index {} out of bounds on '{}'", index, name());
        return 0.0f;
    }
    return static_cast<size_t>(index) < _weights.size() ? _weights[static_cast<size_t>(index)] : 0.0f;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    // Checked before the cast: -1 would become the largest size_t, and i + 1 would wrap to 0.
    if (index < 0) {
        Log::Errorf("SetBlendShapeWeight: index {} out of bounds on '{}'", index, name());
        return;
    }
    const auto i = static_cast<size_t>(index);
    // Setting index 3 on an empty list makes four weights, the first three 0.
    if (i >= _weights.size()) _weights.resize(i + 1, 0.0f);
    _weights[i] = weight;
}

}  // namespace engine
