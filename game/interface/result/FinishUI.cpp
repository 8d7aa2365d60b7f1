/*
 * Fills a result screen with reward lines and a total, fades it in, and turns one button press
 * into an event followed by an interstitial request. Show resets the state of the previous showing
 * before it fills in the new result, and announces the screen last. Reward lines are kept twice,
 * as plain records and as spawned objects, and both lists are emptied together. The two buttons
 * share one choice flag, so whichever is pressed first wins until the next Show.
 */
#include "game/interface/result/FinishUI.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/data/Localization.h"
#include "engine/text/CompositeFormat.h"
#include "engine/text/Culture.h"
#include "game/foundation/GlobalConstants.h"
#include "game/foundation/payments/IInterstitialAdsSeam.h"
#include "game/foundation/routines/ZeltLibrary.h"
#include "game/interface/PressFeedback.h"
#include "game/interface/result/RewardLineUI.h"

namespace game {

void FinishUI::OnEnable() {
    if (engine::Button* b = _hubButton.TryGet()) b->onClick().AddListener(this, &FinishUI::OnHubButtonClicked);
    if (engine::Button* b = _restartButton.TryGet()) b->onClick().AddListener(this, &FinishUI::OnRestartButtonClicked);
}

void FinishUI::OnDisable() {
    if (engine::Button* b = _hubButton.TryGet()) b->onClick().RemoveListener(this, &FinishUI::OnHubButtonClicked);
    if (engine::Button* b = _restartButton.TryGet()) b->onClick().RemoveListener(this, &FinishUI::OnRestartButtonClicked);
}

// The wait runs as a routine on this component, with the caller's action moved into it.
void FinishUI::ShowLater(engine::Action show) { StartRoutine(ZeltLibrary::DelayedCall(std::move(show), _delayToShow)); }

// Old lines are cleared before Initialize, so whatever it adds for this result survives. OnShown
// comes last, when the texts are set and _isShown is already true.
void FinishUI::Show(const RewardResult& result) {
    _hasChosen = false;
    ClearLines();
    Initialize(result);
    SetText(_hubButtonText, engine::Localization::Get("FinishUI_TutorialHubButton"));
    SetText(_restartButtonText, engine::Localization::Get("FinishUI_Restart"));
    SetText(_totalNameText, engine::Localization::Get("FinishUI_Total") + ":");
    Fade(1.0f, true);
    _isShown = true;
    OnShown.Invoke(*this);
}

void FinishUI::Hide() {
    Fade(0.0f, false);
    _isShown = false;
}

// Unscaled, so a screen shown while the game stands still still appears; input follows at once.
void FinishUI::Fade(float alpha, bool input) {
    engine::CanvasGroup* group = _canvasGroup.TryGet();
    // Without a group only the fade and input are skipped; Show and Hide still update _isShown.
    if (!group) {
        engine::Log::Error(fmt::format("{}UI '{}': no canvas group, the screen cannot be shown", ScreenName(), name()));
        return;
    }
    group->SetInteractable(input);
    group->SetBlocksRaycasts(input);
    // A Hide during the fade-in would otherwise leave two routines writing opposite alphas to the
    // same group.
    StopRoutine(_fade);
    _fade = StartRoutine(
        ZeltLibrary::DOFadeCanvasGroup(engine::Ref<engine::CanvasGroup>(group), alpha, GlobalConstants::AnimationDuration05));
}

// References whose object is already gone are skipped, so destroying a line elsewhere does no harm
// here.
void FinishUI::ClearLines() {
    for (const engine::Ref<engine::GameObject>& line : _lineObjects)
        if (engine::GameObject* g = line.TryGet()) engine::Object::Destroy(g);
    _lineObjects.clear();
    _lines.clear();
}

void FinishUI::AddLine(const engine::PrefabRef& prefab, RewardTypes type, int amount) {
    // Recorded before the template is checked, so _lines keeps the reward even when no object can
    // be made. The two lists can therefore differ in length and must not be matched by index.
    _lines.push_back({type, amount});
    if (!prefab) {
        engine::Log::Error(fmt::format("{}UI '{}': no reward line template for {}", ScreenName(), name(), engine::EnumName(type)));
        return;
    }
    engine::GameObject* line = engine::Instantiate(prefab, _rewardLineGrid.TryGet());
    if (!line) return;
    // Stored before the component lookup, so ClearLines also removes a line that has no
    // RewardLineUI.
    _lineObjects.emplace_back(line);
    if (RewardLineUI* ui = line->GetComponentInChildren<RewardLineUI>()) ui->Initialize(type, amount);
    else engine::Log::Error(fmt::format("{}UI '{}': the reward line template has no RewardLineUI", ScreenName(), name()));
}

void FinishUI::AddRewardLines(const RewardResult& result) {
    for (const auto& [type, amount] : result.Rewards()) {
        // Currency and mission completion get no line here, nor do zero amounts; negative amounts
        // pass. Currency 500 with two other types at 3 and 0 gives one line, for the 3.
        if (type == RewardTypes::Currency || type == RewardTypes::MissionCompletion || amount == 0) continue;
        AddLine(_rewardLinePrefab, type, amount);
    }
}

// Keeps the plain number beside the text, so the total need not be parsed back from it.
void FinishUI::SetTotal(int amount) {
    _shownTotal = amount;
    SetText(_totalText, Money(amount));
}

// The invariant culture keeps the text the same under every device language: 1500 becomes "1500$".
std::string FinishUI::Money(int amount) { return engine::FormatComposite(engine::Culture::Invariant(), "{0}$", amount); }

void FinishUI::SetText(const engine::Ref<engine::Text>& text, std::string value) {
    if (engine::Text* t = text.TryGet()) t->SetText(std::move(value));
}

// Switches the button's whole game object, so its children disappear with it.
void FinishUI::SetShown(const engine::Ref<engine::Button>& button, bool shown) {
    if (engine::Button* b = button.TryGet()) b->gameObject()->SetActive(shown);
}

// One way out per showing: a second press (two fingers in one frame, or continue right after
// restart) would ask for a second scene change.
bool FinishUI::TakeChoice() {
    // Show clears this flag; Hide does not, so presses during the fade-out are still refused once
    // a choice was made.
    if (_hasChosen) return false;
    _hasChosen = true;
    return true;
}

// Listeners of OnNextButton run before the interstitial is requested, so what they change is
// already in place by then.
void FinishUI::OnHubButtonClicked() {
    if (!TakeChoice()) return;
    OnNextButton.Invoke();
    PressFeedback();
    IInterstitialAdsSeam::Request(InterstitialPlacementTypes::OnGoToHub, 0.0f);
}

void FinishUI::OnRestartButtonClicked() {
    // Draws on the same choice as the hub button, so a restart after a hub press does nothing.
    if (!TakeChoice()) return;
    OnRestartButton.Invoke();
    PressFeedback();
    IInterstitialAdsSeam::Request(InterstitialPlacementTypes::OnRestart, 0.0f);
}

}  // namespace game
