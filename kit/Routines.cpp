/*
 * Gives static callers a place to run coroutines by starting them on one hidden component shared
 * through `runner`. Run and Stop both pass through CheckInstance, which creates that component
 * when it is absent, and DelayAction wraps its callback in a coroutine and hands it to Run.
 */
#include "kit/Routines.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/core/Runtime.h"

namespace quorvel {

ENGINE_COMPONENT(Routines);

namespace {
// The parameters are taken by value so that they live in the coroutine frame across the wait;
// references could dangle by the time it resumes.
engine::Routine Delayed(double seconds, std::function<void()> action) {
    co_await engine::WaitForSecondsRealtime(seconds);
    // Calling an empty std::function would throw.
    if (action) action();
}
}  // namespace

bool Routines::CheckInstance() {
    if (runner) return true;
    if (!engine::Runtime::TryCurrent()) return false;
    engine::GameObject* go = engine::GameObject::Create("Quorvel Routines");
    runner = go->AddComponent<Routines>();
    engine::Object::DontDestroyOnLoad(go);
    return static_cast<bool>(runner);
}

engine::RoutineHandle Routines::Run(engine::Routine routine) {
    if (!CheckInstance()) {
        engine::Log::Error("Quorvel routines: no runtime to run a routine on");
        return {};
    }
    return runner->StartRoutine(std::move(routine));
}

// Without a runtime the handle is left as it was.
void Routines::Stop(engine::RoutineHandle& handle) {
    if (!CheckInstance()) return;
    runner->StopRoutine(handle);
}

engine::RoutineHandle Routines::DelayAction(double seconds, std::function<void()> action) {
    return Run(Delayed(seconds, std::move(action)));
}

}  // namespace quorvel
