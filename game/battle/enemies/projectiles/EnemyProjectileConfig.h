#pragma once
// The impact of an enemy projectile: its effect and how long the spent projectile lingers.
#include "engine/core/AssetRef.h"
#include "engine/core/AudioClipAsset.h"
#include "engine/core/DataAsset.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/PrefabRef.h"

namespace game {

class EnemyProjectileConfig : public engine::DataAsset {
public:
    engine::PrefabRef ExplosionFX;
    // Kept for the designers; impacts play no sound.
    engine::AssetRef<engine::AudioClipAsset> ExplosionSound;
    float ExplosionVolume = 1.0f;
    // Seconds before a spawned impact effect goes back to its pool.
    float Lifetime = 1.0f;
    // Seconds between the impact and the projectile's return to its pool.
    float DelayToDespawn = 2.0f;

    void Fields(engine::FieldVisitor& v) override {
        v("ExplosionFX", ExplosionFX);
        v("ExplosionSound", ExplosionSound);
        v("ExplosionVolume", ExplosionVolume);
        v("Lifetime", Lifetime);
        v("DelayToDespawn", DelayToDespawn);
    }
};

}  // namespace game
