// The frame loop: its phases in order, fixed steps, pending starts and invokes.
#include "engine/core/Runtime.h"

#include "engine/core/HookListRun.h"

#include <algorithm>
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

// ---------------------------------------------------------------------------------------------
// Frames

void Runtime::Step() { Frame(_options.frameDelta); }
void Runtime::Step(double rawDelta) { Frame(rawDelta); }

void Runtime::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) Frame(_options.frameDelta);
}

int Runtime::StepSeconds(double seconds) {
    // The small margin keeps rounding from adding a frame. Ten steps of 0.1 from zero sum to just
    // under 1, which without it would lead to an eleventh. The loop needs a frameDelta above zero
    // to finish.
    const double end = Time::s.unscaledTime + seconds - 1e-9;
    int frames = 0;
    while (Time::s.unscaledTime < end) {
        Frame(_options.frameDelta);
        ++frames;
    }
    return frames;
}

namespace {
const auto CallUpdate = [](Behaviour& b) { Guard("Update", &b, [&] { HookAccess::Update(b); }); };
const auto CallLateUpdate = [](Behaviour& b) { Guard("LateUpdate", &b, [&] { HookAccess::LateUpdate(b); }); };
const auto CallFixedUpdate = [](Behaviour& b) { Guard("FixedUpdate", &b, [&] { HookAccess::FixedUpdate(b); }); };
}  // namespace

void Runtime::Frame(double rawDelta) {
    // A NaN, infinite or negative delta becomes zero: the phases still run, but time stands still.
    if (!std::isfinite(rawDelta) || rawDelta < 0) rawDelta = 0;
    auto& ts = Time::s;
    ++ts.frameCount;
    ts.unscaledDeltaTime = static_cast<float>(rawDelta);
    ts.unscaledTime += rawDelta;
    ts.realtime += rawDelta;
    // The cap comes before the scale and spares the unscaled clocks. With a raw delta of 1, a
    // maximum of 0.25 and a scale of 2, time advances by 0.5 and unscaledTime by 1.
    const double capped = std::min(rawDelta, static_cast<double>(ts.maximumDeltaTime));
    ts.deltaTime = static_cast<float>(capped * ts.timeScale);
    ts.time += ts.deltaTime;

    _phase = FramePhase::SceneLoad;
    for (size_t i = 0; i < _systems.size(); ++i) GuardSystem("frame start", [&] { _systems[i].second->OnFrameStart(); });
    if (_pendingLoad) {
        // Moved out and cleared first, so a load requested while this one runs stays pending for
        // the next frame.
        PendingLoad load = std::move(*_pendingLoad);
        _pendingLoad.reset();
        LoadSceneNow(load.name, load.builder);
        load.op->_done = true;
    }

    _phase = FramePhase::Input;
    for (size_t i = 0; i < _systems.size(); ++i) GuardSystem("input", [&] { _systems[i].second->OnInput(); });
    // Starts run before the fixed steps and again after them, so behaviours enabled in either
    // phase are started before Update.
    RunPendingStarts();

    _phase = FramePhase::Fixed;
    RunFixedSteps();
    RunPendingStarts();

    _phase = FramePhase::Update;
    _updates.Run(CallUpdate);

    _phase = FramePhase::AfterUpdate;
    for (size_t i = 0; i < _systems.size(); ++i) GuardSystem("after update", [&] { _systems[i].second->OnAfterUpdate(); });

    _phase = FramePhase::Routines;
    RunInvokes();
    _routines->ResumeFrameWaits();

    _phase = FramePhase::LateUpdate;
    _lateUpdates.Run(CallLateUpdate);
    for (size_t i = 0; i < _systems.size(); ++i) GuardSystem("after late update", [&] { _systems[i].second->OnAfterLateUpdate(); });

    _phase = FramePhase::EndOfFrame;
    _routines->SetPhaseEndOfFrame(true);
    _routines->ResumeEndOfFrame();
    _routines->SetPhaseEndOfFrame(false);
    for (size_t i = 0; i < _systems.size(); ++i) GuardSystem("end of frame", [&] { _systems[i].second->OnEndOfFrame(); });

    _phase = FramePhase::Destroy;
    // Queued objects stay valid through the earlier phases. Compaction follows because destruction
    // is what leaves the null slots.
    ProcessDestroyQueue();
    CompactBehaviours();
    _phase = FramePhase::Idle;
}

void Runtime::RunFixedSteps() {
    auto& ts = Time::s;
    const double fd = ts.fixedDeltaTime;
    if (fd <= 0) return;
    _fixedAccumulator += ts.deltaTime;
    // Limits the catch-up work of one frame: a maximum of 0.25 and a step of 0.125 allow three
    // steps.
    const int cap = std::max(1, static_cast<int>(std::ceil(ts.maximumDeltaTime / fd)) + 1);
    int steps = 0;
    // The tolerance lets a step run that rounding left a hair short. The remainder can then fall
    // just below zero, which the last line of this function resets.
    while (_fixedAccumulator + 1e-9 >= fd && steps < cap) {
        _fixedAccumulator -= fd;
        ts.fixedTime += fd;
        ts.inFixedStep = true;
        _fixedUpdates.Run(CallFixedUpdate);
        for (size_t i = 0; i < _systems.size(); ++i)
            GuardSystem("fixed step", [&] { _systems[i].second->OnFixedStep(static_cast<float>(fd)); });
        ts.inFixedStep = false;
        _routines->OnFixedStepDone();
        _routines->ResumeFixedStep();
        ++steps;
    }
    if (steps == cap) _fixedAccumulator = 0;  // too far behind: drop the rest
    if (_fixedAccumulator < 0) _fixedAccumulator = 0;
}

void Runtime::QueueStart(Behaviour& b) {
    b._startQueued = true;
    _pendingStarts.push_back(&b);
}

void Runtime::RunPendingStarts() {
    while (!_pendingStarts.empty()) {
        // Start hooks may queue further behaviours. Those gather in the emptied list and run in
        // the next round of the outer loop, within this same call.
        _startBatch.swap(_pendingStarts);
        for (size_t i = 0; i < _startBatch.size(); ++i) {
            Behaviour* b = _startBatch[i];
            if (!b) continue;
            b->_startQueued = false;
            // A behaviour disabled since it was queued is dropped here. With _startQueued cleared,
            // EnableBehaviour can queue it again.
            if (b->_started || !b->_enabledCalled || b->_destroyQueued || b->_gameObject->_destroying) continue;
            // Set before the hook, so being switched off and on inside Start does not queue a
            // second one.
            b->_started = true;
            JoinHookLists(*b);
            Guard("Start", b, [&] { HookAccess::Start(*b); });
        }
        _startBatch.clear();
    }
}

void Runtime::RunInvokes() {
    if (_invokesList.empty()) return;
    const double now = Time::s.time;
    // The count is fixed, so invokes added by a callback wait for the next pass. The entries are
    // held by pointer, which keeps inv valid if the list grows.
    const size_t n = _invokesList.size();
    for (size_t i = 0; i < n; ++i) {
        Invoke& inv = *_invokesList[i];
        if (inv.cancelled || !Time::Reached(now, inv.due)) continue;
        // A negative rate means a single call. A positive one counts from the previous due time,
        // so lateness does not add up: due at 1.0 with rate 0.5 gives 1.5 even if run at 1.1.
        if (inv.rate < 0) inv.cancelled = true;
        else inv.due = inv.rate > 0 ? inv.due + inv.rate : now;
        Guard("Invoke", inv.host, [&] { inv.fn(); });
    }
    std::erase_if(_invokesList, [](const auto& i) { return i->cancelled; });
}

void Runtime::AddInvoke(Behaviour& host, std::function<void()> fn, double delay, double rate, uint64_t id) {
    if (!fn) return;
    // A negative delay counts as zero.
    _invokesList.push_back(std::make_unique<Invoke>(Invoke{&host, std::move(fn), Time::s.time + std::max(0.0, delay), rate, id, false}));
}

// An id of 0 matches all invokes of the host. They are only marked, because a callback may call
// this while RunInvokes walks the list and erases afterwards.
void Runtime::CancelInvokes(Behaviour& host, uint64_t id) {
    for (auto& i : _invokesList)
        if (i->host == &host && (id == 0 || i->id == id)) i->cancelled = true;
}

bool Runtime::HasInvokes(const Behaviour& host) const {
    // Cancelled entries can remain in the list until the next pass, so they must not count.
    return std::any_of(_invokesList.begin(), _invokesList.end(), [&](const auto& i) { return i->host == &host && !i->cancelled; });
}

}  // namespace engine
