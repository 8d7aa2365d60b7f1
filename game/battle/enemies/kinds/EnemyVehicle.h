#pragma once
// A ground machine: it explodes when it dies and leaves a wreck whose parts fly off.
#include "engine/core/AssetRef.h"
#include "game/battle/enemies/Enemy.h"
#include "game/battle/enemies/kinds/EnemyVehicleDestroyEffect.h"

namespace game {

class EnemyVehicle : public Enemy {
public:
    void Fields(engine::FieldVisitor& v) override;

protected:
    engine::Transform* GetFirePoint() const override { return _weaponFirePoint.TryGet(); }
    void HandleDeath() override;

    virtual void Explode();
    virtual void SpawnVisuals();
    virtual void SpawnDestroyedVersion();
    virtual engine::Routine DisablePhysicsAndDestroy(engine::Ref<engine::GameObject> part, float disableTime,
                                                     float destroyTime);
    virtual void Cleanup();
    // The configured timings, else the defaults.
    const EnemyVehicleDestroyEffect& DestroyEffect() const;

    engine::Ref<engine::Transform> _weaponFirePoint;
    engine::AssetRef<EnemyVehicleDestroyEffect> _destroyConfig;
    engine::Ref<engine::GameObject> _defaultContainer;
    engine::Ref<engine::GameObject> _wreckContainer;
    engine::Ref<engine::Transform> _wreckPartsContainer;
};

// Kinds without code of their own.
class AntiAircraftVehicleEnemy final : public EnemyVehicle {};
class ArmoredVehicleEnemy final : public EnemyVehicle {};
class BaggyEnemy final : public EnemyVehicle {};
class PickupEnemy final : public EnemyVehicle {};

}  // namespace game
