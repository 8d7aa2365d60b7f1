#pragma once
// Libraries register start-up hooks that run once per process, after the engine is up and
// before the first scene loads:  ENGINE_STARTUP_HOOK(StartKit) { ... }
#include <functional>

namespace engine {

class StartupHooks {
public:
    static bool Register(const char* name, void (*hook)());
    // Runs every registered hook once per process; later calls do nothing.
    static void RunOnce();
    static int Count();
    // Tests: lets RunOnce run the hooks again.
    static void ResetForTests();
};

}  // namespace engine

#define ENGINE_STARTUP_HOOK(fn)                                                             \
    static void fn();                                                                       \
    [[maybe_unused]] static const bool fn##_registered = ::engine::StartupHooks::Register(#fn, &fn); \
    static void fn()
