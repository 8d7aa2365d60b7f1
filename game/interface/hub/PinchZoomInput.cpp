/*
 * Pinches move a target zoom, and each frame the shown zoom eases towards it and is announced
 * through a static event.
 */
#include "game/interface/hub/PinchZoomInput.h"

#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector.h"
#include "engine/ui/Input.h"

namespace game {

ENGINE_COMPONENT(PinchZoomInput);

void PinchZoomInput::Update() {
    HandlePinch();
    // At rest no event is raised, so a listener must read Zoom01 for the starting value.
    if (engine::Mathf::Approximately(_zoom01, _targetZoom01)) return;
    // The clamp stops a long frame from overshooting. At 0.02 s and smoothing 10, a fifth of the
    // gap closes: 0.5 towards 0.4 gives 0.48.
    _zoom01 += (_targetZoom01 - _zoom01) * engine::Mathf::Clamp01(engine::Time::deltaTime() * _smooth);
    OnChangeZoom.Invoke(_zoom01);
}

void PinchZoomInput::HandlePinch() {
    if (engine::Input::touchCount() < 2) return;
    const engine::Touch a = engine::Input::GetTouch(0);
    const engine::Touch b = engine::Input::GetTouch(1);
    // A finger that has just landed has no earlier position to measure from.
    if (a.phase == engine::TouchPhase::Began || b.phase == engine::TouchPhase::Began) return;
    const float now = engine::Distance(a.position, b.position);
    const float before = engine::Distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
    // Spreading the fingers brings the camera nearer.
    _targetZoom01 = engine::Mathf::Clamp01(_targetZoom01 - (now - before) * _pinchSensitivity);
}

}  // namespace game
