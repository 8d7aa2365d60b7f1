/*
 * Each step is taken off the queue before it runs, so a step may enqueue more or clear the queue
 * without disturbing the loop.
 */
#include "kit/CallbacksQueue.h"

#include "engine/core/Log.h"

namespace quorvel {

void CallbacksQueue::Enqueue(std::function<void()> step) {
    if (step) _steps.push_back(std::move(step));
}

void CallbacksQueue::RunAll() {
    while (!_steps.empty()) {
        std::function<void()> step = std::move(_steps.front());
        _steps.pop_front();
        try {
            step();
        } catch (...) {
            engine::Log::CurrentException("ad callback");
        }
    }
}

}  // namespace quorvel
