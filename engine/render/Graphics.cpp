/*
 * Records a blit, resolves its target, then either copies the source or runs shader passes over
 * the target. A source that is also the target is swapped for a snapshot that lives until the last
 * pass has drawn. Each pass gets the same context, so a later pass is handed the original source,
 * not the output of the one before.
 */
#include "engine/render/Graphics.h"

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/RenderLog.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/TemporaryRenderTexture.h"

namespace engine {
namespace {

void Record(const Texture* source, const RenderTexture* destination, const Material* material, int pass) {
    RenderLogEntry e;
    e.kind = RenderLogEntry::Kind::Blit;
    e.source = source ? source->name() : std::string("None");
    e.destination = RenderTexture::NameOf(destination);
    if (material) e.material = material->name();
    e.pass = pass;
    RenderLog::Record(std::move(e));
}

}  // namespace

void Graphics::Blit(const Texture* source, RenderTexture* destination, const Material* material, int pass) {
    // Logged before any check, so a blit that falls back to a copy still shows the material and
    // pass asked for.
    Record(source, destination, material, pass);
    RenderTexture& target = destination ? *destination : RenderSystem::Get().ScreenTexture();
    // A pass writes texel by texel: reading what it writes would smear its own output.
    TemporaryRenderTexture snapshot;
    if (source == &target) {
        snapshot = TemporaryRenderTexture(target.width(), target.height(), 0, target.format());
        snapshot->CopyFrom(target);
        // Carries the filter mode over, so that sampling the snapshot matches sampling the target.
        snapshot->SetFilterMode(target.filterMode());
        source = snapshot.get();
    }
    const ShaderProgram* program = material ? material->program() : nullptr;
    if (program && (pass < -1 || pass >= program->passCount())) {
        Log::Errorf("Shader '{}' of material '{}' has no pass {}", material->shaderName(), material->name(), pass);
        program = nullptr;
    }
    if (!program) {
        if (source) target.CopyFrom(*source);
        return;
    }
    const ShaderPassContext context{source, target, *material};
    if (pass >= 0) {
        program->Draw(pass, context);
        return;
    }
    for (int p = 0; p < program->passCount(); ++p) program->Draw(p, context);
}

}  // namespace engine
