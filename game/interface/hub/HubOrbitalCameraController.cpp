/*
 * Turns drag, pinch and model-load events into settings of one virtual camera. Drags write the
 * axis input, while zooming and loading both end in OnChangeZoom, which maps a value from 0 to 1
 * onto the distance range in _cameraSetting.
 */
#include "game/interface/hub/HubOrbitalCameraController.h"

#include "engine/core/Registry.h"
#include "engine/math/Mathf.h"
#include "game/interface/hub/HubCameraInput.h"
#include "game/interface/hub/HubHelicopter.h"
#include "game/interface/hub/PinchZoomInput.h"

namespace game {

ENGINE_COMPONENT(HubOrbitalCameraController);

void HubOrbitalCameraController::Awake() {
    if (!_virtualCamera) _virtualCamera = engine::Ref<engine::VirtualCamera>(GetComponent<engine::VirtualCamera>());
    // Both handles point to the same camera: _pov is used for the orbit axes, _transposer for the
    // distance.
    _pov = _virtualCamera;
    _transposer = _virtualCamera;
    if (!_cameraSetting && !_cameraSettings.empty()) _cameraSetting = _cameraSettings.front();
    ListenWhileEnabled(HubCameraInput::OnCameraDrag, &HubOrbitalCameraController::OnCameraDrag);
    ListenWhileEnabled(HubCameraInput::OnStopCameraDrag, &HubOrbitalCameraController::OnStopCameraDrag);
    ListenWhileEnabled(PinchZoomInput::OnChangeZoom, &HubOrbitalCameraController::OnChangeZoom);
    ListenWhileEnabled(HubHelicopter::OnLoadHelicopter, &HubOrbitalCameraController::OnLoadHelicopter);
}

void HubOrbitalCameraController::OnCameraDrag(engine::Vector2 delta) {
    engine::VirtualCamera* pov = _pov.TryGet();
    if (!pov) return;
    // The input is replaced, not added to. This class leaves it on the axis until the next drag or
    // OnStopCameraDrag, which is why stopping has to write zeros.
    pov->xAxis().inputAxisValue = delta.x * _sensitivity;
    pov->yAxis().inputAxisValue = delta.y * _sensitivity;
}

void HubOrbitalCameraController::OnStopCameraDrag() {
    engine::VirtualCamera* pov = _pov.TryGet();
    if (!pov) return;
    pov->xAxis().inputAxisValue = 0.0f;
    pov->yAxis().inputAxisValue = 0.0f;
}

void HubOrbitalCameraController::OnChangeZoom(float value) {
    if (!_transposer && _virtualCamera) _transposer = _virtualCamera;
    engine::VirtualCamera* transposer = _transposer.TryGet();
    if (!transposer) return;
    if (!_cameraSetting && !_cameraSettings.empty()) _cameraSetting = _cameraSettings.front();
    if (!_cameraSetting) return;
    const engine::Vector2 range = _cameraSetting->DistanceRange;
    // With a range of 4 to 10, a value of 0.5 gives 4 + 0.5 * 6 = 7; values outside 0 to 1 are
    // held at the ends.
    transposer->SetCameraDistance(range.x + engine::Mathf::Clamp01(value) * (range.y - range.x));
}

void HubOrbitalCameraController::OnLoadHelicopter(HubHelicopter& helicopter) {
    // If no entry has this type, the range used before stays; if several do, the last one wins.
    for (const HubOrbitalCameraData& data : _cameraSettings)
        if (data.Type == helicopter.Type()) _cameraSetting = data;
    OnChangeZoom(0.5f);
}

}  // namespace game
