/*
 * Writes the two settings into the material in Update and draws the image through it in
 * OnRenderImage. Both ask material() each time, and with the effect off or no material the image
 * is copied unchanged.
 */
#include "game/combat/camera/effects/BrightContrastEffect.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/MaterialAsset.h"
#include "engine/core/Registry.h"
#include "engine/render/Graphics.h"

namespace game {

ENGINE_COMPONENT(BrightContrastEffect);

void BrightContrastEffect::Fields(engine::FieldVisitor& v) {
    v("on", on);
    v("brightness", brightness);
    v("contrast", contrast);
    v("material", _materialAsset);
}

std::shared_ptr<engine::Material> BrightContrastEffect::material() const {
    // The asset's material is not stored, so SetMaterial takes over at the next call. It is
    // shared, so the values Update writes reach its other users too.
    if (!_material && _materialAsset) return engine::Material::ForAsset(_materialAsset);
    return _material;
}

void BrightContrastEffect::Update() {
    if (!on) return;
    if (const auto m = material()) {
        m->SetInt("_Brightness", brightness);
        m->SetInt("_Contrast", contrast);
    }
}

void BrightContrastEffect::OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) {
    const auto m = on ? material() : nullptr;
    if (m) engine::Graphics::Blit(source, destination, m);
    else engine::Graphics::Blit(source, destination);
}

}  // namespace game
