#pragma once
// First-in first-out steps that an ad unit hands to the main thread; run in the provider's
// per-frame step. A throwing step is logged and the rest still run.
#include <deque>
#include <functional>

namespace quorvel {

class CallbacksQueue {
public:
    void Enqueue(std::function<void()> step);
    // Runs every step, oldest first, including steps enqueued while it runs.
    void RunAll();
    bool Empty() const { return _steps.empty(); }
    void Clear() { _steps.clear(); }

private:
    std::deque<std::function<void()>> _steps;
};

}  // namespace quorvel
