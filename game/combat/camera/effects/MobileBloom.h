#pragma once
// Bloom: the bright parts of the image, taken at a reduced size with a soft knee, blurred
// a few times and added back over the image.
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/render/IImageEffect.h"
#include "game/combat/camera/effects/EffectShader.h"

namespace game {

class MobileBloom final : public engine::Behaviour, public engine::IImageEffect {
public:
    static constexpr std::string_view ShaderName = "Hidden/MobileBloom";
    enum Pass { BrightPass = 0, BlurPass = 1, CombinePass = 2 };
    // Blur rounds beyond this add nothing visible and would only cost time.
    static constexpr int MaxIterations = 16;

    void Fields(engine::FieldVisitor& v) override;
    void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;

    EffectShader& bloomShader() { return _bloomShader; }
    const std::shared_ptr<engine::Material>& bloomMaterial() const { return _bloomShader.material(); }

    float intensity = 1.0f;
    float threshold = 1.0f;
    float softKnee = 0.5f;
    int iterations = 2;
    int downsample = 2;
    float blurSpread = 1.0f;

protected:
    void OnEnable() override;

private:
    EffectShader _bloomShader{ShaderName};
};

}  // namespace game
