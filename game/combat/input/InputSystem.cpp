/*
 * Stick events set a target direction, and the frame update walks a smoothed direction towards it.
 * ProcessInput writes _currentDirection; Update reads it and moves _smoothedDirection at the rate
 * SmoothingRate picks. The speeds behind that rate arrive with the helicopter's load event, so
 * Update does nothing before it, nor while paused.
 */
#include "game/combat/input/InputSystem.h"

#include <algorithm>

#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/math/Vector.h"
#include "game/battle/MissionController.h"
#include "game/combat/input/Joystick.h"
#include "game/combat/movement/HelicopterMovement.h"

namespace game {

ENGINE_COMPONENT(InputSystem);
ENGINE_METHOD(InputSystem, Pause);
ENGINE_METHOD(InputSystem, Continue);

namespace {
// Compared with squared lengths, so it stands for a length of 0.00001.
constexpr float ZeroSqr = 1e-10f;
}

void InputSystem::Awake() {
    ListenWhileEnabled(HelicopterMovement::OnLoadHelicopter, &InputSystem::OnLoadHelicopter);
    ListenWhileEnabled(Joystick::OnUpdateDirection, &InputSystem::ProcessInput);
    ListenWhileEnabled(MissionController::OnMissionCompleted, &InputSystem::OnMissionCompleted);
    ListenWhileEnabled(MissionController::OnMissionFailed, &InputSystem::OnMissionFailed);
}

const InputSystemSetting& InputSystem::Settings() const {
    // Used when no settings asset is set; being static, it outlives the call that returns a
    // reference to it.
    static const InputSystemSetting defaults;
    const InputSystemSetting* s = _settings.TryGet();
    return s ? *s : defaults;
}

void InputSystem::ProcessInput(engine::Vector2 raw) {
    const InputSystemSetting& s = Settings();
    if (engine::SqrMagnitude(raw) > 1.0f) raw = engine::Normalized(raw);
    const float m = engine::Magnitude(raw);
    engine::Vector2 result{0.0f};
    if (m < s.DeadZone) {
        _moveHoldTimer = 0.0f;
    } else {
        // With DeadZone at 0 a centred stick gets here with m = 0, hence the guard on the
        // division.
        const engine::Vector2 unit = m > 0.00001f ? raw / m : engine::Vec2::zero;
        // Adds one frame time per event: with a delay of 0.08 and frames of 0.03 s, the third
        // event is the first to move.
        _moveHoldTimer += engine::Time::deltaTime();
        // With DeadZone 0.08, a magnitude of 0.54 becomes 0.46 / 0.92 = 0.5, so motion starts from
        // zero at the edge.
        if (_moveHoldTimer >= s.StartMoveDelay) result = unit * (m - s.DeadZone) / (1.0f - s.DeadZone);
    }
    _joystickDirection = result;
    _joystickActive = engine::SqrMagnitude(result) >= ZeroSqr;
    _currentDirection = _joystickActive ? result : engine::Vec2::zero;
}

float InputSystem::SmoothingRate() {
    const SmoothingSpeeds& h = _helicopterSettings;
    // The two zero checks come first because the dot product below needs two real directions.
    if (engine::SqrMagnitude(_currentDirection) < ZeroSqr) return h.DecelerationSpeed;
    if (engine::SqrMagnitude(_smoothedDirection) < ZeroSqr) return h.AccelerationSpeed;
    const InputSystemSetting& s = Settings();
    const float d = engine::Dot(engine::Normalized(_smoothedDirection), engine::Normalized(_currentDirection));
    const float r = engine::Magnitude(_smoothedDirection) / std::max(engine::Magnitude(_currentDirection), 0.0001f);
    const float ahead = r < h.AccelerationThreshold ? h.AccelerationSpeed : h.FollowSpeed;
    // Between TurnEnterDot and TurnExitDot the state holds: with the defaults, -0.5 starts a turn,
    // 0 keeps it and 0.3 ends it.
    if (_isTurning) {
        if (d > s.TurnExitDot) {
            _isTurning = false;
            return ahead;
        }
        return h.TurnSpeed;
    }
    if (d < s.TurnEnterDot) {
        _isTurning = true;
        return h.TurnSpeed;
    }
    return ahead;
}

void InputSystem::Update() {
    if (!_isInitialized || _isPaused) return;
    const float rate = SmoothingRate();
    _smoothedDirection = engine::MoveTowards(_smoothedDirection, _currentDirection, rate * engine::Time::deltaTime());
}

void InputSystem::OnLoadHelicopter(HelicopterMovementSettings& settings) {
    // The values are copied in the field order of SmoothingSpeeds; all are floats, so a swap would
    // still compile.
    _helicopterSettings = {settings.AccelerationSpeed, settings.DecelerationSpeed, settings.FollowSpeed,
                           settings.TurnSpeed, settings.AccelerationThreshold};
    _isInitialized = true;
}

void InputSystem::OnMissionCompleted() { StopForGood(); }
void InputSystem::OnMissionFailed(LoseReasonTypes /*reason*/) { StopForGood(); }

void InputSystem::StopForGood() {
    // Update returns early once paused, so the smoothed direction must be zeroed here or it would
    // keep its last value.
    _isPaused = true;
    _joystickDirection = engine::Vec2::zero;
    _currentDirection = engine::Vec2::zero;
    _smoothedDirection = engine::Vec2::zero;
}

}  // namespace game
