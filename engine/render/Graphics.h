#pragma once
// Drawing commands of the headless renderer: each is recorded in the RenderLog.
#include <memory>

namespace engine {

class Material;
class RenderTexture;

class Graphics {
public:
    // Copies source into destination (nullptr: the screen), through `material`'s `pass`
    // when given (-1: every pass).
    static void Blit(const RenderTexture* source, const RenderTexture* destination, const Material* material = nullptr,
                     int pass = -1);
    static void Blit(const RenderTexture* source, const RenderTexture* destination,
                     const std::shared_ptr<Material>& material, int pass = -1) {
        Blit(source, destination, material.get(), pass);
    }
};

}  // namespace engine
