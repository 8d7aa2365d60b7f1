/*
 * Turns texture assets into textures: FromAsset builds a new one on each call, while ForAsset asks
 * the render system for its texture.
 */
#include "engine/render/Texture2D.h"

#include "engine/core/TextureAsset.h"
#include "engine/render/RenderSystem.h"

namespace engine {

std::shared_ptr<Texture2D> Texture2D::FromAsset(const TextureAsset& asset) {
    const Vector2Int size = asset.size();
    auto t = std::make_shared<Texture2D>(size.x, size.y, RenderTextureFormat::Default, asset.name());
    const auto& pixels = asset.pixels();
    // Compared with the texture's own size, which is at least 1x1: a 0x0 asset without pixels
    // gives 0 != 1 and becomes one white texel.
    if (pixels.size() != static_cast<size_t>(t->width()) * static_cast<size_t>(t->height())) {
        t->Fill(Color::white());
        return t;
    }
    // Rows are copied without a flip, so the asset's first pixel lands bottom left.
    for (int y = 0; y < t->height(); ++y)
        for (int x = 0; x < t->width(); ++x) t->SetPixel(x, y, pixels[static_cast<size_t>(y * t->width() + x)]);
    return t;
}

std::shared_ptr<Texture2D> Texture2D::ForAsset(const AssetRef<TextureAsset>& asset) {
    if (!asset) return nullptr;
    return RenderSystem::Get().TextureFor(asset.Shared());
}

}  // namespace engine
