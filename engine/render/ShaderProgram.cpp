/*
 * Resolves a pass's property reads: the material's own value wins, then the global one from
 * RenderSystem, then the caller's fallback, or for textures a lookup by id that may give nullptr.
 */
#include "engine/render/ShaderProgram.h"

#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"

namespace engine {

float ShaderPassContext::Float(std::string_view name, float fallback) const {
    if (auto v = material.properties().FindFloat(name)) return *v;
    return RenderSystem::Get().globals.FindFloat(name).value_or(fallback);
}

int ShaderPassContext::Int(std::string_view name, int fallback) const {
    // Integers travel as floats, so those beyond 2^24 lose their low bits: 16777217 is read as
    // 16777216.
    const float f = Float(name, static_cast<float>(fallback));
    // Out-of-range and NaN values would be undefined as an int.
    if (!(f > -2147483520.0f && f < 2147483520.0f)) return fallback;
    return static_cast<int>(f);
}

Vector4 ShaderPassContext::Vector(std::string_view name, const Vector4& fallback) const {
    if (auto v = material.properties().FindVector(name)) return *v;
    return RenderSystem::Get().globals.FindVector(name).value_or(fallback);
}

const Texture* ShaderPassContext::TextureProperty(std::string_view name) const {
    // A nonzero id here settles it, even when its texture is gone.
    if (const uint64_t id = material.properties().FindTextureObject(name)) return Texture::FindByID(id);
    return Texture::FindByID(RenderSystem::Get().globals.FindTextureObject(name));
}

}  // namespace engine
