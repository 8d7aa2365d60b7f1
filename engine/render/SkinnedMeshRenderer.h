#pragma once
// A deformable mesh with blend-shape weights (0..100 by convention, not clamped).
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class SkinnedMeshRenderer : public Renderer {
public:
    void Fields(FieldVisitor& v) override;
    const std::string& sharedMesh() const { return _mesh; }
    void SetSharedMesh(std::string name) { _mesh = std::move(name); }

    // Shapes the mesh declares; setting a weight past the end grows the list.
    int blendShapeCount() const { return static_cast<int>(_weights.size()); }
    void SetBlendShapeCount(int count);
    // A negative index is a logged error; an index never set reads 0.
    float GetBlendShapeWeight(int index) const;
    void SetBlendShapeWeight(int index, float weight);

private:
    std::string _mesh;
    std::vector<float> _weights;
};

}  // namespace engine
