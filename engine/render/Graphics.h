#pragma once
// Drawing on the CPU: a blit draws a source texture into a destination (nullptr: the screen's
// image), through a material's shader pass when one is given, else as a copy. Each blit is
// also recorded in the RenderLog.
#include <memory>

#include "engine/render/RenderTexture.h"

namespace engine {

class Material;

class Graphics {
public:
    // `pass` -1 draws every pass of the shader in turn. A material whose shader has no
    // program copies; a pass the program lacks is a logged error and copies too. A source of
    // nullptr is for passes that draw without one (a copy from nothing leaves the
    // destination as it was). Drawing a texture into itself reads a copy of it.
    static void Blit(const Texture* source, RenderTexture* destination, const Material* material = nullptr,
                     int pass = -1);
    static void Blit(const Texture* source, RenderTexture* destination, const std::shared_ptr<Material>& material,
                     int pass = -1) {
        Blit(source, destination, material.get(), pass);
    }
};

}  // namespace engine
