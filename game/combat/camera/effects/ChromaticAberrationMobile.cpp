/*
 * Draws the camera image through the effect's shader, passing the current settings on every draw
 * so that changes show at once. The material is prepared on enable and destroyed on disable, and
 * while there is none the image is copied unchanged.
 */
#include "game/combat/camera/effects/ChromaticAberrationMobile.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Registry.h"
#include "engine/render/Graphics.h"
#include "engine/render/SystemInfo.h"

namespace game {

ENGINE_COMPONENT(ChromaticAberrationMobile);

namespace {
struct Ids {
    int intensity = engine::Shader::PropertyToID("_Intensity");
    int edgeStrength = engine::Shader::PropertyToID("_EdgeStrength");
    int sampleScale = engine::Shader::PropertyToID("_SampleScale");
};
const Ids& PropertyIds() {
    // Built on the first call, so the names are looked up once and not during static
    // initialization.
    static const Ids ids;
    return ids;
}
}  // namespace

void ChromaticAberrationMobile::Fields(engine::FieldVisitor& v) {
    v("shader", _shader.name);
    v("intensity", intensity);
    v("edgeStrength", edgeStrength);
    v("sampleScale", sampleScale);
}

void ChromaticAberrationMobile::OnEnable() {
    // A failed Prepare already decides the matter, and the shader level is then not asked for.
    if (!_shader.Prepare() || engine::SystemInfo::graphicsShaderLevel() < MinimumShaderLevel) SetEnabled(false);
}

void ChromaticAberrationMobile::OnDisable() { _shader.DestroyMaterial(); }

void ChromaticAberrationMobile::OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) {
    const auto& material = _shader.material();
    if (!material) {
        engine::Graphics::Blit(source, destination);
        return;
    }
    const Ids& ids = PropertyIds();
    material->SetFloat(ids.intensity, intensity);
    material->SetFloat(ids.edgeStrength, edgeStrength);
    material->SetFloat(ids.sampleScale, sampleScale);
    engine::Graphics::Blit(source, destination, material);
}

}  // namespace game
