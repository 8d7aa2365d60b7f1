/*
 * Runs the main camera's enabled image effects as a chain over pooled temporaries and logs each
 * one. RenderFrame counts the frame and picks the camera, then RenderCamera passes each effect's
 * destination on as the next one's source.
 */
#include "engine/render/RenderPipeline.h"

#include <exception>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/IImageEffect.h"
#include "engine/render/RenderLog.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SystemInfo.h"

namespace engine {
namespace {

// An effect that is not a Behaviour has no enabled state and counts as enabled.
bool EffectEnabled(IImageEffect* effect) {
    auto* b = dynamic_cast<Behaviour*>(effect);
    return !b || b->isActiveAndEnabled();
}

std::string EffectName(IImageEffect* effect) {
    if (auto* c = dynamic_cast<Component*>(effect)) return c->TypeName();
    return "IImageEffect";
}

}  // namespace

void RenderPipeline::RenderFrame() {
    RenderSystem& rs = RenderSystem::Get();
    ++rs.framesRendered;
    if (Camera* cam = Camera::main()) RenderCamera(*cam);
}

void RenderPipeline::RenderCamera(Camera& camera) {
    if (!camera.isActiveAndEnabled() || !SystemInfo::supportsImageEffects()) return;
    std::vector<IImageEffect*> effects = camera.GetComponents<IImageEffect>();
    // Filtered before the loop so that the last index is the last effect that really runs and gets
    // the camera's target.
    std::erase_if(effects, [](IImageEffect* e) { return !EffectEnabled(e); });
    if (effects.empty()) return;

    RenderSystem& rs = RenderSystem::Get();
    const int w = camera.pixelWidth(), h = camera.pixelHeight();
    RenderTexture* target = camera.targetTexture().empty() ? nullptr : rs.NamedTarget(camera.targetTexture(), w, h);
    // The scene is drawn into a temporary first; each effect reads the previous one's output.
    RenderTexture* source = rs.AcquireTemporary(w, h, 24);
    for (size_t i = 0; i < effects.size(); ++i) {
        const bool last = i + 1 == effects.size();
        RenderTexture* destination = last ? target : rs.AcquireTemporary(w, h, 0);
        const std::string name = EffectName(effects[i]);
        RenderLogEntry entry;
        entry.kind = RenderLogEntry::Kind::Effect;
        entry.effect = name;
        entry.source = RenderTexture::NameOf(source);
        entry.destination = RenderTexture::NameOf(destination);
        // Logged before the call, so blits the effect records follow its entry, and an effect that
        // throws is still listed.
        RenderLog::Record(std::move(entry));
        try {
            effects[i]->OnRenderImage(source, destination);
        } catch (...) {
            Log::CurrentException("OnRenderImage of " + name);
        }
        // The source is a pooled temporary on every pass, because the target is only assigned to
        // it as the loop ends. With three effects the sources are the scene buffer, the first
        // intermediate and the second.
        rs.ReleaseTemporary(source);
        source = destination;
    }
}

}  // namespace engine
