#pragma once
// Screen-space ambient occlusion: darkens what lies in the creases of the scene, judged from
// the camera's depth-and-normals texture at (by default) half size, blurred both ways.
// Copies the image unchanged while any of its resources is missing.
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/IImageEffect.h"
#include "game/combat/camera/effects/EffectShader.h"

namespace game {

class MobileSSAO final : public engine::Behaviour, public engine::IImageEffect {
public:
    static constexpr std::string_view ShaderName = "Hidden/Custom/MobileSSAO";
    enum Pass { OcclusionPass = 0, BlurPass = 1, CompositePass = 2 };

    void Fields(engine::FieldVisitor& v) override;
    void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;

    EffectShader& ssaoShader() { return _ssaoShader; }
    const std::shared_ptr<engine::Material>& material() const { return _ssaoShader.material(); }

    float intensity = 1.5f;
    float radius = 0.25f;
    float bias = 0.0015f;
    int sampleCount = 4;
    float blurSize = 1.0f;
    bool downsample = true;
    bool debugAOOnly = false;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool HasResources() const;

    EffectShader _ssaoShader{ShaderName};
    engine::Ref<engine::Camera> _cam;
};

}  // namespace game
