#pragma once
#include <string>

#include "engine/render/Renderer.h"

namespace engine {

// Draws a mesh (named asset) with its materials.
class MeshRenderer : public Renderer {
public:
    void Fields(FieldVisitor& v) override;
    const std::string& mesh() const { return _mesh; }
    void SetMesh(std::string name) { _mesh = std::move(name); }

private:
    std::string _mesh;
};

}  // namespace engine
