/*
 * Presents the purchase message on top of the Window base, which supplies the fade and the cursor
 * handling. Show opens it and fills in the localized texts; the button leads to OnGotItClick,
 * which informs the listeners and fades the window out.
 */
#include "game/interface/windows/BuyInformationUI.h"

#include "engine/core/Registry.h"
#include "engine/data/Localization.h"

namespace game {

ENGINE_COMPONENT(BuyInformationUI);
ENGINE_METHOD(BuyInformationUI, OnGotItClick);

void BuyInformationUI::OnEnable() {
    if (engine::Button* b = _openButton.TryGet()) b->onClick().AddListener(this, &BuyInformationUI::OnGotItClick);
}

void BuyInformationUI::OnDisable() {
    if (engine::Button* b = _openButton.TryGet()) b->onClick().RemoveListener(this, &BuyInformationUI::OnGotItClick);
}

void BuyInformationUI::Show() {
    PauseGame();
    ShowUI();
    _headerText->SetText(engine::Localization::Get("Shop_Congratulations"));
    _descriptionText->SetText(engine::Localization::Get("Shop_YouBuyedOffer"));
    _openButtonText->SetText(engine::Localization::Get("Tutorial_Claim"));
}

void BuyInformationUI::OnGotItClick() {
    // The instance event comes before the static one, and both run before the fade-out starts.
    // HideUI is used instead of Hide, so ResumeGame is not called.
    OnCloseUI.Invoke();
    OnCloseBuyWindow.Invoke();
    HideUI();
}

}  // namespace game
