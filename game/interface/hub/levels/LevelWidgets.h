#pragma once
// Small setters the level bar and windows share: each does nothing for a reference left empty.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace game::levels {

inline void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.TryGet()) t->SetText(value);
}

inline void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* g = object.TryGet()) g->SetActive(shown);
}

inline void SetShown(const engine::Ref<engine::Button>& button, bool shown) {
    if (engine::Button* b = button.TryGet()) b->gameObject()->SetActive(shown);
}

// The press punch of the level windows' buttons.
inline void Punch(engine::Transform* t) {
    if (!t) return;
    engine::Tweens::CompleteTarget(t);
    engine::DOPunchScale(t, engine::Vector3(0.05f, 0.05f, 0.05f), 0.2f, 10, 1.0f);
}

// Fades a window in or out on unscaled time (it runs while the game is paused), taking or
// releasing input at once.
inline void FadeWindow(const engine::Ref<engine::CanvasGroup>& canvasGroup, bool shown, float duration) {
    engine::CanvasGroup* group = canvasGroup.TryGet();
    if (!group) return;
    engine::Tweens::CompleteTarget(group);
    engine::DOFade(group, shown ? 1.0f : 0.0f, duration).SetUpdate(true);
    group->SetInteractable(shown);
    group->SetBlocksRaycasts(shown);
}

}  // namespace game::levels
