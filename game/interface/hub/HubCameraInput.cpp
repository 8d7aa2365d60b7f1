/*
 * Turns a held pointer into camera-drag events. Pressing records the start position, Update then
 * sends the movement since the previous frame, and a release or a second touch ends the drag.
 */
#include "game/interface/hub/HubCameraInput.h"

#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/ui/Input.h"

namespace game {

ENGINE_COMPONENT(HubCameraInput);

void HubCameraInput::Start() {
    _screenSize = engine::Vector3(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()), 0.0f);
}

void HubCameraInput::OnPointerDown(engine::PointerEventData& /*eventData*/) {
    _isDragging = true;
    _lastPointerPosition = engine::Input::mousePosition();
    OnStartCameraDrag.Invoke();
}

void HubCameraInput::OnPointerUp(engine::PointerEventData& /*eventData*/) { StopDrag(); }

void HubCameraInput::StopDrag() {
    _isDragging = false;
    OnStopCameraDrag.Invoke();
}

void HubCameraInput::Update() {
    if (!_isDragging) return;
    // A second finger ends the drag, and it resumes only with a new press. The later release
    // raises OnStopCameraDrag again, so listeners must accept a repeated stop.
    if (engine::Input::touchCount() > 1) {
        StopDrag();
        return;
    }
    const engine::Vector3 p = engine::Input::mousePosition();
    // The movement is a share of the screen size times the frame time: 96 pixels on a width of
    // 1920 in 0.02 seconds give 0.05 * 0.02 = 0.001.
    const float dt = engine::Time::deltaTime();
    // The screen size is at least one pixel, so the division is safe.
    const engine::Vector2 delta((p.x - _lastPointerPosition.x) / _screenSize.x * dt,
                                (p.y - _lastPointerPosition.y) / _screenSize.y * dt);
    _lastPointerPosition = p;
    OnCameraDrag.Invoke(delta);
}

}  // namespace game
