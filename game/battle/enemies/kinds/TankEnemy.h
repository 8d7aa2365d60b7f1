#pragma once
// A tank: it keeps driving while it fires, turns its turret only in range, and pitches its
// barrel toward the helicopter at any distance.
#include "game/battle/enemies/kinds/EnemyVehicle.h"

namespace game {

class TankEnemy final : public EnemyVehicle {
public:
    void Fields(engine::FieldVisitor& v) override {
        EnemyVehicle::Fields(v);
        v("_barrelTransform", _barrelTransform);
        v("_barrelPitchSpeed", _barrelPitchSpeed);
        v("_maxBarrelPitch", _maxBarrelPitch);
    }

protected:
    void UpdateRotationToTarget() override;
    engine::Transform* GetFirePoint() const override;

private:
    engine::Ref<engine::Transform> _barrelTransform;
    float _barrelPitchSpeed = 60.0f;
    float _maxBarrelPitch = 25.0f;
};

}  // namespace game
