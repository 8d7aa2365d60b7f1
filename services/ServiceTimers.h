#pragma once
// The due calls of a simulated back end, on real time: each runs in the first tick at or
// after its time, oldest first (then in the order they were added); calls added while the
// due ones run wait for a later tick.
#include <cstdint>
#include <functional>
#include <vector>

namespace services {

class ServiceTimers {
public:
    // `fire` runs `seconds` (at least 0) after `now`.
    void After(double now, double seconds, std::function<void()> fire);
    void RunDue(double realtime);
    bool Empty() const { return _timers.empty(); }

private:
    struct Timer {
        double due;
        std::uint64_t order;
        std::function<void()> fire;
    };
    std::vector<Timer> _timers;
    std::uint64_t _order = 0;
};

}  // namespace services
