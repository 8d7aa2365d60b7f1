// The runtime itself: creation and shutdown, the current runtime, pause and focus.
#include "engine/core/Runtime.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <stdexcept>
#include <unordered_set>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/RuntimeHooks.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace engine {

using runtime_detail::Guard;
using runtime_detail::GuardSystem;


Runtime::Runtime(RuntimeOptions options) : _options(options) {
    // Checked before anything is assigned, so a refused second runtime leaves the current one in
    // place.
    if (s_current) throw std::logic_error("only one engine runtime can exist at a time");
    s_current = this;
    Time::s = Time::State{};
    if (_options.seed) Random::InitState(*_options.seed);
    else Random::SeedFromOs();
    _routines = std::make_unique<RoutineScheduler>();

    auto survivors = std::make_unique<Scene>();
    survivors->_name = "DontDestroyOnLoad";
    survivors->_handle = -1;
    survivors->_loaded = true;
    _scenes.push_back(std::move(survivors));
    auto first = std::make_unique<Scene>();
    first->_name = "Untitled";
    first->_handle = _nextSceneHandle++;
    first->_loaded = true;
    // The raw pointer is taken before the move below empties the local; the scene itself does not
    // move.
    _activeScene = first.get();
    _scenes.push_back(std::move(first));
    _behaviours.reserve(1024);
    _pendingStarts.reserve(256);
    _startBatch.reserve(256);
    _destroyQueue.reserve(64);
    Application::ClearQuitRequest();
}

// Teardown order matters: objects, then routines and invokes, then systems from newest to oldest.
// Scenes are walked backwards so that the surviving scene at index 0 goes last.
Runtime::~Runtime() {
    _shuttingDown = true;
    // Objects go first (their disable and destroy hooks may still use engine systems).
    for (size_t i = _scenes.size(); i-- > 0;) {
        // Handles, not pointers: one root's hooks may destroy another at once.
        std::vector<std::shared_ptr<LifeToken>> roots;
        for (Transform* t : _scenes[i]->_roots) roots.push_back(t->gameObject()->Token());
        for (auto& tok : roots)
            if (tok->alive) DestroyObjectNow(*static_cast<GameObject*>(tok->object));
    }
    _routines->KillAll();
    _invokesList.clear();
    while (!_systems.empty()) {
        // Forgotten first: a system's shutdown may look for the others.
        std::replace(_systemSlots.begin(), _systemSlots.end(), _systems.back().second.get(), static_cast<EngineSystem*>(nullptr));
        _systems.pop_back();
    }
    _objects.clear();
    _scenes.clear();
    // Cleared after all the steps above, so hooks and system shutdowns can still reach the runtime
    // through Current().
    s_current = nullptr;
}

void Runtime::ThrowNoRuntime() { throw std::logic_error("no engine runtime exists"); }

size_t Runtime::NextSystemSlot() {
    // The counter is shared by the whole process and SystemSlot keeps its result per type, so a
    // type has the same slot in a later runtime.
    static std::atomic<size_t> next{0};
    return next++;
}

size_t Runtime::BehaviourCount() const {
    return static_cast<size_t>(std::count_if(_behaviours.begin(), _behaviours.end(), [](auto* b) { return b != nullptr; }));
}

// ---------------------------------------------------------------------------------------------
// Application pause and focus

void Runtime::DeliverPauseOrFocus(bool pause, bool value) {
    // The count is fixed up front, so behaviours added by a hook miss this delivery. Indexing also
    // survives the vector growing meanwhile.
    const size_t n = _behaviours.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = _behaviours[i];
        if (!b || !b->_awakened || b->_destroyQueued || !b->_gameObject->_activeInHierarchy || b->_gameObject->_destroying) continue;
        if (pause) Guard("OnApplicationPause", b, [&] { HookAccess::Pause(*b, value); });
        else Guard("OnApplicationFocus", b, [&] { HookAccess::Focus(*b, value); });
    }
}

void Runtime::SetApplicationPaused(bool paused) {
    if (_paused == paused) return;
    // Stored before delivery, so a hook that asks ApplicationPaused sees the new value and a
    // repeated call with it returns early.
    _paused = paused;
    DeliverPauseOrFocus(true, paused);
}

void Runtime::SetApplicationFocus(bool focused) {
    if (_focused == focused) return;
    _focused = focused;
    DeliverPauseOrFocus(false, focused);
}

void Runtime::SimulatePause(double seconds) {
    SetApplicationFocus(false);
    SetApplicationPaused(true);
    // Zero, negative, infinite or NaN seconds still send the pause and focus changes but leave the
    // clocks alone. For 30, both clocks below gain 30 while scaled time is not touched here.
    if (seconds > 0 && std::isfinite(seconds)) {
        Time::s.unscaledTime += seconds;
        Time::s.realtime += seconds;
    }
    SetApplicationPaused(false);
    // Focus always ends up true, even if it was already lost before the call; in that case the
    // first step above delivers nothing.
    SetApplicationFocus(true);
}

}  // namespace engine
