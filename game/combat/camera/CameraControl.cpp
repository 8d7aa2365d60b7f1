/*
 * Eases the virtual camera's height and lens with the stick and layers impact shakes over its
 * resting noise. Event handlers only store state or queue shakes; LateUpdate does the per-frame
 * work and writes the result to the camera. Awake has to read the resting values first, because
 * the later steps scale or add to them and ResetNoise goes back to them. Pausing holds the shake
 * queue still, while height and lens easing carry on.
 */
#include "game/combat/camera/CameraControl.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector.h"
#include "game/combat/camera/CameraShakeEvents.h"
#include "game/combat/input/Joystick.h"
#include "game/combat/input/PlayerInputRouter.h"
#include "game/combat/movement/HelicopterMovement.h"
#include "game/interface/PauseUI.h"

namespace game {

using engine::Vector2;
using engine::Vector3;
namespace Mathf = engine::Mathf;

ENGINE_COMPONENT(CameraControl);

// Without a camera the resting values stay zero and LateUpdate returns early, so the component
// does nothing visible. The lens easing starts from the camera's own field of view, which avoids a
// jump on the first frame.
void CameraControl::Awake() {
    engine::VirtualCamera* camera = _camera.TryGet();
    if (!camera) {
        engine::Log::Error("CameraControl: no virtual camera is set");
        return;
    }
    baseAmplitude = camera->amplitudeGain();
    baseFrequency = camera->frequencyGain();
    baseOffset = camera->followOffset();
    _fieldOfView = camera->fieldOfView();
}

void CameraControl::OnEnable() {
    HelicopterMovement::OnLoadHelicopter.Add(this, &CameraControl::OnLoadHelicopter);
    CameraShakeEvents::OnShakeFromImpact.Add(this, &CameraControl::OnShakeFromImpact);
    PlayerInputRouter::OnUpdateControlMovement.Add(this, &CameraControl::OnUpdateControlMovement);
    Joystick::OnStartTouchID.Add(this, &CameraControl::OnStartTouch);
    Joystick::OnStopTouchID.Add(this, &CameraControl::OnStopTouch);
    PauseUI::OnEnterPauseUI.Add(this, &CameraControl::OnEnterPause);
    PauseUI::OnExitPauseUI.Add(this, &CameraControl::OnExitPause);
}

// Mirrors OnEnable pair by pair; a handler added there needs its removal here.
void CameraControl::OnDisable() {
    HelicopterMovement::OnLoadHelicopter.Remove(this, &CameraControl::OnLoadHelicopter);
    CameraShakeEvents::OnShakeFromImpact.Remove(this, &CameraControl::OnShakeFromImpact);
    PlayerInputRouter::OnUpdateControlMovement.Remove(this, &CameraControl::OnUpdateControlMovement);
    Joystick::OnStartTouchID.Remove(this, &CameraControl::OnStartTouch);
    Joystick::OnStopTouchID.Remove(this, &CameraControl::OnStopTouch);
    PauseUI::OnEnterPauseUI.Remove(this, &CameraControl::OnEnterPause);
    PauseUI::OnExitPauseUI.Remove(this, &CameraControl::OnExitPause);
}

void CameraControl::OnLoadHelicopter(HelicopterMovementSettings& settings) {
    _isInitialized = true;
    // Scales the resting offset itself, so both the height easing and StopAllShakes work from the
    // helicopter's size.
    baseOffset *= settings.SizeCoefficient;
}

void CameraControl::OnUpdateControlMovement(Vector2 direction) { _currentDirection = direction; }
void CameraControl::OnStartTouch(int) { _hasActiveMoveInput = true; }
void CameraControl::OnStopTouch(int) { _hasActiveMoveInput = false; }

void CameraControl::OnEnterPause() {
    _isPauseActive = true;
    // LateUpdate skips shakes during a pause, so the last shaken gain would stay on the camera if
    // it were not reset here. The queued shakes keep their time and resume afterwards.
    ResetNoise();
}

void CameraControl::OnExitPause() { _isPauseActive = false; }

// Force sets all four shake values, while distance scales the amplitude alone. With a maximum
// force of 100 and an amplitude range of 1 to 3, a force of 50 gives t = 0.5 and amplitude 2; a
// distance factor of 0.5 then halves it to 1. A negative force counts as zero and so gets the
// minimum values.
void CameraControl::OnShakeFromImpact(float impactForce, float distanceFactor) {
    if (impactForce == 0.0f || distanceFactor == 0.0f || !_settings) return;
    const ImpactShakeConfig& c = _settings->ImpactShakeConfig;
    const float force = std::max(impactForce, 0.0f);
    // A table without a positive maximum force has nothing to scale by: any hit is a full one.
    const float t = c.maxImpactForce > 0.0f ? Mathf::Clamp01(force / c.maxImpactForce) : (force > 0.0f ? 1.0f : 0.0f);
    const float k = Mathf::Clamp01(distanceFactor);
    Shake(Mathf::Lerp(c.minDuration, c.maxDuration, t), k * Mathf::Lerp(c.minAmplitude, c.maxAmplitude, t),
          Mathf::Lerp(c.minFrequency, c.maxFrequency, t), Mathf::Lerp(c.minFadeOut, c.maxFadeOut, t));
}

// Only queues the shake; the camera changes at the next LateUpdate that is not paused. Shakes
// overlap rather than replace each other.
void CameraControl::Shake(float duration, float amplitude, float frequency, float fadeOut) {
    CameraShakeInstance shake;
    shake.Frequency = frequency;
    shake.duration = duration;
    shake.amplitude = amplitude;
    shake.fadeOut = Mathf::Clamp01(fadeOut);
    shake.time = 0.0f;
    activeShakes.push_back(shake);
}

void CameraControl::StopAllShakes() {
    activeShakes.clear();
    ResetNoise();
    // The next LateUpdate applies the height multiplier again if follow settings are set and a
    // helicopter has loaded.
    if (engine::VirtualCamera* camera = _camera.TryGet()) camera->SetFollowOffset(baseOffset);
}

// Leaves the queue alone: with shakes still active and no pause, the next LateUpdate overwrites
// these gains.
void CameraControl::ResetNoise() {
    engine::VirtualCamera* camera = _camera.TryGet();
    if (!camera) return;
    camera->SetAmplitudeGain(baseAmplitude);
    camera->SetFrequencyGain(baseFrequency);
}

void CameraControl::LateUpdate() {
    engine::VirtualCamera* camera = _camera.TryGet();
    if (!camera) return;
    const float dt = engine::Time::deltaTime();
    // Height and lens wait for a loaded helicopter, but shakes below need only a camera.
    if (_isInitialized && _followSettings) UpdateHeightAndFov(*_followSettings, *camera, dt);
    if (!activeShakes.empty() && !_isPauseActive) UpdateShakes(*camera, dt);
}

// The height value is a multiplier on the whole resting offset, with 1 as rest. With
// MaxHeightOffset 0.2 and the stick at half, the target is 1.1; at speed 6 and a 0.02 s frame the
// step is 0.12 of the gap, so 1 becomes 1.012. An FOVRange of 40 to 50 gives a lens target of 45
// for the same stick.
void CameraControl::UpdateHeightAndFov(const CameraFollowSettings& s, engine::VirtualCamera& camera, float deltaTime) {
    const float m = engine::Magnitude(_currentDirection);
    float fovTarget = s.FOVRange.x;
    float fovRate = s.ChangeFOVOffsetSpeedDown;
    if (_hasActiveMoveInput) {
        _heightOffset = Mathf::Lerp(_heightOffset, 1.0f + s.MaxHeightOffset * m,
                                    Mathf::Clamp01(s.ChangeHeightOffsetSpeedUp * deltaTime));
        fovTarget = s.FOVRange.x + (s.FOVRange.y - s.FOVRange.x) * m;
        fovRate = s.ChangeFOVOffsetSpeedUp;
    } else {
        // The touch flag decides this branch, so a direction left over from the last drag has no
        // effect after release.
        _heightOffset = Mathf::Lerp(_heightOffset, 1.0f, Mathf::Clamp01(s.ChangeHeightOffsetSpeedDown * deltaTime));
    }
    _fieldOfView = Mathf::Lerp(_fieldOfView, fovTarget, Mathf::Clamp01(fovRate * deltaTime));
    camera.SetFollowOffset(baseOffset * _heightOffset);
    camera.SetFieldOfView(_fieldOfView);
}

// Amplitudes add up, but the highest frequency wins. Shakes at amplitudes 0.5 and 0.3 with
// frequencies 2 and 3 add 0.8 to the resting amplitude and run at 3, or at the resting frequency
// if that is higher.
void CameraControl::UpdateShakes(engine::VirtualCamera& camera, float deltaTime) {
    float sum = 0.0f;
    float frequency = 0.0f;
    // Runs backwards so that erasing an entry does not shift one that is still to be visited.
    for (size_t i = activeShakes.size(); i-- > 0;) {
        CameraShakeInstance& shake = activeShakes[i];
        shake.Advance(deltaTime);
        if (shake.IsFinished()) {
            activeShakes.erase(activeShakes.begin() + static_cast<long>(i));
            continue;
        }
        sum += shake.CurrentAmplitude;
        frequency = std::max(frequency, shake.Frequency);
    }
    // LateUpdate stops calling this once the queue is empty, so the resting gains must be restored
    // in the frame the last shake ends.
    if (activeShakes.empty()) {
        ResetNoise();
        return;
    }
    camera.SetAmplitudeGain(baseAmplitude + sum);
    camera.SetFrequencyGain(std::max(frequency, baseFrequency));
}

}  // namespace game
