#pragma once
// Full-screen chromatic aberration: red and blue drift apart toward the edges of the image.
// Switches itself off on a device that cannot run its shader.
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/render/IImageEffect.h"
#include "game/combat/camera/effects/EffectShader.h"

namespace game {

class ChromaticAberrationMobile final : public engine::Behaviour, public engine::IImageEffect {
public:
    static constexpr std::string_view ShaderName = "Hidden/ChromaticAberrationMobile";
    // The graphics shader level the shader needs (shader model 2.0).
    static constexpr int MinimumShaderLevel = 20;

    void Fields(engine::FieldVisitor& v) override;
    void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;
    // The editor's reset: finds the shader by name when none is assigned.
    void Reset() { _shader.Find(); }

    EffectShader& shader() { return _shader; }
    const std::shared_ptr<engine::Material>& material() const { return _shader.material(); }

    float intensity = 0.75f;
    float edgeStrength = 1.0f;
    float sampleScale = 1.0f;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    EffectShader _shader{ShaderName};
};

}  // namespace game
