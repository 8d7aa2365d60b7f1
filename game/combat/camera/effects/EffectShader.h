#pragma once
// The shader an image effect draws with: the name a scene gives it (empty: the effect's own
// shader, looked up by its fixed name), the shader found, and the material made from it,
// marked to be neither shown nor saved.
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace game {

class EffectShader {
public:
    explicit EffectShader(std::string_view fixedName) : _fixedName(fixedName) {}

    // The editor field: a shader name, empty for the effect's own.
    std::string name;

    // Looks the shader up when none is assigned yet.
    void Find();
    void Assign(std::shared_ptr<engine::Shader> shader);
    const std::shared_ptr<engine::Shader>& shader() const { return _shader; }
    // Found, and supported by the device.
    bool Supported() const { return _shader && _shader->isSupported(); }

    const std::shared_ptr<engine::Material>& material() const { return _material; }
    // Makes the material when there is a shader and no material yet.
    void MakeMaterial();
    // Finds the shader and makes the material, when the shader exists and is supported;
    // false (and no material made) when not.
    bool Prepare();
    void DestroyMaterial() { _material.reset(); }

private:
    std::string_view _fixedName;
    std::shared_ptr<engine::Shader> _shader;
    std::shared_ptr<engine::Material> _material;
};

}  // namespace game
