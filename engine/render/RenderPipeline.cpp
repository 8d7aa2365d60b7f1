/*
 * Renders one camera on request: it collects the enabled image effects, fills a temporary with the
 * background colour, then hands that image from effect to effect until the last one writes the
 * camera's target. Each effect is logged before it is called, and one that throws does not stop
 * the chain. The depth-and-normals global is set before the first effect and unset when the render
 * returns.
 */
#include "engine/render/RenderPipeline.h"

#include <exception>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/IImageEffect.h"
#include "engine/render/RenderLog.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/SystemInfo.h"
#include "engine/render/TemporaryRenderTexture.h"

namespace engine {
namespace {

// An effect that is not a Behaviour has no enabled state to ask for, so it counts as enabled.
bool EffectEnabled(IImageEffect* effect) {
    auto* b = dynamic_cast<Behaviour*>(effect);
    return !b || b->isActiveAndEnabled();
}

std::string EffectName(IImageEffect* effect) {
    if (auto* c = dynamic_cast<Component*>(effect)) return c->TypeName();
    return "IImageEffect";
}

// The global depth-and-normals texture for the length of one render.
class DepthNormalsScope {
public:
    DepthNormalsScope(const Camera& camera, int width, int height) {
        // Without the flag _texture stays empty, which is what the destructor tests before it
        // touches the global.
        if (!HasFlag(camera.depthTextureMode(), DepthTextureMode::DepthNormals)) return;
        _texture = TemporaryRenderTexture(width, height, 0);
        _texture->Fill(Camera::FlatDepthNormals);
        Shader::SetGlobalTexture(Camera::DepthNormalsTextureProperty, _texture.get());
    }
    ~DepthNormalsScope() {
        // The destructor body runs before _texture is destroyed, so the global stops naming the
        // texture while it is still held.
        if (_texture) Shader::SetGlobalTexture(Camera::DepthNormalsTextureProperty, static_cast<const Texture*>(nullptr));
    }
    DepthNormalsScope(const DepthNormalsScope&) = delete;
    DepthNormalsScope& operator=(const DepthNormalsScope&) = delete;

private:
    TemporaryRenderTexture _texture;
};

}  // namespace

void RenderPipeline::RenderCamera(Camera& camera) {
    RenderSystem& rs = RenderSystem::Get();
    // Counted ahead of the early return below, so a camera without effects counts too.
    ++rs.framesRendered;
    const int w = camera.pixelWidth(), h = camera.pixelHeight();
    RenderTexture* target = camera.targetRenderTexture();

    std::vector<IImageEffect*> effects;
    if (SystemInfo::supportsImageEffects()) {
        effects = camera.GetComponents<IImageEffect>();
        std::erase_if(effects, [](IImageEffect* e) { return !EffectEnabled(e); });
    }
    // The camera draws into a temporary first (its depth before its image, so that the image
    // the first effect reads is the one still in cache); each effect reads the previous one's
    // output.
    const DepthNormalsScope depthNormals(camera, w, h);
    TemporaryRenderTexture source(w, h, 24);
    source->Fill(camera.backgroundColor());
    if (effects.empty()) {
        Graphics::Blit(source, target);
        return;
    }
    for (size_t i = 0; i < effects.size(); ++i) {
        // With three effects, i = 0 and 1 write to intermediates and i = 2 writes to the target; a
        // single effect goes straight to the target.
        const bool last = i + 1 == effects.size();
        TemporaryRenderTexture intermediate;
        if (!last) intermediate = TemporaryRenderTexture(w, h, 0);
        RenderTexture* destination = last ? target : intermediate.get();
        const std::string name = EffectName(effects[i]);
        RenderLogEntry entry;
        entry.kind = RenderLogEntry::Kind::Effect;
        entry.effect = name;
        entry.source = RenderTexture::NameOf(source);
        entry.destination = RenderTexture::NameOf(destination);
        RenderLog::Record(std::move(entry));
        // After an exception the loop goes on, and the next effect reads whatever the intermediate
        // holds by then.
        try {
            effects[i]->OnRenderImage(source, destination);
        } catch (...) {
            Log::CurrentException("OnRenderImage of " + name);
        }
        // Must follow the call, since the effect reads the old source. After the last effect the
        // intermediate is empty, and so is source.
        source = std::move(intermediate);
    }
}

}  // namespace engine
