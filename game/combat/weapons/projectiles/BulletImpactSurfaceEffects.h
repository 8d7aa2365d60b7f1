#pragma once
// What a shot leaves on one kind of surface: a burst, a mark and a sound.
#include "engine/audio/AudioClip.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/PrefabRef.h"
#include "game/combat/weapons/projectiles/SurfaceTypes.h"

namespace game {

struct BulletImpactSurfaceEffects {
    SurfaceTypes SurfaceType = SurfaceTypes::Default;
    engine::PrefabRef HitParticle;
    float HitParticleLifeTime = 10.0f;
    engine::PrefabRef DecalPrefab;
    float DecalLifeTime = 10.0f;
    engine::AudioClipRef HitSound;
    float Volume = 1.0f;

    void Fields(engine::FieldVisitor& v) {
        v("SurfaceType", SurfaceType);
        v("HitParticle", HitParticle);
        v("HitParticleLifeTime", HitParticleLifeTime);
        v("DecalPrefab", DecalPrefab);
        v("DecalLifeTime", DecalLifeTime);
        v("HitSound", HitSound);
        v("Volume", Volume);
    }
};

}  // namespace game
