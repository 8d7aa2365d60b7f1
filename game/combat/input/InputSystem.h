#pragma once
// The movement input source: turns the movement stick's raw value into a control direction
// (dead zone, start delay, rescale) and a smoothed direction that flies the helicopter.
#include <optional>

#include "engine/core/AssetRef.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Types.h"
#include "game/battle/conditions/LoseReasonTypes.h"
#include "game/combat/input/IPlayerInput.h"
#include "game/combat/input/InputSystemSetting.h"

namespace game {

class HelicopterMovementSettings;

class InputSystem : public engine::Behaviour, public IPlayerInput {
public:
    void Fields(engine::FieldVisitor& v) override { v("_settings", _settings); }

    engine::Vector2 SmoothMovement() const override { return _smoothedDirection; }
    engine::Vector2 ControlMovement() const override { return _currentDirection; }
    std::optional<WeaponTypes> RequestWeaponSwitch() override { return std::nullopt; }

    // Reached through scene bindings only.
    void Pause() { _isPaused = true; }
    void Continue() { _isPaused = false; }

    bool IsInitialized() const { return _isInitialized; }
    bool IsPaused() const { return _isPaused; }
    bool IsTurning() const { return _isTurning; }
    bool IsJoystickActive() const { return _joystickActive; }
    engine::Vector2 JoystickDirection() const { return _joystickDirection; }
    float MoveHoldTimer() const { return _moveHoldTimer; }

    // One raw stick value (every movement-stick event).
    void ProcessInput(engine::Vector2 raw);

protected:
    void Awake() override;
    void Update() override;

private:
    // The movement settings' speeds, taken when the helicopter loads.
    struct SmoothingSpeeds {
        float AccelerationSpeed = 0.0f;
        float DecelerationSpeed = 0.0f;
        float FollowSpeed = 0.0f;
        float TurnSpeed = 0.0f;
        float AccelerationThreshold = 0.0f;
    };

    const InputSystemSetting& Settings() const;
    float SmoothingRate();
    void OnLoadHelicopter(HelicopterMovementSettings& settings);
    void OnMissionCompleted();
    void OnMissionFailed(LoseReasonTypes reason);
    void StopForGood();

    engine::AssetRef<InputSystemSetting> _settings;
    SmoothingSpeeds _helicopterSettings;
    engine::Vector2 _currentDirection{0.0f};
    engine::Vector2 _smoothedDirection{0.0f};
    engine::Vector2 _joystickDirection{0.0f};
    float _moveHoldTimer = 0.0f;
    bool _isTurning = false;
    bool _joystickActive = false;
    bool _isInitialized = false;
    bool _isPaused = false;
};

}  // namespace game
