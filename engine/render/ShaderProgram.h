#pragma once
// The code of a shader: a few numbered passes, each drawing every texel of the destination
// from the source texture (nullptr for a pass drawn without one) and the material's
// properties. Programs are registered by shader name (ShaderLibrary) and hold no state.
#include <string_view>

#include "engine/math/Types.h"

namespace engine {

class Material;
class Texture;
class RenderTexture;

// What one pass reads: a property comes from the material, else from the global shader
// values, else the pass's own default.
struct ShaderPassContext {
    const Texture* source;
    RenderTexture& destination;
    const Material& material;

    float Float(std::string_view name, float fallback = 0.0f) const;
    int Int(std::string_view name, int fallback = 0) const;
    Vector4 Vector(std::string_view name, const Vector4& fallback = Vector4(0.0f)) const;
    // nullptr when unset or when the texture is gone.
    const Texture* TextureProperty(std::string_view name) const;
};

class ShaderProgram {
public:
    virtual ~ShaderProgram() = default;
    virtual int passCount() const = 0;
    // `pass` is within 0..passCount() - 1.
    virtual void Draw(int pass, const ShaderPassContext& context) const = 0;
};

}  // namespace engine
