#pragma once
// Frame time. Scaled time stops at time scale 0; unscaled and real time keep running.
#include <cstdint>

namespace engine {

namespace detail {
struct TimeState {
    double time = 0, unscaledTime = 0, realtime = 0, fixedTime = 0;
    float deltaTime = 0, unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f, maximumDeltaTime = 1.0f / 3.0f, timeScale = 1.0f;
    int64_t frameCount = 0;
    bool inFixedStep = false;
};
}  // namespace detail

class Time {
public:
    static float time() { return static_cast<float>(s.time); }
    static double timeAsDouble() { return s.time; }
    // Inside FixedUpdate this is the fixed step.
    static float deltaTime() { return s.inFixedStep ? s.fixedDeltaTime : s.deltaTime; }
    static float unscaledTime() { return static_cast<float>(s.unscaledTime); }
    static double unscaledTimeAsDouble() { return s.unscaledTime; }
    static float unscaledDeltaTime() { return s.unscaledDeltaTime; }
    static float realtimeSinceStartup() { return static_cast<float>(s.realtime); }
    static double realtimeSinceStartupAsDouble() { return s.realtime; }
    static float fixedTime() { return static_cast<float>(s.fixedTime); }
    static float fixedDeltaTime() { return s.fixedDeltaTime; }
    static void SetFixedDeltaTime(float dt);
    static float maximumDeltaTime() { return s.maximumDeltaTime; }
    static void SetMaximumDeltaTime(float dt);
    static float timeScale() { return s.timeScale; }
    static void SetTimeScale(float scale);  // negative or non-finite values are refused (logged)
    static int frameCount() { return static_cast<int>(s.frameCount); }
    static bool inFixedTimeStep() { return s.inFixedStep; }

    // Timers on these clocks (waits, invokes, delayed destroys, pool releases) are due once the
    // clock is this close to their due time: frame deltas are float, so a sum of them may fall
    // a hair short of the waited time. Far below any frame.
    static constexpr double TimerTolerance = 1e-4;
    static bool Reached(double now, double due) { return now + TimerTolerance >= due; }

private:
    friend class Runtime;
    using State = detail::TimeState;
    static inline State s{};
};

}  // namespace engine
