#pragma once
// Start-up settings of the tweening library for the current runtime.
#include "engine/tween/Ease.h"

namespace engine {

enum class LogBehaviour {
    ErrorsOnly,  // exceptions and errors only
    Default,     // and warnings about misuse
    Verbose,     // and a note whenever safe mode ends a tween
};

class TweenSettings {
public:
    // recycleAllByDefault: storage of ended tweens is always reused (handles are
    // generation-checked either way); the flag is kept for callers that read it back.
    // useSafeMode: a tween whose target died, or whose getter/setter hits a destroyed object,
    // ends silently; without it the same tween ends with a warning.
    static void Init(bool recycleAllByDefault = false, bool useSafeMode = true,
                     LogBehaviour logBehaviour = LogBehaviour::Default);
    // Room reserved up front; going past it grows the storage and logs one warning.
    static void SetTweensCapacity(int tweeners, int sequences);

    static bool recycleAllByDefault();
    static bool useSafeMode();
    static void SetUseSafeMode(bool on);
    static LogBehaviour logBehaviour();
    static void SetLogBehaviour(LogBehaviour b);
    static Ease defaultEase();
    static void SetDefaultEase(Ease ease);
};

}  // namespace engine
