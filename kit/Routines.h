#pragma once
// The one component that runs the kit's resumable routines; created on first use and kept
// across scene loads.
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace quorvel {

class Routines final : public engine::Behaviour {
public:
    static inline engine::Ref<Routines> runner;

    // An invalid handle when no runtime is running.
    static engine::RoutineHandle Run(engine::Routine routine);
    static void Stop(engine::RoutineHandle& handle);
    // Runs `action` after `seconds` of real time (it keeps running at time scale 0).
    static engine::RoutineHandle DelayAction(double seconds, std::function<void()> action);

private:
    static bool CheckInstance();
};

}  // namespace quorvel
