#pragma once
// A delayed action as a routine: waits the seconds of scaled game time, then runs the action.
// When the routine is stopped before the action ran (its host disabled by deactivation,
// destroyed, or the routine stopped), it logs "action cant start", or
// "<className> action cant start".
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace game {

engine::Routine DoAfterSeconds(engine::Action action, float seconds, std::string className = {});

// Starts the delayed action on `host` and returns its handle.
inline engine::RoutineHandle DoAfterSeconds(engine::Behaviour& host, engine::Action action, float seconds,
                                            std::string className = {}) {
    return host.StartRoutine(DoAfterSeconds(std::move(action), seconds, std::move(className)));
}

}  // namespace game
