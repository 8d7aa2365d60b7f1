/*
 * Works out where a camera shot would stand and look, from two orbit axes, a follow target and a
 * look-at target. Update only advances the axes by their inputs; position and rotation are
 * computed afresh on each query, and the shot's own transform is read but not moved. Enabling and
 * disabling the shot adds it to and removes it from the shared CameraBrain, which IsLive then
 * asks.
 */
#include "engine/render/VirtualCamera.h"

#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/render/CameraBrain.h"

namespace engine {

ENGINE_COMPONENT(VirtualCamera);

void AxisState::Fields(FieldVisitor& v) {
    v("value", value);
    v("minValue", minValue);
    v("maxValue", maxValue);
    v("wrap", wrap);
    v("inputAxisValue", inputAxisValue);
    v("maxSpeed", maxSpeed);
}

void AxisState::Update(float deltaTime) {
    // A NaN or infinite input must not reach value, since each later step adds to what is stored.
    if (inputAxisValue == 0.0f || !std::isfinite(inputAxisValue)) return;
    value += inputAxisValue * maxSpeed * deltaTime;
    value = Resolved();
}

void VirtualCamera::Fields(FieldVisitor& v) {
    v("priority", _priority);
    v("follow", _follow);
    v("lookAt", _lookAt);
    v("followOffset", _followOffset);
    v("cameraDistance", _cameraDistance);
    v("fieldOfView", _fieldOfView);
    v("amplitudeGain", _amplitudeGain);
    v("frequencyGain", _frequencyGain);
    v("xAxis", _xAxis);
    v("yAxis", _yAxis);
}

float AxisState::Resolved() const {
    // Written as a negation so that NaN limits also end here, and Repeat never gets a zero or
    // negative length.
    if (!(maxValue > minValue)) return minValue;
    // With limits -180..180, a value of 190 gives Repeat(370, 360) = 10, so -170.
    if (wrap) return minValue + Mathf::Repeat(value - minValue, maxValue - minValue);
    return Mathf::Clamp(value, minValue, maxValue);
}

bool VirtualCamera::IsLive() const {
    CameraBrain& brain = CameraBrain::Get();
    return brain.LiveCamera() == this;
}

Vector3 VirtualCamera::DesiredPosition() const {
    const Transform* target = _follow.TryGet();
    if (!target) return transform()->position();
    const Vector3 rig = _followOffset + Vector3(0.0f, 0.0f, -_cameraDistance);
    // Resolved again, because code can set an axis value out of range without an Update following.
    return target->position() + Euler(_yAxis.Resolved(), _xAxis.Resolved(), 0.0f) * rig;
}

Quaternion VirtualCamera::DesiredRotation(const Vector3& fromPosition) const {
    if (const Transform* aim = _lookAt.TryGet()) {
        const Vector3 dir = aim->position() - fromPosition;
        // Targets within about 1e-6 units give no usable direction, so the shot keeps its own
        // rotation.
        if (SqrMagnitude(dir) > 1e-12f) return LookRotation(dir, Vec3::up);
    }
    return transform()->rotation();
}

void VirtualCamera::Update() {
    const float dt = Time::deltaTime();
    _xAxis.Update(dt);
    _yAxis.Update(dt);
}

void VirtualCamera::OnEnable() { CameraBrain::Get().Register(this); }
void VirtualCamera::OnDisable() { CameraBrain::Get().Unregister(this); }

}  // namespace engine
