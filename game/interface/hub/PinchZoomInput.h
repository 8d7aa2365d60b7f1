#pragma once
// Two fingers pinching on the hub turn into a smoothed zoom between 0 (near) and 1 (far).
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"

namespace game {

class PinchZoomInput : public engine::Behaviour {
public:
    static inline engine::Event<float> OnChangeZoom;

    float Zoom01() const { return _zoom01; }
    float TargetZoom01() const { return _targetZoom01; }

    void Fields(engine::FieldVisitor& v) override {
        v("_pinchSensitivity", _pinchSensitivity);
        v("_mouseWheelSensitivity", _mouseWheelSensitivity);
        v("_smooth", _smooth);
    }

protected:
    void Update() override;

private:
    void HandlePinch();

    float _pinchSensitivity = 0.005f;
    // Kept for the designers; the wheel does not zoom.
    float _mouseWheelSensitivity = 0.1f;
    float _smooth = 10.0f;
    float _zoom01 = 0.5f;
    float _targetZoom01 = 0.5f;
};

}  // namespace game
