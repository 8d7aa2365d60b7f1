#pragma once
// Infantry: runs its route while the helicopter is away, aims and fires, plays its death clip
// and disappears a moment after dying.
#include "engine/core/AssetRef.h"
#include "game/battle/enemies/Enemy.h"
#include "game/battle/enemies/kinds/SoldierAnimator.h"
#include "game/battle/enemies/kinds/SoldierDeathConfig.h"

namespace game {

class Soldier final : public Enemy {
public:
    // Its route movement found a route.
    bool HasRoute() const;

    void Fields(engine::FieldVisitor& v) override;

protected:
    void UpdateMovement() override;
    void RotateAimTowards(engine::Vector3 direction, float speed) override;
    void Fire() override;
    engine::Transform* GetFirePoint() const override { return _weaponFirePoint.TryGet(); }
    void HandleDeath() override;

private:
    engine::Routine DeathRoutine(float despawnDelay);

    engine::Ref<engine::Transform> _weaponFirePoint;
    engine::AssetRef<SoldierDeathConfig> _deathConfig;
    engine::Ref<SoldierAnimator> _animator;
};

}  // namespace game
