#pragma once
// The hub's virtual camera: a drag turns the orbit, a pinch moves the camera within the
// distance range of the helicopter on the stand, and a newly loaded model is framed at the
// middle of its range.
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/render/VirtualCamera.h"
#include "game/interface/hub/HubOrbitalCameraData.h"

namespace game {

class HubHelicopter;

class HubOrbitalCameraController : public engine::Behaviour {
public:
    // The range in use; none before one is known.
    const std::optional<HubOrbitalCameraData>& CameraSetting() const { return _cameraSetting; }

    void Fields(engine::FieldVisitor& v) override {
        v("_virtualCamera", _virtualCamera);
        v("_sensitivity", _sensitivity);
        v("_cameraSettings", _cameraSettings);
    }

protected:
    void Awake() override;

private:
    void OnCameraDrag(engine::Vector2 delta);
    void OnStopCameraDrag();
    void OnChangeZoom(float value);
    void OnLoadHelicopter(HubHelicopter& helicopter);

    // The rig carries both its framing distance (the framing body) and its orbit axes (the
    // orbit aim).
    engine::Ref<engine::VirtualCamera> _virtualCamera;
    float _sensitivity = 1.0f;
    std::vector<HubOrbitalCameraData> _cameraSettings;
    engine::Ref<engine::VirtualCamera> _transposer;
    engine::Ref<engine::VirtualCamera> _pov;
    std::optional<HubOrbitalCameraData> _cameraSetting;
};

}  // namespace game
