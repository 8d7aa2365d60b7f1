#pragma once
// An engine module with per-runtime state (physics world, tween manager, HTTP client, ...).
// Created on first use through Runtime::System<T>() and destroyed with the runtime; the
// runtime calls its phase hooks each frame, systems in the order they were created.
namespace engine {

class GameObject;
class Component;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;

    virtual void OnFrameStart() {}                    // before input; completed async work lands here
    virtual void OnInput() {}                         // input dispatch
    virtual void OnFixedStep(float /*fixedDelta*/) {} // after FixedUpdate hooks of one fixed step
    virtual void OnAfterUpdate() {}                   // after Update, before routines resume
    virtual void OnAfterLateUpdate() {}               // after LateUpdate (camera rig, ...)
    virtual void OnEndOfFrame() {}                    // after end-of-frame routines, before destruction
    virtual void OnComponentDestroyed(Component& /*c*/) {}  // just before a component is freed
    virtual void OnSceneUnloading() {}                // before a scene change unloads objects
};

}  // namespace engine
