#pragma once
// A full-screen overlay that covers and reveals the screen on scaled game time. While it
// covers (from the first step of a fade to 1 until the last step of a fade to 0) it blocks
// input, so no touch reaches a scene that is being replaced.
#include "engine/core/Behaviour.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

class FadeCanvas : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override {
        v("_canvasGroup", _canvasGroup);
        v("_duration", _duration);
    }

    // Resumable routines that the caller waits on (co_await).
    engine::Routine FadeOut() { return Fade(1.0f); }
    engine::Routine FadeIn() { return Fade(0.0f); }
    engine::Routine Fade(float target);

    float duration() const { return _duration; }
    void SetDuration(float seconds) { _duration = seconds; }
    const engine::Ref<engine::CanvasGroup>& canvasGroup() const { return _canvasGroup; }
    void SetCanvasGroup(engine::Ref<engine::CanvasGroup> group) { _canvasGroup = std::move(group); }

private:
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    float _duration = 0.4f;
};

}  // namespace game
