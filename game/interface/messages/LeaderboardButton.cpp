/*
 * Controls a button's visibility through its canvas group and attaches its click handler while
 * enabled. Initialize hides the button when a PlayStoreServicesHandler instance exists and
 * otherwise leaves it as it is.
 */
#include "game/interface/messages/LeaderboardButton.h"

#include "engine/core/Registry.h"
#include "engine/data/Localization.h"
#include "game/interface/leaderboard/PlayStoreServicesHandler.h"

namespace game {

ENGINE_COMPONENT(LeaderboardButton);

void LeaderboardButton::OnEnable() {
    if (engine::Button* b = _button.TryGet()) b->onClick().AddListener(this, &LeaderboardButton::OnButtonClick);
}

void LeaderboardButton::OnDisable() {
    if (engine::Button* b = _button.TryGet()) b->onClick().RemoveListener(this, &LeaderboardButton::OnButtonClick);
}

void LeaderboardButton::Initialize() {
    if (PlayStoreServicesHandler::Instance()) Hide();
}

void LeaderboardButton::Hide() {
    if (engine::CanvasGroup* g = _canvasGroup.TryGet()) {
        // Alpha alone would leave an invisible button that still takes presses and blocks what
        // lies behind it.
        g->SetAlpha(0.0f);
        g->SetInteractable(false);
        g->SetBlocksRaycasts(false);
    }
}

void LeaderboardButton::Show() {
    if (engine::CanvasGroup* g = _canvasGroup.TryGet()) {
        g->SetAlpha(1.0f);
        g->SetInteractable(true);
        g->SetBlocksRaycasts(true);
    }
    // Both texts are looked up from their codes on each Show, so they follow the localization in
    // force at that moment.
    if (engine::Text* t = _buttonText.TryGet()) t->SetText(engine::Localization::Get(_buttonTextCode));
    if (engine::Text* t = _buttonTipText.TryGet()) t->SetText(engine::Localization::Get(_buttonTipTextCode));
}

}  // namespace game
