#pragma once
// A texture made in code or from a texture asset (one per asset in the current runtime).
#include <memory>

#include "engine/core/AssetRef.h"
#include "engine/render/Texture.h"

namespace engine {

class TextureAsset;

class Texture2D : public Texture {
public:
    using Texture::Texture;

    // The texture of that asset shared by everything in the current runtime that refers to
    // it (made on first use); nullptr for a null reference.
    static std::shared_ptr<Texture2D> ForAsset(const AssetRef<TextureAsset>& asset);
    static std::shared_ptr<Texture2D> FromAsset(const TextureAsset& asset);
};

}  // namespace engine
