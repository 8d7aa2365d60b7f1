/*
 * Logs exceptions thrown by handlers and hands out closure ids from one shared counter.
 */
#include "engine/core/Event.h"

#include <exception>

#include "engine/core/Log.h"

namespace engine::detail {

void LogHandlerException(const char* where) { Log::CurrentException(where); }

// Ids start at 1 because Delegate treats 0 as having no closure id.
uint64_t NextClosureId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

}  // namespace engine::detail
