/*
 * Collects hooks, typically during static initialisation, and later runs them in registration
 * order; one that throws is logged and the rest still run.
 */
#include "engine/core/StartupHooks.h"

#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {
struct Hook {
    const char* name;
    void (*fn)();
};
std::vector<Hook>& Hooks() {
    static std::vector<Hook> h;
    return h;
}
bool g_ran = false;
}  // namespace

bool StartupHooks::Register(const char* name, void (*hook)()) {
    Hooks().push_back({name, hook});
    return true;
}

void StartupHooks::RunOnce() {
    if (g_ran) return;
    // Set before the loop, so a hook that calls RunOnce again returns at once.
    g_ran = true;
    for (const Hook& h : Hooks()) {
        try {
            h.fn();
        } catch (...) {
            Log::CurrentException(fmt::format("start-up hook {}", h.name));
        }
    }
}

int StartupHooks::Count() { return static_cast<int>(Hooks().size()); }
void StartupHooks::ResetForTests() { g_ran = false; }

}  // namespace engine
