#pragma once
// Area damage around a point: radius, damage at the centre and its falloff with distance,
// the layers it reaches, and the explosion effect spawned there.
#include "engine/core/DataAsset.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/LayerMaskField.h"
#include "engine/core/PrefabRef.h"
#include "engine/math/AnimationCurve.h"

namespace game {

class AOEDamageConfig : public engine::DataAsset {
public:
    float Radius = 5.0f;
    float MaxDamage = 50.0f;
    bool UseFalloff = true;
    // Share of MaxDamage over the distance as a share of Radius.
    engine::AnimationCurve DamageByDistance = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    engine::LayerMaskField TargetLayers;
    engine::PrefabRef ExplosionFX;
    // Seconds before a spawned explosion effect goes back to its pool.
    float ExplosionLifetime = 0.0f;

    void Fields(engine::FieldVisitor& v) override {
        v("Radius", Radius);
        v("MaxDamage", MaxDamage);
        v("UseFalloff", UseFalloff);
        v("DamageByDistance", DamageByDistance);
        v("TargetLayers", TargetLayers);
        v("ExplosionFX", ExplosionFX);
        v("ExplosionLifetime", ExplosionLifetime);
    }

protected:
    // The falloff divides by the radius: a radius of zero or less would give NaN damage.
    void OnEnable() override {
        if (!(Radius > 0.0f)) Reject("Radius", "the radius of area damage must be above 0");
    }
};

}  // namespace game
