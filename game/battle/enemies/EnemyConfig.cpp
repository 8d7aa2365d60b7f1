/*
 * Supplies the derived values of an enemy's data, a random shot clip, a danger level from 0 to 1
 * and a threat rating, and checks the data when the asset is enabled. The rating is written back
 * into DPS only when RecalculateDps is called, while the danger level is worked out on every call.
 */
#include "game/battle/enemies/EnemyConfig.h"

#include <fmt/format.h>

#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/data/PrefabRoot.h"
#include "engine/math/Mathf.h"
#include "game/battle/enemies/projectiles/EnemyProjectileBase.h"

namespace game {

ENGINE_ASSET(EnemyConfig);

// The empty check must come first, as an empty list has no element to index.
engine::AssetRef<engine::AudioClipAsset> EnemyConfig::GetShotSound() const {
    if (ShotClips.empty()) return {};
    return ShotClips[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(ShotClips.size())))];
}

// Low gives 0, High gives 2 / 3 or about 0.67, and Extreme gives 1; a type added above 3 would be
// clamped to 1.
float EnemyConfig::GetDangerLevel01() const { return engine::Mathf::Clamp01(static_cast<float>(DangerType) / 3.0f); }

void EnemyConfig::RecalculateDps() {
    // DPS keeps its previous value here.
    if (FireRate == 0.0f) return;  // no interval, no rate
    // Damage 10 every 2 seconds at hit chance 0.5, projectile speed 60 and rotation speed 180
    // gives 0.5 * 5 * 0.5 * 0.5 = 0.625.
    DPS = ApproximateHitChance * (Damage / FireRate) * (ProjectileSpeed / 120.0f) * (RotationSpeed / 360.0f);
}

void EnemyConfig::Fields(engine::FieldVisitor& v) {
    SheetConfig::Fields(v);
    v("Type", Type);
    v("Rank", Rank);
    v("DangerType", DangerType);
    v("MaxHealth", MaxHealth);
    v("FireRate", FireRate);
    v("FireRange", FireRange);
    v("MaxFireAngle", MaxFireAngle);
    v("Damage", Damage);
    v("AOEConfig", AOEConfig);
    v("DeathSound", DeathSound);
    v("DeathSoundVolume", DeathSoundVolume);
    v("RotationSpeed", RotationSpeed);
    v("MoveSpeed", MoveSpeed);
    v("MoveRotationSpeed", MoveRotationSpeed);
    v("ProjectilePrefab", ProjectilePrefab);
    v("ProjectileSpeed", ProjectileSpeed);
    v("ProjectileLifetime", ProjectileLifetime);
    v("ProjectileMask", ProjectileMask);
    v("ShotClips", ShotClips);
    v("ShotVolume", ShotVolume);
    v("HealthBarOffset", HealthBarOffset);
    v("DPS", DPS);
    v("ApproximateHitChance", ApproximateHitChance);
}

// The negated comparison also rejects a NaN maximum, which "MaxHealth <= 0" would let through.
void EnemyConfig::OnEnable() {
    // The health ratio divides by it.
    if (!(MaxHealth > 0.0f)) Reject("MaxHealth", "an enemy's maximum health must be above 0");
    // Every shot takes a projectile from its pool.
    if (!ProjectilePrefab) Reject("ProjectilePrefab", "an enemy needs a projectile template to fire");
    else if (!engine::PrefabRootHas<EnemyProjectileBase>(ProjectilePrefab))
        Reject("ProjectilePrefab", fmt::format("'{}' has no enemy projectile on its root: no shot could fly",
                                               ProjectilePrefab.path()));
}

}  // namespace game
