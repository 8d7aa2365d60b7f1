/*
 * Holds delayed calls in an unsorted list and, when told the time, takes out the due ones, sorts
 * them and runs them.
 */
#include "services/ServiceTimers.h"

#include <algorithm>

namespace services {

void ServiceTimers::After(double now, double seconds, std::function<void()> fire) {
    _timers.push_back({now + std::max(0.0, seconds), _order++, std::move(fire)});
}

void ServiceTimers::RunDue(double realtime) {
    // Due timers leave `_timers` before any runs, so a callback can call After without upsetting
    // the iteration.
    std::vector<Timer> due;
    for (auto it = _timers.begin(); it != _timers.end();) {
        if (it->due <= realtime) {
            due.push_back(std::move(*it));
            it = _timers.erase(it);
        } else {
            ++it;
        }
    }
    std::sort(due.begin(), due.end(),
              [](const Timer& a, const Timer& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    for (Timer& t : due) t.fire();
}

}  // namespace services
