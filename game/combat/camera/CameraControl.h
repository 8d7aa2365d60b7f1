/*
 * Layers two independent effects over the camera's resting state, which is captured once on Awake.
 * Stick events feed an eased height multiplier and field of view, and impacts feed a list of
 * shakes whose sum goes into the noise gains. Both are applied in LateUpdate, and both use the
 * base members as their reference point.
 */
#pragma once
// Drives the mission's virtual camera: raises it and widens the lens while the stick is held,
// and turns impacts into decaying noise shakes.
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/render/VirtualCamera.h"
#include "game/combat/camera/CameraFollowSettings.h"
#include "game/combat/camera/CameraSettings.h"
#include "game/combat/camera/CameraShakeInstance.h"
#include "game/combat/movement/HelicopterMovementSettings.h"

namespace game {

class CameraControl : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override {
        v("_settings", _settings);
        v("_camera", _camera);
        v("_followSettings", _followSettings);
    }
    // Without these settings impacts are ignored, though direct calls to Shake still work.
    void SetSettings(engine::AssetRef<CameraSettings> settings) { _settings = std::move(settings); }
    void SetFollowSettings(engine::AssetRef<CameraFollowSettings> settings) { _followSettings = std::move(settings); }
    void SetCamera(engine::Ref<engine::VirtualCamera> camera) { _camera = std::move(camera); }

    // The fade-out is clamped to 0 to 1; the other values are stored as given.
    void Shake(float duration, float amplitude, float frequency, float fadeOut);
    // Drops running shakes at once, without a fade, and puts the resting offset back.
    void StopAllShakes();
    void ResetNoise();

    const std::vector<CameraShakeInstance>& ActiveShakes() const { return activeShakes; }
    float HeightOffset() const { return _heightOffset; }
    float FieldOfView() const { return _fieldOfView; }
    bool IsInitialized() const { return _isInitialized; }
    bool IsPauseActive() const { return _isPauseActive; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void OnLoadHelicopter(HelicopterMovementSettings& settings);
    void OnShakeFromImpact(float impactForce, float distanceFactor);
    void OnUpdateControlMovement(engine::Vector2 direction);
    void OnStartTouch(int pointerId);
    void OnStopTouch(int pointerId);
    void OnEnterPause();
    void OnExitPause();

    void UpdateHeightAndFov(const CameraFollowSettings& s, engine::VirtualCamera& camera, float deltaTime);
    void UpdateShakes(engine::VirtualCamera& camera, float deltaTime);

    engine::AssetRef<CameraSettings> _settings;
    // The rig carries its noise and follow-offset channels itself.
    engine::Ref<engine::VirtualCamera> _camera;
    // Height and lens stay untouched while this is unset.
    engine::AssetRef<CameraFollowSettings> _followSettings;
    // Resting offset from the camera, multiplied by the helicopter's size coefficient on load.
    engine::Vector3 baseOffset{0.0f};
    engine::Vector2 _currentDirection{0.0f};
    std::vector<CameraShakeInstance> activeShakes;
    // Resting noise level, to which shake amplitudes are added.
    float baseAmplitude = 0.0f;
    float baseFrequency = 0.0f;
    // Multiplier on baseOffset rather than a distance: 1 is rest, 1.1 is ten percent farther out
    // on every axis.
    float _heightOffset = 1.0f;
    // Eased value carried between frames, seeded from the camera in Awake.
    float _fieldOfView = 0.0f;
    bool _hasActiveMoveInput = false;
    // Set by the helicopter load event; gates height and lens but not shakes.
    bool _isInitialized = false;
    bool _isPauseActive = false;
};

}  // namespace game
