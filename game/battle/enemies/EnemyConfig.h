#pragma once
// The designer data of one enemy kind: health, fire, turning, route speed, projectiles,
// sounds and the health bar's anchor.
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/AudioClipAsset.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/LayerMaskField.h"
#include "engine/core/PrefabRef.h"
#include "engine/math/Types.h"
#include "game/battle/SheetConfig.h"
#include "game/battle/damage/AOEDamageConfig.h"
#include "game/battle/enemies/EnemyDangerTypes.h"
#include "game/battle/enemies/EnemyRankTypes.h"
#include "game/battle/enemies/EnemyTypes.h"

namespace game {

class EnemyConfig : public SheetConfig {
public:
    EnemyTypes Type = EnemyTypes::Soldier;
    EnemyRankTypes Rank = EnemyRankTypes::Rank_1;
    EnemyDangerTypes DangerType = EnemyDangerTypes::Low;
    float MaxHealth = 100.0f;
    // Seconds between shots.
    float FireRate = 1.0f;
    float FireRange = 50.0f;
    // Half-angle of the firing cone, degrees.
    float MaxFireAngle = 15.0f;
    float Damage = 0.0f;
    engine::AssetRef<AOEDamageConfig> AOEConfig;
    engine::AssetRef<engine::AudioClipAsset> DeathSound;
    float DeathSoundVolume = 0.3f;
    float RotationSpeed = 180.0f;
    float MoveSpeed = 3.0f;
    float MoveRotationSpeed = 360.0f;
    engine::PrefabRef ProjectilePrefab;
    float ProjectileSpeed = 5.0f;
    float ProjectileLifetime = 10.0f;
    engine::LayerMaskField ProjectileMask;
    std::vector<engine::AssetRef<engine::AudioClipAsset>> ShotClips;
    float ShotVolume = 0.3f;
    engine::Vector3 HealthBarOffset{0.0f};
    // Threat rating read by targeting as stored; RecalculateDps derives it for the designers.
    float DPS = 0.0f;
    float ApproximateHitChance = 1.0f;

    // A random shot clip; none when there are none.
    engine::AssetRef<engine::AudioClipAsset> GetShotSound() const;
    int GetRankNumber() const { return static_cast<int>(Rank) + 1; }
    float GetDangerLevel01() const;
    // The designers' editor calls this when the asset changes; the game reads DPS as stored.
    void RecalculateDps();

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
};

}  // namespace game
