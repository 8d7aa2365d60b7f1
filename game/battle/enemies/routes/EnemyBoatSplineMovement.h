#pragma once
// A boat's route movement; its visual body also bobs and rocks, more while it moves.
#include "game/battle/enemies/routes/EnemySplineMovement.h"

namespace game {

class EnemyBoatSplineMovement final : public EnemySplineMovement {
public:
    void Fields(engine::FieldVisitor& v) override;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::Transform> _floatingContainer;
    float _defaultSplineOffsetY = 0.0f;
    float _idleAmplitude = 0.15f;
    float _idleFrequency = 0.8f;
    float _idleTilt = 2.0f;
    float _moveAmplitude = 0.3f;
    float _moveFrequency = 1.8f;
    float _moveTilt = 5.0f;
    engine::Vector3 _initialLocalPos{0.0f};
    engine::Quaternion _initialLocalRot{1.0f, 0.0f, 0.0f, 0.0f};
    float _time = 0.0f;
};

}  // namespace game
