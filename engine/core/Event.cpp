#include "engine/core/Event.h"

#include <exception>

#include "engine/core/Log.h"

namespace engine::detail {

void LogHandlerException(const char* where) {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Exception(e, where);
    } catch (...) {
        Log::UnknownException(where);
    }
}

uint64_t NextClosureId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

}  // namespace engine::detail
