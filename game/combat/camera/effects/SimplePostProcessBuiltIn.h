#pragma once
// The camera's colour grade in two stages: brightness, contrast and saturation, then a
// coloured vignette. Either stage may be switched off; with both off the image passes
// through unchanged.
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/math/Types.h"
#include "engine/render/IImageEffect.h"
#include "game/combat/camera/effects/EffectShader.h"

namespace game {

class SimplePostProcessBuiltIn final : public engine::Behaviour, public engine::IImageEffect {
public:
    static constexpr std::string_view ColorShaderName = "Hidden/SimpleColorAdjust";
    static constexpr std::string_view VignetteShaderName = "Hidden/SimpleVignette";

    void Fields(engine::FieldVisitor& v) override;
    void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;

    EffectShader& colorShader() { return _colorShader; }
    EffectShader& vignetteShader() { return _vignetteShader; }
    const std::shared_ptr<engine::Material>& colorMaterial() const { return _colorShader.material(); }
    const std::shared_ptr<engine::Material>& vignetteMaterial() const { return _vignetteShader.material(); }

    float brightness = 0.0f;
    float contrast = 1.0f;
    float saturation = 1.0f;
    float vignetteIntensity = 0.35f;
    float vignetteSmoothness = 0.45f;
    engine::Color vignetteColor{0.0f, 0.0f, 0.0f, 1.0f};
    bool enableColorAdjust = true;
    bool enableVignette = true;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void MakeMaterials();

    EffectShader _colorShader{ColorShaderName};
    EffectShader _vignetteShader{VignetteShaderName};
};

}  // namespace game
