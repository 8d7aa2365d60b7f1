#pragma once
// Runs the routines of every behaviour. Owned by the runtime.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Behaviour;

struct RoutineTask {
    Routine::Handle top;
    Routine::Handle leaf;  // the innermost routine to resume
    Behaviour* host = nullptr;
    WaitKind wait = WaitKind::None;
    double until = 0;
    int64_t frame = 0;
    int64_t fixedStep = 0;
    bool waitedInEndOfFrame = false;
    std::function<bool()> condition;
    uint32_t generation = 0;
    uint32_t index = 0;
    bool inUse = false;
    bool running = false;
    bool stopRequested = false;
};

class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();

    RoutineHandle Start(Behaviour& host, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(Behaviour& host);
    // The host is about to be freed: its routines stop, and one still running (it destroyed its
    // own host) ends at its next suspension without touching the host again.
    void ForgetHost(Behaviour& host);
    bool IsRunning(RoutineHandle handle) const;
    size_t ActiveCount() const;

    void ResumeFrameWaits();  // next-frame, timed and condition waits
    void ResumeEndOfFrame();
    void ResumeFixedStep();   // after each fixed step
    void OnFixedStepDone() { ++_fixedSteps; }
    int64_t FixedSteps() const { return _fixedSteps; }
    void SetPhaseEndOfFrame(bool in) { _inEndOfFrame = in; }
    bool InEndOfFrame() const { return _inEndOfFrame; }

    void KillAll();
    // Every change of a task's wait goes through here: the passes skip kinds nobody waits for.
    void SetWait(RoutineTask& t, WaitKind kind) {
        --_waiting[static_cast<size_t>(t.wait)];
        ++_waiting[static_cast<size_t>(kind)];
        t.wait = kind;
    }

private:
    RoutineTask* Lookup(RoutineHandle h) const;
    void Resume(RoutineTask& t);
    void Kill(RoutineTask& t);
    void Finish(RoutineTask& t);
    void Release(RoutineTask& t);
    template <class Ready>
    void ResumeWhere(Ready&& ready);

    std::deque<RoutineTask> _slots;  // side by side in blocks; a slot never moves
    std::vector<uint32_t> _free;
    struct Entry {
        RoutineTask* task;  // slots never move: they are reused, not freed
        uint32_t generation;
    };
    bool Waiting(WaitKind k) const { return _waiting[static_cast<size_t>(k)] > 0; }
    std::array<int64_t, 7> _waiting{};  // tasks per wait kind
    std::vector<Entry> _order;  // start order
    int64_t _fixedSteps = 0;
    bool _inEndOfFrame = false;
};

}  // namespace engine
