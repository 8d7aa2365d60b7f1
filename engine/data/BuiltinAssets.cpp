#include "engine/data/BuiltinAssets.h"

#include "engine/core/AudioClipAsset.h"
#include "engine/core/DecalTemplate.h"
#include "engine/core/MaterialAsset.h"
#include "engine/core/ParticleTemplate.h"
#include "engine/core/Registry.h"
#include "engine/core/SpriteAsset.h"
#include "engine/core/TextureAsset.h"

namespace engine {

void RegisterBuiltinAssets() {
    static const bool done = [] {
        TypeRegistry::RegisterAsset<AudioClipAsset>("AudioClipAsset");
        TypeRegistry::RegisterAsset<SpriteAsset>("SpriteAsset");
        TypeRegistry::RegisterAsset<MaterialAsset>("MaterialAsset");
        TypeRegistry::RegisterAsset<ParticleTemplate>("ParticleTemplate");
        TypeRegistry::RegisterAsset<DecalTemplate>("DecalTemplate");
        TypeRegistry::RegisterAsset<TextureAsset>("TextureAsset");
        return true;
    }();
    (void)done;
}

}  // namespace engine
