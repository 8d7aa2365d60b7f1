/*
 * Clamps texture sizes and forwards the static pool calls to the current runtime's RenderSystem,
 * which owns the temporaries and their in-use flags.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

#include "engine/render/RenderSystem.h"

namespace engine {

RenderTexture::RenderTexture(int width, int height, int depth, std::string name)
    : _name(std::move(name)), _width(std::max(1, width)), _height(std::max(1, height)), _depth(depth) {}

RenderTexture* RenderTexture::GetTemporary(int width, int height, int depth) {
    return RenderSystem::Get().AcquireTemporary(width, height, depth);
}

void RenderTexture::ReleaseTemporary(RenderTexture* texture) { RenderSystem::Get().ReleaseTemporary(texture); }

int RenderTexture::activeTemporaryCount() { return RenderSystem::Get().activeTemporaries(); }

// Must accept nullptr, since the pipeline passes it when the last effect writes to the screen.
std::string RenderTexture::NameOf(const RenderTexture* texture) { return texture ? texture->name() : std::string("Screen"); }

}  // namespace engine
