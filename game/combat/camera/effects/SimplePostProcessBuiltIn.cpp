/*
 * Runs up to two full-size blits, colour first and vignette second, passing the image between them
 * through a temporary texture. OnRenderImage retries the shaders and materials on each call, and
 * an enabled stage whose shader is unsupported makes it copy the image instead of drawing the
 * other stage alone.
 */
#include "game/combat/camera/effects/SimplePostProcessBuiltIn.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Registry.h"
#include "engine/render/Graphics.h"
#include "engine/render/SystemInfo.h"
#include "engine/render/TemporaryRenderTexture.h"

namespace game {

ENGINE_COMPONENT(SimplePostProcessBuiltIn);

void SimplePostProcessBuiltIn::Fields(engine::FieldVisitor& v) {
    v("colorShader", _colorShader.name);
    v("vignetteShader", _vignetteShader.name);
    v("brightness", brightness);
    v("contrast", contrast);
    v("saturation", saturation);
    v("vignetteIntensity", vignetteIntensity);
    v("vignetteSmoothness", vignetteSmoothness);
    v("vignetteColor", vignetteColor);
    v("enableColorAdjust", enableColorAdjust);
    v("enableVignette", enableVignette);
}

// Cheap to repeat: a shader or material already held is kept, so after the first success these
// calls do nothing.
void SimplePostProcessBuiltIn::MakeMaterials() {
    _colorShader.Find();
    _vignetteShader.Find();
    _colorShader.MakeMaterial();
    _vignetteShader.MakeMaterial();
}

void SimplePostProcessBuiltIn::OnEnable() { MakeMaterials(); }

void SimplePostProcessBuiltIn::OnDisable() {
    _colorShader.DestroyMaterial();
    _vignetteShader.DestroyMaterial();
}

void SimplePostProcessBuiltIn::OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) {
    MakeMaterials();
    // Only enabled stages count here: an unsupported vignette shader does not stop the colour
    // stage while enableVignette is off.
    if (!engine::SystemInfo::supportsImageEffects() || (enableColorAdjust && !_colorShader.Supported()) ||
        (enableVignette && !_vignetteShader.Supported()) || !source) {
        engine::Graphics::Blit(source, destination);
        return;
    }
    const engine::Texture* current = source;
    // Declared outside the branch because current may point into it until the last blit.
    engine::TemporaryRenderTexture adjusted;
    if (const auto& color = _colorShader.material(); enableColorAdjust && color) {
        color->SetFloat("_Brightness", brightness);
        color->SetFloat("_Contrast", contrast);
        color->SetFloat("_Saturation", saturation);
        // Same size and format as the source, so the extra step neither rescales nor changes
        // precision.
        adjusted = engine::TemporaryRenderTexture(source->width(), source->height(), 0, source->format());
        engine::Graphics::Blit(source, adjusted, color, 0);
        current = adjusted.get();
    } else if (!enableVignette) {
        // Neither stage has anything to draw.
        engine::Graphics::Blit(source, destination);
        return;
    }
    if (const auto& vignette = _vignetteShader.material(); enableVignette && vignette) {
        vignette->SetFloat("_Intensity", vignetteIntensity);
        vignette->SetFloat("_Smoothness", vignetteSmoothness);
        vignette->SetColor("_VignetteColor", vignetteColor);
        // Reads the adjusted image if the colour stage ran, else the source itself.
        engine::Graphics::Blit(current, destination, vignette, 0);
    } else {
        // The colour stage's result still sits in the temporary texture and has to be copied out.
        engine::Graphics::Blit(current, destination);
    }
}

}  // namespace game
