#pragma once
// A vignette from a texture: the image is darkened by the texture's red channel, as far as
// textureInfluence and intensity say.
#include <memory>
#include <string_view>

#include "engine/core/AssetRef.h"
#include "engine/core/Behaviour.h"
#include "engine/render/IImageEffect.h"
#include "engine/render/Texture.h"
#include "game/combat/camera/effects/EffectShader.h"

namespace engine {
class TextureAsset;
}

namespace game {

class MobileTextureVignette final : public engine::Behaviour, public engine::IImageEffect {
public:
    static constexpr std::string_view ShaderName = "Hidden/MobileTextureVignetteFast";

    void Fields(engine::FieldVisitor& v) override;
    void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;

    EffectShader& shader() { return _shader; }
    const std::shared_ptr<engine::Material>& material() const { return _shader.material(); }
    // The texture set in code, else the one of the texture asset named in the file.
    std::shared_ptr<engine::Texture> vignetteTexture() const;
    void SetVignetteTexture(std::shared_ptr<engine::Texture> texture) { _texture = std::move(texture); }

    float intensity = 0.75f;
    float textureInfluence = 1.0f;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    EffectShader _shader{ShaderName};
    engine::AssetRef<engine::TextureAsset> _vignetteTexture;
    std::shared_ptr<engine::Texture> _texture;
};

}  // namespace game
