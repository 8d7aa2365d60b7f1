/*
 * Carries an enemy along a spline by advancing a share of its length, from 0 at the start to 1 at
 * the end. Initialize resolves the route, measures it and puts the enemy at the start; until then
 * Update does nothing. Afterwards Update eases the speed factor, Move turns speed into a share and
 * handles the ends, and Place writes the position and turns the enemy.
 */
#include "game/battle/enemies/routes/EnemySplineMovement.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/math/Vector.h"
#include "game/battle/enemies/Enemy.h"
#include "game/battle/enemies/EnemyTurning.h"

namespace game {

ENGINE_COMPONENT(EnemySplineMovement);

void EnemySplineMovement::Fields(engine::FieldVisitor& v) {
    v("_route", _route);
    v("_mode", _mode);
}

bool EnemySplineMovement::HasRoute() const {
    const EnemySplineRoute* route = _route.TryGet();
    return route && route->Spline();
}

void EnemySplineMovement::Initialize(Enemy& owner) {
    _owner = engine::Ref<Enemy>(&owner);
    EnemySplineRoute* route = _route.TryGet();
    engine::SplineContainer* spline = route ? route->Spline() : nullptr;
    if (!spline) {
        // A route object without a path is a wiring slip: say so, then stand still as without one.
        if (route)
            engine::Log::Warning(
                fmt::format("EnemySplineMovement '{}': the route '{}' has no path, the enemy stands still", name(),
                            route->name()));
        SetEnabled(false);
        return;
    }
    // Owner and spline must both be set before Place, which reads them. The length is measured
    // only here, so a path reshaped later keeps its old length in the speed calculation.
    _spline = engine::Ref<engine::SplineContainer>(spline);
    _splineLength = static_cast<float>(spline->CalculateLength());
    _percent = 0.0;
    Place();
    _isInitialized = true;
}

void EnemySplineMovement::Update() {
    if (!_isInitialized) return;
    Enemy* owner = _owner.TryGet();
    if (!owner || !owner->IsAlive() || !owner->Config()) return;

    const float dt = engine::Time::deltaTime();
    const float target = _movementAllowed ? 1.0f : 0.0f;
    // Changes by dt per frame, so going from 0 to 1 takes one second. Snapping when within one
    // step keeps the factor from jittering around its target.
    if (std::abs(target - _accelerationCoefficient) <= dt) _accelerationCoefficient = target;
    else _accelerationCoefficient += target > _accelerationCoefficient ? dt : -dt;

    Move(owner->Config()->MoveSpeed);
}

void EnemySplineMovement::Move(float moveSpeed) {
    if (_splineLength <= 0.01f) return;
    // Dividing by the length makes the speed independent of it: 5 units a second on a 100-unit
    // path is 0.05 a second, 20 seconds end to end.
    const float step = moveSpeed / _splineLength * engine::Time::deltaTime() * _accelerationCoefficient;
    if (step == 0.0f) return;
    _percent += static_cast<double>(step) * _direction;
    if (_mode == EnemyMovementMode::PingPong) {
        // Overshoot is dropped at the ends: 1.02 becomes exactly 1 and the enemy heads back.
        if (_percent > 1.0) {
            _percent = 1.0;
            _direction = -1;
        } else if (_percent < 0.0) {
            _percent = 0.0;
            _direction = 1;
        }
    } else {
        // Jumps to the opposite end without carrying the excess over; the second case serves
        // enemies running backwards.
        if (_percent > 1.0) _percent = 0.0;
        else if (_percent < 0.0) _percent = 1.0;
    }
    Place();
}

void EnemySplineMovement::Place() {
    engine::SplineContainer* spline = _spline.TryGet();
    if (!spline) return;
    engine::Transform* self = transform();
    self->SetPosition(spline->EvaluatePosition(_percent));
    // Negated when going backwards, so the enemy faces where it is heading. Dropping the height
    // keeps it level, and a nearly vertical stretch leaves the heading as it was.
    engine::Vector3 forward = spline->EvaluateTangent(_percent) * static_cast<float>(_direction);
    forward.y = 0.0f;
    if (engine::SqrMagnitude(forward) <= 0.001f) return;
    Enemy* owner = _owner.TryGet();
    const float speed = owner && owner->Config() ? owner->Config()->MoveRotationSpeed : 360.0f;
    EnemyTurning::TurnTowards(*self, forward, speed);
}

}  // namespace game
