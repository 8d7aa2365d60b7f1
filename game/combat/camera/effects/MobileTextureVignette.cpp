/*
 * Draws the image through a one-pass vignette material, made in OnEnable and dropped in OnDisable.
 * Without a material the image is copied unchanged.
 */
#include "game/combat/camera/effects/MobileTextureVignette.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Registry.h"
#include "engine/core/TextureAsset.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture2D.h"

namespace game {

ENGINE_COMPONENT(MobileTextureVignette);

void MobileTextureVignette::Fields(engine::FieldVisitor& v) {
    v("shader", _shader.name);
    v("vignetteTexture", _vignetteTexture);
    v("intensity", intensity);
    v("textureInfluence", textureInfluence);
}

std::shared_ptr<engine::Texture> MobileTextureVignette::vignetteTexture() const {
    // A texture set in code wins. The asset's texture is not stored in _texture, so setting null
    // in code falls back to the asset again.
    if (!_texture && _vignetteTexture) return engine::Texture2D::ForAsset(_vignetteTexture);
    return _texture;
}

void MobileTextureVignette::OnEnable() {
    // A shader that is absent or unsupported turns the component off.
    if (!_shader.Prepare()) SetEnabled(false);
}

void MobileTextureVignette::OnDisable() { _shader.DestroyMaterial(); }

void MobileTextureVignette::OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) {
    const auto& material = _shader.material();
    if (!material) {
        engine::Graphics::Blit(source, destination);
        return;
    }
    // With no texture from either place, the property is left as the material has it.
    if (const auto texture = vignetteTexture()) material->SetTexture("_VignetteTex", texture.get());
    material->SetFloat("_Intensity", intensity);
    material->SetFloat("_TextureInfluence", textureInfluence);
    engine::Graphics::Blit(source, destination, material, 0);
}

}  // namespace game
