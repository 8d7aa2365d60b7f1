#pragma once
// A wreck that never dies: each hit shoves it away from the helicopter and turns it.
#include "engine/core/AssetRef.h"
#include "game/battle/damage/DamageableBase.h"
#include "game/battle/damage/DamageableWreckPushConfig.h"

namespace game {

class DamageableWreckPush : public DamageableBase {
public:
    // Always false: a wreck takes no damage, only the push.
    bool ApplyDamage(DamageData data) override;

    engine::Vector3 TargetOffset() const { return _targetOffset; }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    // A wreck stays a target for the whole mission.
    void Die() override {}

private:
    void Push(WeaponTypes weaponType);

    engine::AssetRef<DamageableWreckPushConfig> _pushConfig;
    float _maxOffsetFromStart = 30.0f;
    engine::Vector3 _initialPosition{0.0f};
    engine::Vector3 _targetOffset{0.0f};
};

}  // namespace game
