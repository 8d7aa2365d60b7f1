/*
 * Forwards the static temporary calls to the current runtime's RenderSystem, which owns the pool,
 * so a texture must be released under the runtime that handed it out.
 */
#include "engine/render/RenderTexture.h"

#include "engine/render/RenderSystem.h"

namespace engine {

RenderTexture::RenderTexture(int width, int height, int depth, RenderTextureFormat format, std::string name)
    : Texture(width, height, format, std::move(name)), _depth(depth) {}

RenderTexture* RenderTexture::GetTemporary(int width, int height, int depth, RenderTextureFormat format) {
    return RenderSystem::Get().AcquireTemporary(width, height, depth, format);
}

void RenderTexture::ReleaseTemporary(RenderTexture* texture) { RenderSystem::Get().ReleaseTemporary(texture); }

int RenderTexture::activeTemporaryCount() { return RenderSystem::Get().activeTemporaries(); }

// Callers can pass a camera's target unchecked, as the render pipeline does when it logs a
// destination.
std::string RenderTexture::NameOf(const RenderTexture* texture) { return texture ? texture->name() : std::string("Screen"); }

}  // namespace engine
