/*
 * Runs one offer of a rewarded ad at a time. TryToActivate checks the ad service and passes to
 * Activate, which stores the action, sets the icon and text, shows the button and starts the
 * shine. A press hands the action to the ad service and withdraws the offer. The `_isActive` flag
 * ties these together: it blocks a second offer, lets the icon follow the token count and keeps
 * the shine running.
 */
#include "game/monetization/RewardedButtonPanel.h"

#include "engine/core/Enum.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/data/Localization.h"
#include "engine/render/Material.h"
#include "game/foundation/payments/IRewardedAdsSeam.h"
#include "game/foundation/save/SaveSystem.h"

namespace game {

ENGINE_COMPONENT(RewardedButtonPanel);

namespace {

constexpr float ShineSpeed = 0.2f;
// One pass runs from -0.25 to 1, a distance of 1.25, which takes 6.25 seconds at 0.2 a second.
constexpr float ShineStart = -0.25f;

// Without a save record the player counts as having no tokens, so the plain ad icon is shown.
bool HasSkipAds() {
    const SaveSystem* save = SaveSystem::Instance();
    return save && save->Data().SkipAds.HasSkipAds();
}

}  // namespace

void RewardedButtonPanel::Awake() {
    SetButtonShown(false);
    if (engine::Button* b = _rewardedButton.TryGet()) b->onClick().AddListener(this, &RewardedButtonPanel::OnClick);
}

void RewardedButtonPanel::OnEnable() {
    // Paired with OnDisable, so a disabled panel hears no token changes; Activate sets the icon
    // afresh for each offer.
    SkipAdsSaveData::OnUpdateSkipAdsAmount.Add(this, &RewardedButtonPanel::OnUpdateSkipAdsAmount);
}

void RewardedButtonPanel::OnDisable() {
    SkipAdsSaveData::OnUpdateSkipAdsAmount.Remove(this, &RewardedButtonPanel::OnUpdateSkipAdsAmount);
}

void RewardedButtonPanel::OnDestroy() {
    _isActive = false;
    if (engine::Button* b = _rewardedButton.TryGet()) b->onClick().RemoveListener(this, &RewardedButtonPanel::OnClick);
}

bool RewardedButtonPanel::IsReadyToShow() {
    IRewardedAdsSeam* ads = IRewardedAdsSeam::Current();
    return ads && ads->IsReadyToShowRewarded();
}

bool RewardedButtonPanel::TryToActivate(engine::Action actionOnSuccess, const std::string& prefix,
                                        const std::string& postfix) {
    // The standing offer keeps its action and text; the new ones are dropped.
    if (_isActive) return false;
    if (IsReadyToShow()) {
        Activate(std::move(actionOnSuccess), prefix, postfix);
        return true;
    }
    Deactivate();
    return false;
}

std::string RewardedButtonPanel::ButtonText(RewardedPlacementTypes placement, const std::string& prefix,
                                            const std::string& postfix) {
    std::string text;
    if (!prefix.empty()) text = prefix + " ";
    text += engine::Localization::Get("Rewarded_" + std::string(engine::EnumName(placement)));
    if (!postfix.empty()) text += " " + postfix;
    return text;
}

void RewardedButtonPanel::Activate(engine::Action actionOnSuccess, const std::string& prefix, const std::string& postfix) {
    _actionOnSuccess = std::move(actionOnSuccess);
    _isActive = true;
    UpdateIcon();
    const std::string text = ButtonText(_placementType, prefix, postfix);
    // Made once and kept for later offers. The panel animates its own copy because a write to the
    // source material would show on everything else that uses it.
    if (!_shineMaterial) {
        if (engine::Image* image = _rewardedButtonImage.TryGet()) {
            if (std::shared_ptr<engine::Material> source = image->material()) {
                _shineMaterial = engine::Material::CreateInstance(*source);
                image->SetMaterial(_shineMaterial);
            }
        }
    }
    // An inactive panel counts as offered but shows nothing.
    if (!gameObject()->activeInHierarchy()) return;
    if (_shineMaterial) _shineMaterial->SetFloat(ShineLocation, 0.0f);
    if (engine::Text* t = _rewardedButtonText.TryGet()) t->SetText(text);
    SetButtonShown(true);
    // One shine at a time, also when an offer follows a withdrawn one within a frame.
    StopRoutine(_shine);
    _shine = StartRoutine(Shine());
}

// Clearing the flag is enough to end the shine, whose loop tests it each frame. The stored action
// stays until the next Activate replaces it.
void RewardedButtonPanel::Deactivate() {
    _isActive = false;
    SetButtonShown(false);
}

void RewardedButtonPanel::SetButtonShown(bool shown) {
    if (engine::Button* b = _rewardedButton.TryGet()) b->gameObject()->SetActive(shown);
}

void RewardedButtonPanel::OnClick() {
    if (IRewardedAdsSeam* ads = IRewardedAdsSeam::Current()) ads->TryToShowRewarded(_placementType, _actionOnSuccess);
    // The offer ends with the press, whether or not an ad service was there to take it.
    Deactivate();
}

void RewardedButtonPanel::OnUpdateSkipAdsAmount(int) {
    if (_isActive) UpdateIcon();
}

void RewardedButtonPanel::UpdateIcon() {
    const RewardedAdIcons* icons = _adIconsConfig.TryGet();
    engine::Image* icon = _rewardedIcon.TryGet();
    if (icons && icon) icon->SetSprite(icons->GetIcon(HasSkipAds()));
}

engine::Routine RewardedButtonPanel::Shine() {
    while (_isActive) {
        if (_shineMaterial) _shineMaterial->SetFloat(ShineLocation, _shineEffect);
        _shineEffect += engine::Time::deltaTime() * ShineSpeed;
        // Starting again below zero rather than at it gives a pause of 0.25 / 0.2 = 1.25 seconds
        // before the position reaches 0 again.
        if (_shineEffect >= 1.0f) _shineEffect = ShineStart;
        co_await engine::NextFrame();
    }
}

}  // namespace game
