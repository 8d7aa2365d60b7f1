#include "kit/LocalAd.h"

#include "kit/Routines.h"

namespace quorvel {

// Without an overlay template the house ad closes by itself in the next frame, so a request
// waiting for it is always answered.
void LocalAd::Show() {
    Routines::Run([]() -> engine::Routine {
        co_await engine::NextFrame{};
        OnHide.Invoke();
    }());
}

void LocalAd::Hide() { OnHide.Invoke(); }

}  // namespace quorvel
