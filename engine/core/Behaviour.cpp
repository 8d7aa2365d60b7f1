/*
 * Passes a behaviour's enabling, routines and delayed calls on to the Runtime, which does the
 * scheduling. Calls that start something use Current(), while those that stop or query use
 * TryCurrent() and do nothing, or answer false, without a runtime.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Runtime.h"

namespace engine {

void Behaviour::SetEnabled(bool on) {
    if (_enabled == on) return;
    Runtime::Current().SetBehaviourEnabled(*this, on);
}

bool Behaviour::isActiveAndEnabled() const {
    return _enabledCalled;
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    GameObject* go = gameObject();
    if (!go || !go->activeInHierarchy() || !IsAlive()) {
        Log::Errorf("Routine couldn't be started because the game object '{}' is inactive", go ? go->name() : "");
        return {};
    }
    return Runtime::Current().Routines().Start(*this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle& handle) {
    if (Runtime* rt = Runtime::TryCurrent()) rt->Routines().Stop(handle);
    // The caller's handle is cleared even without a runtime, so it can't be used to reach the
    // routine again.
    handle = {};
}

void Behaviour::StopAllRoutines() {
    if (Runtime* rt = Runtime::TryCurrent()) rt->Routines().StopAll(*this);
}

bool Behaviour::IsRunning(const RoutineHandle& handle) const {
    Runtime* rt = Runtime::TryCurrent();
    return rt && rt->Routines().IsRunning(handle);
}

InvokeHandle Behaviour::Invoke(std::function<void()> action, float delay) {
    Runtime& rt = Runtime::Current();
    uint64_t id = rt.NextInvokeId();
    rt.AddInvoke(*this, std::move(action), delay, -1.0, id);
    return {id};
}

InvokeHandle Behaviour::InvokeRepeating(std::function<void()> action, float delay, float rate) {
    Runtime& rt = Runtime::Current();
    uint64_t id = rt.NextInvokeId();
    // Invoke passes -1.0 as the interval of a one-shot call. A zero or negative rate becomes 0.0
    // here so that it can't be mistaken for that marker.
    rt.AddInvoke(*this, std::move(action), delay, rate > 0 ? rate : 0.0, id);
    return {id};
}

void Behaviour::CancelInvoke() {
    if (Runtime* rt = Runtime::TryCurrent()) rt->CancelInvokes(*this, 0);
}

void Behaviour::CancelInvoke(InvokeHandle handle) {
    // CancelInvoke() passes id 0 to mean the whole behaviour, so an unset handle must stop here or
    // it would pass for that request.
    if (!handle.Valid()) return;
    if (Runtime* rt = Runtime::TryCurrent()) rt->CancelInvokes(*this, handle.id);
}

bool Behaviour::IsInvoking() const {
    Runtime* rt = Runtime::TryCurrent();
    return rt && rt->HasInvokes(*this);
}

}  // namespace engine
