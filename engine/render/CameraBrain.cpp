/*
 * Chooses the live virtual camera, moves it to the pose it asks for and copies that pose and its
 * field of view to the main camera. A change of shot is announced before either is moved.
 */
#include "engine/render/CameraBrain.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"

namespace engine {

CameraBrain& CameraBrain::Get() { return Runtime::Current().System<CameraBrain>(); }

void CameraBrain::Register(VirtualCamera* camera) {
    // Registering again moves the camera to the back without a duplicate, making it the latest
    // among equals.
    std::erase(_cameras, camera);
    _cameras.push_back(camera);
}

void CameraBrain::Unregister(VirtualCamera* camera) { std::erase(_cameras, camera); }

VirtualCamera* CameraBrain::LiveCamera() const {
    VirtualCamera* best = nullptr;
    // The >= lets later entries win ties: priorities 10, 20, 20 pick the third.
    for (VirtualCamera* c : _cameras)
        if (!best || c->priority() >= best->priority()) best = c;
    return best;
}

void CameraBrain::ManualUpdate() {
    VirtualCamera* live = LiveCamera();
    VirtualCamera* previous = _active.TryGet();
    if (live != previous) {
        // Stored before the event, so listeners already see the new shot as active.
        _active = live ? Ref<VirtualCamera>(live) : Ref<VirtualCamera>();
        cameraActivated.Invoke(live, previous);
    } else if (!live) {
        _active.Reset();
    }
    if (!live) return;
    Camera* cam = Camera::main();
    // The rig also moves the virtual camera itself, so its transform shows the shot.
    const Vector3 pos = live->DesiredPosition();
    // The rotation depends on the position just computed.
    const Quaternion rot = live->DesiredRotation(pos);
    live->transform()->SetPositionAndRotation(pos, rot);
    if (!cam) return;
    cam->transform()->SetPositionAndRotation(pos, rot);
    cam->SetFieldOfView(live->fieldOfView());
}

void CameraBrain::OnAfterLateUpdate() {
    if (_enabled) ManualUpdate();
}

}  // namespace engine
