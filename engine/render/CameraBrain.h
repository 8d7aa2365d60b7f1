#pragma once
// Drives the main camera from the live virtual camera once per frame, after LateUpdate, so
// targets moved in Update and LateUpdate are seen the same frame. Changes of shot are
// instant cuts: defaultBlendTime is kept for the game to read but nothing blends.
// Engine system of the current runtime: Runtime::Current().System<CameraBrain>().
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {

class VirtualCamera;

class CameraBrain final : public EngineSystem {
public:
    static CameraBrain& Get();

    bool enabled() const { return _enabled; }
    void SetEnabled(bool on) { _enabled = on; }
    float defaultBlendTime() const { return _blendTime; }
    void SetDefaultBlendTime(float seconds) { _blendTime = seconds; }

    // The enabled virtual camera of highest priority (latest enabled among equals), or null.
    VirtualCamera* LiveCamera() const;
    // The shot the brain last applied.
    Ref<VirtualCamera> activeVirtualCamera() const { return _active; }
    // Raised on a change of live shot (new, previous — either may be null).
    Event<VirtualCamera*, VirtualCamera*> cameraActivated;

    // Places the main camera now (the frame hook calls it).
    void ManualUpdate();

    void Register(VirtualCamera* camera);
    void Unregister(VirtualCamera* camera);

    void OnAfterLateUpdate() override;

private:
    std::vector<VirtualCamera*> _cameras;  // enable order
    Ref<VirtualCamera> _active;
    bool _enabled = true;
    float _blendTime = 0.0f;
};

}  // namespace engine
