#include "game/foundation/routines/DoAfterSeconds.h"

#include "engine/core/Log.h"

namespace game {

namespace {

// Stopping a routine destroys its frame, so the only place that sees "stopped before the
// action" is a local's destructor.
struct NotStartedWarning {
    const std::string& className;
    bool started = false;
    ~NotStartedWarning() {
        if (started) return;
        engine::Log::Info(className.empty() ? std::string("action cant start") : className + " action cant start");
    }
};

}  // namespace

engine::Routine DoAfterSeconds(engine::Action action, float seconds, std::string className) {
    NotStartedWarning warning{className};
    co_await engine::WaitForSeconds(seconds);
    warning.started = true;  // an action that throws has still started
    action();
}

}  // namespace game
