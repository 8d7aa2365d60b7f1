/*
 * Turns a caught handler exception into a log entry; a null exception pointer marks a throw not
 * derived from std::exception.
 */
#include "engine/ui/ExecuteEvents.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace engine {

void ExecuteEvents::LogFault(Component* c, std::string_view hook, const std::exception* e) {
    const std::string where = c ? fmt::format("{} of {} on '{}'", hook, c->TypeName(), c->name()) : std::string(hook);
    if (e) Log::Exception(*e, where);
    else Log::UnknownException(where);
}

}  // namespace engine
