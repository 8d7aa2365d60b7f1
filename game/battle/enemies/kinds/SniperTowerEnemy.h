#pragma once
// A sniper tower: it shows an aim line during the last moments before each shot, and its
// cooldown runs only while it is aimed.
#include "engine/core/AssetRef.h"
#include "engine/render/LineRenderer.h"
#include "game/battle/enemies/Enemy.h"
#include "game/battle/enemies/kinds/EnemyVehicleDestroyEffect.h"

namespace game {

class SniperTowerEnemy final : public Enemy {
public:
    bool IsAimLineShown() const;
    void DisableCombat() override;

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Start() override;
    void UpdateRotationToTarget() override;
    void UpdateFire() override;
    engine::Transform* GetFirePoint() const override { return _weaponFirePoint.TryGet(); }
    void HandleDeath() override;

    void Explode();
    void SpawnVisuals();
    void SpawnDestroyedVersion();
    engine::Routine DisablePhysicsAndDestroy(engine::Ref<engine::GameObject> part, float disableTime, float destroyTime);
    void Cleanup();

private:
    void SetAimLineVisible(bool visible);

    engine::Ref<engine::Transform> _weaponFirePoint;
    engine::Ref<engine::LineRenderer> _aimLineRenderer;
    // Seconds of cooldown left below which the aim line shows; none by default, so 0.
    float _fireCooldownToShowAim = 0.0f;
    engine::AssetRef<EnemyVehicleDestroyEffect> _destroyConfig;
    engine::Ref<engine::GameObject> _defaultContainer;
    engine::Ref<engine::GameObject> _wreckContainer;
    engine::Ref<engine::Transform> _wreckPartsContainer;
};

}  // namespace game
