#pragma once
// A boat or ship: its wreck sinks (on real time) and is gone once the parts would freeze.
#include "game/battle/enemies/kinds/EnemyVehicle.h"

namespace game {

class FloatingEnemyVehicle : public EnemyVehicle {
public:
    void Fields(engine::FieldVisitor& v) override {
        EnemyVehicle::Fields(v);
        v("_hideHeight", _hideHeight);
    }

protected:
    void HandleDeath() override;
    void OnDisable() override;
    void SpawnDestroyedVersion() override;
    engine::Routine DisablePhysicsAndDestroy(engine::Ref<engine::GameObject> part, float disableTime,
                                             float destroyTime) override;

private:
    float _hideHeight = 5.0f;
};

class BoatEnemy final : public FloatingEnemyVehicle {};
class ShipEnemy final : public FloatingEnemyVehicle {};

}  // namespace game
