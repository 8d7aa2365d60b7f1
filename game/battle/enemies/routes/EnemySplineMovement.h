#pragma once
// Moves its enemy along a route at the enemy's move speed, easing over one second whenever it
// is told to stop or go on, turning along the path, looping or going back and forth.
#include "engine/core/Behaviour.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/spline/SplineContainer.h"
#include "game/battle/enemies/routes/EnemyMovementMode.h"
#include "game/battle/enemies/routes/EnemySplineRoute.h"

namespace game {

class Enemy;

class EnemySplineMovement : public engine::Behaviour {
public:
    // Called by the enemy when it starts. Without a usable route this component switches off.
    void Initialize(Enemy& owner);

    // A route with a path is set.
    bool HasRoute() const;
    bool IsInitialized() const { return _isInitialized; }
    bool IsMoving() const { return _movementAllowed; }
    void SetMovementAllowed(bool allowed) { _movementAllowed = allowed; }
    void SetDirection(bool forward) { _direction = forward ? 1 : -1; }

    double Percent() const { return _percent; }
    float AccelerationCoefficient() const { return _accelerationCoefficient; }
    int Direction() const { return _direction; }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Update() override;

private:
    void Move(float moveSpeed);
    void Place();

    engine::Ref<EnemySplineRoute> _route;
    EnemyMovementMode _mode = EnemyMovementMode::Loop;
    engine::Ref<Enemy> _owner;
    engine::Ref<engine::SplineContainer> _spline;
    double _percent = 0.0;
    float _splineLength = 0.0f;
    float _accelerationCoefficient = 1.0f;
    int _direction = 1;
    bool _movementAllowed = true;
    bool _isInitialized = false;
};

}  // namespace game
