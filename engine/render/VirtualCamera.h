#pragma once
// A camera shot the CameraBrain can give to the main camera: where to stand (follow target
// plus offset, turned by the orbit axes), what to look at, and the lens. The live shot is the
// enabled virtual camera of highest priority (the most recently enabled one among equals).
//
// Placement (world space): rig offset = followOffset + (0, 0, -cameraDistance), turned by
// Euler(yAxis.value, xAxis.value, 0); position = follow target's position + that offset (the
// virtual camera's own position without a follow target). Rotation: towards the look-at
// target if any, else the virtual camera's own rotation. Noise gains are kept for the game
// to read; headless, noise moves nothing.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"

namespace engine {

// One orbit input axis: a value kept within min..max, or wrapped round that range. Code may
// set the value directly, or drive it with an input (usually -1..1) that turns it by at most
// maxSpeed degrees per second.
struct AxisState {
    float value = 0.0f;
    float minValue = -180.0f;
    float maxValue = 180.0f;
    bool wrap = true;
    float inputAxisValue = 0.0f;
    float maxSpeed = 300.0f;

    // The value after clamping or wrapping.
    float Resolved() const;
    // Turns the value by input x maxSpeed x deltaTime and stores it clamped or wrapped; no
    // input changes nothing.
    void Update(float deltaTime);
    void Fields(FieldVisitor& v);
};

class VirtualCamera : public Behaviour {
public:
    void Fields(FieldVisitor& v) override;
    int priority() const { return _priority; }
    void SetPriority(int p) { _priority = p; }

    const Ref<Transform>& follow() const { return _follow; }
    void SetFollow(Ref<Transform> t) { _follow = std::move(t); }
    const Ref<Transform>& lookAt() const { return _lookAt; }
    void SetLookAt(Ref<Transform> t) { _lookAt = std::move(t); }
    Vector3 followOffset() const { return _followOffset; }
    void SetFollowOffset(const Vector3& offset) { _followOffset = offset; }
    // Framing: extra distance back from the follow target along the rig's -z.
    float cameraDistance() const { return _cameraDistance; }
    void SetCameraDistance(float d) { _cameraDistance = d; }

    // Lens.
    float fieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }

    // Noise.
    float amplitudeGain() const { return _amplitudeGain; }
    void SetAmplitudeGain(float g) { _amplitudeGain = g; }
    float frequencyGain() const { return _frequencyGain; }
    void SetFrequencyGain(float g) { _frequencyGain = g; }

    // Orbit input: x turns round the world up (yaw), y tilts (pitch), both in degrees.
    AxisState& xAxis() { return _xAxis; }
    const AxisState& xAxis() const { return _xAxis; }
    AxisState& yAxis() { return _yAxis; }
    const AxisState& yAxis() const { return _yAxis; }

    // Whether the brain currently uses this shot.
    bool IsLive() const;
    // Where this shot puts the camera now.
    Vector3 DesiredPosition() const;
    Quaternion DesiredRotation(const Vector3& fromPosition) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Advances the orbit axes by their inputs.
    void Update() override;

private:
    int _priority = 10;
    Ref<Transform> _follow;
    Ref<Transform> _lookAt;
    Vector3 _followOffset{0.0f, 0.0f, -10.0f};
    float _cameraDistance = 0.0f;
    float _fieldOfView = 60.0f;
    float _amplitudeGain = 1.0f;
    float _frequencyGain = 1.0f;
    AxisState _xAxis{0.0f, -180.0f, 180.0f, true};
    AxisState _yAxis{0.0f, -89.0f, 89.0f, false};
};

}  // namespace engine
