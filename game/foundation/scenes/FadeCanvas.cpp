#include "game/foundation/scenes/FadeCanvas.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"

namespace game {

ENGINE_COMPONENT(FadeCanvas);

engine::Routine FadeCanvas::Fade(float target) {
    // The group is held by handle: a fade whose overlay is gone ends instead of touching it.
    const engine::Ref<engine::CanvasGroup> group = _canvasGroup;
    // A duration that is not positive (or not a number) sets the target in the first step.
    const float duration = _duration > 0.0f ? _duration : 0.0f;
    if (!group) {
        engine::Log::Error("FadeCanvas: no canvas group to fade");
        co_return;
    }
    const float start = group->alpha();
    float elapsed = 0.0f;
    if (target >= 1.0f) {
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
    }
    while (true) {
        if (!group) co_return;
        if (elapsed >= duration) {
            group->SetAlpha(target);
            if (target <= 0.0f) {
                group->SetInteractable(false);
                group->SetBlocksRaycasts(false);
            }
            co_return;
        }
        elapsed += engine::Time::deltaTime();
        const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
        group->SetAlpha(start + t * (target - start));
        co_await engine::NextFrame{};
    }
}

}  // namespace game
