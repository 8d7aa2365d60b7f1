#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider;

struct InvokeHandle {
    uint64_t id = 0;
    bool Valid() const { return id != 0; }
    friend bool operator==(const InvokeHandle&, const InvokeHandle&) = default;
};

// A component that can be enabled and receives the per-frame hooks.
class Behaviour : public Component {
public:
    bool enabled() const { return _enabled; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;

    // Starts a routine hosted by this behaviour; its first step runs before this returns.
    // An inactive host cannot start routines (logged, invalid handle returned).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();
    bool IsRunning(const RoutineHandle& handle) const;

    // Calls on scaled game time, owned by this behaviour (cancelled when it is destroyed).
    InvokeHandle Invoke(std::function<void()> action, float delay);
    InvokeHandle InvokeRepeating(std::function<void()> action, float delay, float rate);
    void CancelInvoke();
    void CancelInvoke(InvokeHandle handle);
    bool IsInvoking() const;

    // Subscribes `method` to `event` whenever this behaviour is enabled (right before OnEnable)
    // and unsubscribes it whenever it is disabled (right after OnDisable).
    template <class M, class... A>
    void ListenWhileEnabled(Event<A...>& event, void (M::*method)(A...)) {
        M* self = dynamic_cast<M*>(this);
        if (!self) return;
        _listeners.push_back({[&event, self, method] { event.Add(self, method); },
                              [&event, self, method] { event.Remove(self, method); }});
        if (_enabledCalled) _listeners.back().subscribe();
    }

protected:
    Behaviour() { _isBehaviour = true; }
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

private:
    friend class Runtime;
    friend class RoutineScheduler;
    friend struct HookAccess;
    friend class PhysicsWorld;  // delivers OnTriggerEnter/OnTriggerExit
    friend class HookList;
    struct Listener {
        std::function<void()> subscribe, unsubscribe;
    };
    bool _enabled = true;
    bool _enabledCalled = false;  // between OnEnable and OnDisable
    bool _started = false;
    bool _startQueued = false;
    bool _unsubscribePending = false;  // disabled, listeners not yet unsubscribed
    std::vector<uint32_t> _routines;  // scheduler slots hosted here
    std::vector<Listener> _listeners;
    size_t _behaviourIndex = 0;  // slot in the runtime's list of behaviours
    uint8_t _overrides = 0;      // per-frame hooks this class overrides (HookList bits)
    uint8_t _listed = 0;         // the hook lists it is in
    uint32_t _hookSlots[3] = {0, 0, 0};  // its place in each of them
};

}  // namespace engine
