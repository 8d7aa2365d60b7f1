/*
 * Turns a blit into a log entry holding the names of its textures and material; no pixels are
 * copied.
 */
#include "engine/render/Graphics.h"

#include "engine/render/Material.h"
#include "engine/render/RenderLog.h"
#include "engine/render/RenderTexture.h"

namespace engine {

void Graphics::Blit(const RenderTexture* source, const RenderTexture* destination, const Material* material, int pass) {
    RenderLogEntry e;
    e.kind = RenderLogEntry::Kind::Blit;
    e.source = RenderTexture::NameOf(source);
    e.destination = RenderTexture::NameOf(destination);
    // Without a material the entry keeps its default here, though pass is still recorded.
    if (material) e.material = material->name();
    e.pass = pass;
    RenderLog::Record(std::move(e));
}

}  // namespace engine
