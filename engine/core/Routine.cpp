/*
 * Drives coroutine routines through reusable task slots. Start puts a routine in a slot and runs
 * its first step; each co_await then records on the task what it waits for, and the Resume passes
 * test that record and continue the leaf, the innermost suspended coroutine. Awaiting a child
 * moves the leaf down, and a finishing child moves it back up to its parent. Finish and Kill both
 * end in Release, which raises the slot's generation so that old handles and old entries in the
 * order list stop matching.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <cxxabi.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    if (p.continuation) {
        // The parent becomes the leaf again before control passes to it, so its next wait is
        // resumed on the right coroutine.
        if (p.task) p.task->leaf = p.continuation;
        return p.continuation;
    }
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Routine::Handle parent) {
    auto& cp = child.promise();
    // The child shares the parent's task, so a wait set at any nesting depth lands on the one slot
    // the scheduler checks.
    cp.task = parent.promise().task;
    cp.continuation = parent;
    if (cp.task) cp.task->leaf = child;
    return child;
}

void Routine::ChildAwaiter::await_resume() {
    // An exception that escaped the child surfaces at the parent's co_await, where the parent can
    // catch it. Uncaught, it climbs level by level to the top promise, where Finish logs it.
    if (child && child.promise().exception) std::rethrow_exception(child.promise().exception);
}

void SetRoutineWait(Routine::Handle h, WaitKind kind, double amount) {
    RoutineTask* t = h.promise().task;
    if (!t) return;
    t->leaf = h;
    // The frame stamp stops ResumeFrameWaits from ending a wait in the frame that set it.
    t->frame = Time::frameCount();
    if (t->condition) t->condition = nullptr;
    switch (kind) {
        case WaitKind::ScaledSeconds: t->until = Time::timeAsDouble() + amount; break;
        case WaitKind::RealSeconds: t->until = Time::realtimeSinceStartupAsDouble() + amount; break;
        default: t->until = 0; break;
    }
    if (Runtime* rt = Runtime::TryCurrent()) {
        RoutineScheduler& s = rt->Routines();
        s.SetWait(*t, kind);
        t->fixedStep = s.FixedSteps();
        t->waitedInEndOfFrame = s.InEndOfFrame();
    } else {
        t->wait = kind;
    }
}

void SetRoutineWait(Routine::Handle h, WaitKind kind, double amount, std::function<bool()> condition) {
    // The condition is stored second because the call above clears the task's condition.
    SetRoutineWait(h, kind, amount);
    if (RoutineTask* t = h.promise().task) t->condition = std::move(condition);
}

RoutineScheduler::RoutineScheduler() {
    _order.reserve(256);
}

RoutineScheduler::~RoutineScheduler() { KillAll(); }

RoutineTask* RoutineScheduler::Lookup(RoutineHandle h) const {
    if (!h.Valid() || h.index >= _slots.size()) return nullptr;
    // Growing the deque at its end leaves existing elements in place, so this pointer stays good
    // while other routines start.
    RoutineTask* t = const_cast<RoutineTask*>(&_slots[h.index]);
    return (t->inUse && t->generation == h.generation) ? t : nullptr;
}

RoutineHandle RoutineScheduler::Start(Behaviour& host, Routine routine) {
    if (!routine.Valid()) return {};
    uint32_t index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        index = static_cast<uint32_t>(_slots.size());
        _slots.emplace_back();
        _slots.back().index = index;
    }
    RoutineTask& t = _slots[index];
    t.inUse = true;
    t.stopRequested = false;
    t.running = false;
    t.host = &host;
    t.top = routine.Release();
    t.leaf = t.top;
    SetWait(t, WaitKind::None);
    t.condition = nullptr;
    t.top.promise().task = &t;
    host._routines.push_back(index);
    _order.push_back({&t, t.generation});
    // Built before the first step: if the routine finishes in that step, Release raises the
    // generation and the caller gets a handle that IsRunning already reports as ended.
    RoutineHandle handle{index, t.generation};
    Resume(t);  // the first step runs inside the call that starts the routine
    return handle;
}

void RoutineScheduler::Resume(RoutineTask& t) {
    t.running = true;
    SetWait(t, WaitKind::None);
    t.leaf.resume();
    t.running = false;
    // The top coroutine decides, not the leaf: a finished child only hands control back to its
    // parent.
    if (t.top.done()) Finish(t);
    else if (t.stopRequested) Kill(t);
}

namespace {
std::string Describe(const Behaviour* host) {
    if (!host) return "routine";
    return fmt::format("routine of {} on '{}'", host->TypeName(), host->gameObject() ? host->gameObject()->name() : "");
}
}  // namespace

void RoutineScheduler::Finish(RoutineTask& t) {
    if (auto ex = t.top.promise().exception) {
        try {
            // Rethrown only to make it the current exception, which is what the log call reports.
            // This comes before Release, which clears the host that Describe names.
            std::rethrow_exception(ex);
        } catch (...) {
            Log::CurrentException(Describe(t.host));
        }
    }
    Release(t);
}

void RoutineScheduler::Kill(RoutineTask& t) {
    // A coroutine frame may be destroyed only while suspended, so a running routine is just
    // flagged and Resume kills it once the step returns.
    if (t.running) {
        t.stopRequested = true;  // a routine stopping itself ends at its next suspension
        return;
    }
    Release(t);
}

// The slot is emptied and put on the free list before the frame is destroyed, because destructors
// in that frame can call back into the scheduler. A Start from there may take this very slot, so
// nothing after the destroy call may touch the task.
void RoutineScheduler::Release(RoutineTask& t) {
    Routine::Handle top = std::exchange(t.top, {});
    t.leaf = {};
    t.inUse = false;
    SetWait(t, WaitKind::None);
    t.condition = nullptr;
    // A handle {3, 0} no longer matches once slot 3 is at generation 1, and neither does its entry
    // in the order list.
    ++t.generation;
    if (t.host) {
        auto& v = t.host->_routines;
        v.erase(std::remove(v.begin(), v.end(), t.index), v.end());
    }
    t.host = nullptr;
    _free.push_back(t.index);
    // Destroying the frame runs the destructors of its locals (and of nested routines).
    if (top) {
        try {
            top.destroy();
        } catch (...) {
            Log::CurrentException("routine cleanup");
        }
    }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (RoutineTask* t = Lookup(handle)) Kill(*t);
}

void RoutineScheduler::StopAll(Behaviour& host) {
    if (host._routines.empty()) return;
    // Works on a copy, since Release erases from the host's own list. The check below skips slots
    // that cleanup code has already released or given to another host.
    std::vector<uint32_t> indices = host._routines;
    for (uint32_t i : indices) {
        RoutineTask& t = _slots[i];
        if (t.inUse && t.host == &host) Kill(t);
    }
}

void RoutineScheduler::ForgetHost(Behaviour& host) {
    StopAll(host);
    for (uint32_t i : host._routines) _slots[i].host = nullptr;
    host._routines.clear();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const { return Lookup(handle) != nullptr; }

size_t RoutineScheduler::ActiveCount() const { return _slots.size() - _free.size(); }

template <class Ready>
void RoutineScheduler::ResumeWhere(Ready&& ready) {
    // One pass that also drops finished entries. Index loop: routines started while resuming are
    // appended, visited (they wait at least a frame) and kept.
    size_t kept = 0;
    for (size_t i = 0; i < _order.size(); ++i) {
        const Entry e = _order[i];
        RoutineTask& t = *e.task;
        // Dropping an entry means not copying it down: if B of A, B, C has ended, C moves to
        // position 1 and the list shrinks to 2.
        if (!t.inUse || t.generation != e.generation) continue;
        // The generation is checked again after the test because a throwing condition kills its
        // task inside it.
        if (!t.running && t.wait != WaitKind::None && ready(t) && t.inUse && t.generation == e.generation) Resume(t);
        if (t.inUse && t.generation == e.generation) _order[kept++] = e;
    }
    _order.resize(kept);
}

void RoutineScheduler::ResumeFrameWaits() {
    // With nothing to wake, the pass is skipped until stale entries pile up: with 10 active
    // routines it still runs from 84 entries on, just to compact the list.
    if (!Waiting(WaitKind::NextFrame) && !Waiting(WaitKind::ScaledSeconds) && !Waiting(WaitKind::RealSeconds) &&
        !Waiting(WaitKind::Condition) && _order.size() < 2 * ActiveCount() + 64)
        return;
    const int64_t frame = Time::frameCount();
    const double now = Time::timeAsDouble();
    const double real = Time::realtimeSinceStartupAsDouble();
    ResumeWhere([&](RoutineTask& t) {
        // A wait set in frame 10 is first tested in frame 11, so even a wait of zero seconds lasts
        // until the next frame.
        if (t.frame >= frame) return false;
        switch (t.wait) {
            case WaitKind::NextFrame: return true;
            case WaitKind::ScaledSeconds: return Time::Reached(now, t.until);
            case WaitKind::RealSeconds: return Time::Reached(real, t.until);
            case WaitKind::Condition: {
                try {
                    return !t.condition || t.condition();
                } catch (...) {
                    Log::CurrentException("routine wait condition");
                    Kill(t);
                    return false;
                }
            }
            default: return false;
        }
    });
}

void RoutineScheduler::ResumeEndOfFrame() {
    if (!Waiting(WaitKind::EndOfFrame)) return;
    const int64_t frame = Time::frameCount();
    ResumeWhere([&](RoutineTask& t) {
        // A wait set earlier in frame 10 ends with frame 10, but one set while the end-of-frame
        // flag is on holds until a later frame. Otherwise a loop on this wait could run twice in a
        // frame.
        return t.wait == WaitKind::EndOfFrame && !(t.waitedInEndOfFrame && t.frame == frame);
    });
}

void RoutineScheduler::ResumeFixedStep() {
    if (!Waiting(WaitKind::FixedStep)) return;
    // A wait set at step count 5 needs the count to reach 6, so OnFixedStepDone must run before
    // this pass.
    ResumeWhere([&](RoutineTask& t) { return t.wait == WaitKind::FixedStep && _fixedSteps > t.fixedStep; });
}

void RoutineScheduler::KillAll() {
    for (RoutineTask& t : _slots)
        if (t.inUse) {
            t.running = false;
            Release(t);
        }
    _order.clear();
}

}  // namespace engine
