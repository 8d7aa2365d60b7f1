/*
 * Draws the bloom chain on a single material whose properties are rewritten between blits.
 * OnEnable prepares that material or switches the component off. OnRenderImage then extracts the
 * bright parts into a small texture, blurs it across and down in each round, and combines the
 * result with the untouched source. Each property has to be set before the blit that reads it.
 */
#include "game/combat/camera/effects/MobileBloom.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/TemporaryRenderTexture.h"

namespace game {

ENGINE_COMPONENT(MobileBloom);

void MobileBloom::Fields(engine::FieldVisitor& v) {
    v("bloomShader", _bloomShader.name);
    v("intensity", intensity);
    v("threshold", threshold);
    v("softKnee", softKnee);
    v("iterations", iterations);
    v("downsample", downsample);
    v("blurSpread", blurSpread);
}

void MobileBloom::OnEnable() {
    if (!_bloomShader.Prepare()) {
        SetEnabled(false);
        return;
    }
    // None of the bloom passes reads a depth texture.
    if (auto* cam = GetComponent<engine::Camera>()) cam->SetDepthTextureMode(engine::DepthTextureMode::None);
}

void MobileBloom::OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) {
    const auto& material = _bloomShader.material();
    if (!material || !source) {
        engine::Graphics::Blit(source, destination);
        return;
    }
    material->SetFloat("_Intensity", intensity);
    material->SetFloat("_Threshold", threshold);
    material->SetFloat("_SoftKnee", softKnee);
    material->SetFloat("_BlurSpread", blurSpread);
    float knee = threshold * softKnee + 0.00001f;
    // A knee at (or within a hair of) zero, or NaN, would make the curve's last term blow up.
    if (!(std::fabs(knee) >= 0.00001f)) knee = 0.00001f;
    // The defaults (threshold 1, softKnee 0.5) give about (1, 0.5, 1, 0.5). A texel of brightness
    // 1 then has a soft part of 0.5 x 0.5 x 0.5 = 0.125, so it already glows a little at the
    // threshold.
    material->SetVector("_Curve", engine::Vector4(threshold, threshold - knee, 2.0f * knee, 0.25f / knee));

    // A downsample below 1 would divide by zero: it keeps the full size.
    const int divisor = std::max(1, downsample);
    // Held at 1 because a source smaller than the divisor would give a size of zero.
    const int width = std::max(1, source->width() / divisor);
    const int height = std::max(1, source->height() / divisor);
    engine::TemporaryRenderTexture current(width, height);
    current->SetFilterMode(engine::FilterMode::Bilinear);
    engine::Graphics::Blit(source, current, material, BrightPass);

    // With zero rounds the combine pass adds the bright pass unblurred.
    const int rounds = std::clamp(iterations, 0, MaxIterations);
    for (int i = 0; i < rounds; ++i) {
        // Each round reaches further: with blurSpread 1 the steps are 1, 2, then 3 texels.
        const float reach = blurSpread * static_cast<float>(i) + 1.0f;
        engine::TemporaryRenderTexture across(width, height);
        material->SetVector("_Offset", engine::Vector4(reach / static_cast<float>(width), 0.0f, 0.0f, 0.0f));
        engine::Graphics::Blit(current, across, material, BlurPass);
        engine::TemporaryRenderTexture down(width, height);
        material->SetVector("_Offset", engine::Vector4(0.0f, reach / static_cast<float>(height), 0.0f, 0.0f));
        engine::Graphics::Blit(across, down, material, BlurPass);
        // The result feeds the next round, or the combine pass after the last.
        current = std::move(down);
    }
    material->SetTexture("_BloomTex", current.get());
    engine::Graphics::Blit(source, destination, material, CombinePass);
}

}  // namespace game
