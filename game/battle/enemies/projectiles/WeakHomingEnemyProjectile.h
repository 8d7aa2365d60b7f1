#pragma once
// An enemy shot that bends toward its target until the target falls too far off its course.
#include "game/battle/enemies/projectiles/EnemyProjectileBase.h"

namespace game {

class WeakHomingEnemyProjectile final : public EnemyProjectileBase {
public:
    void Init(Enemy& shooter, engine::Transform* target) override;
    bool IsHoming() const { return _homingActive; }

    void Fields(engine::FieldVisitor& v) override {
        EnemyProjectileBase::Fields(v);
        v("_homingStrength", _homingStrength);
        v("_maxHomingAngle", _maxHomingAngle);
    }

protected:
    void UpdateDirection(float deltaTime) override;

private:
    float _homingStrength = 2.0f;
    float _maxHomingAngle = 90.0f;
    bool _homingActive = true;
};

}  // namespace game
