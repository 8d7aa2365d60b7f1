/*
 * Computes occlusion into a small single-channel texture, blurs it and multiplies the image by it.
 * OnEnable asks the camera for depth and normals and makes the material; OnDisable drops the
 * material. OnRenderImage checks on each call that everything it needs is there, so the effect can
 * start or stop working without being switched on or off.
 */
#include "game/combat/camera/effects/MobileSSAO.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Registry.h"
#include "engine/render/Graphics.h"
#include "engine/render/TemporaryRenderTexture.h"

namespace game {

ENGINE_COMPONENT(MobileSSAO);

namespace {
struct Ids {
    int intensity = engine::Shader::PropertyToID("_Intensity");
    int radius = engine::Shader::PropertyToID("_Radius");
    int bias = engine::Shader::PropertyToID("_Bias");
    int blurSize = engine::Shader::PropertyToID("_BlurSize");
    int sampleCount = engine::Shader::PropertyToID("_SampleCount");
    int aoOnly = engine::Shader::PropertyToID("_AOOnly");
    int aoTex = engine::Shader::PropertyToID("_AOTex");
};
// The ids are looked up once, on the first call, rather than during static initialisation.
const Ids& PropertyIds() {
    static const Ids ids;
    return ids;
}
}  // namespace

void MobileSSAO::Fields(engine::FieldVisitor& v) {
    v("ssaoShader", _ssaoShader.name);
    v("intensity", intensity);
    v("radius", radius);
    v("bias", bias);
    v("sampleCount", sampleCount);
    v("blurSize", blurSize);
    v("downsample", downsample);
    v("debugAOOnly", debugAOOnly);
}

void MobileSSAO::OnEnable() {
    _cam = engine::Ref<engine::Camera>(GetComponent<engine::Camera>());
    // Adding the flag to the current mode keeps whatever other depth textures the camera was
    // already asked for.
    if (_cam) _cam->SetDepthTextureMode(_cam->depthTextureMode() | engine::DepthTextureMode::DepthNormals);
    // Unlike Prepare, these two calls do not test for device support; HasResources does that
    // before each draw.
    _ssaoShader.Find();
    _ssaoShader.MakeMaterial();
}

void MobileSSAO::OnDisable() { _ssaoShader.DestroyMaterial(); }

// The camera's mode can change after OnEnable, and the global texture may not be there yet, so
// neither is taken for granted.
bool MobileSSAO::HasResources() const {
    if (!_cam || !engine::HasFlag(_cam->depthTextureMode(), engine::DepthTextureMode::DepthNormals)) return false;
    if (!engine::Shader::GetGlobalTextureObject(engine::Camera::DepthNormalsTextureProperty)) return false;
    return _ssaoShader.Supported() && _ssaoShader.material();
}

void MobileSSAO::OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) {
    if (!source || !HasResources()) {
        engine::Graphics::Blit(source, destination);
        return;
    }
    const auto& material = _ssaoShader.material();
    const Ids& ids = PropertyIds();
    material->SetFloat(ids.intensity, intensity);
    material->SetFloat(ids.radius, radius);
    material->SetFloat(ids.bias, bias);
    material->SetFloat(ids.blurSize, blurSize);
    material->SetInt(ids.sampleCount, sampleCount);
    // The shader takes 0.5 and above as on.
    material->SetFloat(ids.aoOnly, debugAOOnly ? 1.0f : 0.0f);

    const int divisor = downsample ? 2 : 1;
    // A 1920 x 1080 source gives 960 x 540 when downsample is set.
    const int width = std::max(1, source->width() / divisor);
    const int height = std::max(1, source->height() / divisor);
    engine::TemporaryRenderTexture occlusion(width, height, 0, engine::RenderTextureFormat::R8);
    engine::TemporaryRenderTexture blurred(width, height, 0, engine::RenderTextureFormat::R8);
    occlusion->SetFilterMode(engine::FilterMode::Bilinear);
    blurred->SetFilterMode(engine::FilterMode::Bilinear);

    // No source is needed, since this pass reads the global depth-and-normals texture.
    engine::Graphics::Blit(nullptr, occlusion, material, OcclusionPass);
    material->SetVector("_BlurDir", engine::Vector4(1.0f, 0.0f, 0.0f, 0.0f));
    engine::Graphics::Blit(occlusion, blurred, material, BlurPass);
    material->SetVector("_BlurDir", engine::Vector4(0.0f, 1.0f, 0.0f, 0.0f));
    // The second blur writes back over occlusion, whose unblurred content is no longer needed, so
    // two textures are enough and the final result ends up in occlusion.
    engine::Graphics::Blit(blurred, occlusion, material, BlurPass);

    material->SetTexture(ids.aoTex, occlusion.get());
    engine::Graphics::Blit(source, destination, material, CompositePass);
}

}  // namespace game
