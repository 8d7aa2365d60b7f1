#pragma once
// A projectile that turns toward its target while the target exists.
#include "game/combat/weapons/projectiles/Projectile.h"

namespace game {

class HomingProjectile : public Projectile {
public:
    void Fields(engine::FieldVisitor& v) override {
        Projectile::Fields(v);
        v("_turnSpeed", _turnSpeed);
    }

protected:
    void Update() override;

private:
    float _turnSpeed = 360.0f;  // degrees per second
};

}  // namespace game
