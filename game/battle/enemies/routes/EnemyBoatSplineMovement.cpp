/*
 * Adds a bob and a rocking motion to a separate visual body, while the inherited movement drives
 * the component's own transform along the route. Start stores the body's resting pose, and
 * LateUpdate rebuilds the pose from it each frame, so the sway never drifts.
 */
#include "game/battle/enemies/routes/EnemyBoatSplineMovement.h"

#include <cmath>

#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"

namespace game {

ENGINE_COMPONENT(EnemyBoatSplineMovement);

void EnemyBoatSplineMovement::Fields(engine::FieldVisitor& v) {
    EnemySplineMovement::Fields(v);
    v("_floatingContainer", _floatingContainer);
    v("_defaultSplineOffsetY", _defaultSplineOffsetY);
    v("_idleAmplitude", _idleAmplitude);
    v("_idleFrequency", _idleFrequency);
    v("_idleTilt", _idleTilt);
    v("_moveAmplitude", _moveAmplitude);
    v("_moveFrequency", _moveFrequency);
    v("_moveTilt", _moveTilt);
}

void EnemyBoatSplineMovement::Start() {
    if (engine::Transform* body = _floatingContainer.TryGet()) {
        _initialLocalPos = body->localPosition();
        _initialLocalRot = body->localRotation();
    }
}

void EnemyBoatSplineMovement::LateUpdate() {
    engine::Transform* body = _floatingContainer.TryGet();
    if (!body) return;
    _time += engine::Time::deltaTime();
    // Follows the permission to move, not the actual speed: a boat told to stop takes the idle
    // values at once while it is still easing out.
    const bool moving = IsMoving() && HasRoute();
    const float amplitude = moving ? _moveAmplitude : _idleAmplitude;
    const float frequency = moving ? _moveFrequency : _idleFrequency;
    const float tilt = moving ? _moveTilt : _idleTilt;
    const float s = std::sin(frequency * _time);
    // Slower than the sine, so the two tilts fall out of step and the rocking looks less regular.
    const float c = std::cos(frequency * _time * 0.7f);
    body->SetLocalPosition(_initialLocalPos + engine::Vector3(0.0f, _defaultSplineOffsetY + s * amplitude, 0.0f));
    body->SetLocalRotation(_initialLocalRot * engine::Euler(tilt * s, 0.0f, tilt * c));
}

}  // namespace game
