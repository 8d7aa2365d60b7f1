/*
 * Carries one level-up reward from the offer to the payout. The level panel's click event opens
 * the window with a copy of the reward, which fills the texts and the icon and, for an amount of
 * at least 1, offers doubling through a rewarded ad. The claim button and the ad's callback both
 * end in Claim, which raises OnClaimButtonClick and fades the window out. `_isOpen` and `_offer`
 * tie the two routes together, so that an opening pays once.
 */
#include "game/interface/hub/levels/LevelUpWindow.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/data/Localization.h"
#include "engine/text/CompositeFormat.h"
#include "game/foundation/Saturating.h"
#include "game/foundation/scenes/GameController.h"
#include "game/interface/PressFeedback.h"
#include "game/interface/hub/levels/LevelWidgets.h"
#include "game/interface/hub/levels/PlayerLevelPanel.h"

namespace game {

using levels::SetText;

ENGINE_COMPONENT(LevelUpWindow);

namespace {

// The types whose icon comes from the reward's own shop item; the other types look theirs up in
// the icon table.
bool IsItem(PlayerLevelRewardTypes type) {
    return type == PlayerLevelRewardTypes::Lamp || type == PlayerLevelRewardTypes::Bomb || type == PlayerLevelRewardTypes::Soda;
}

}  // namespace

void LevelUpWindow::Awake() { ListenWhileEnabled(PlayerLevelPanel::OnLevelUpClick, &LevelUpWindow::Open); }

void LevelUpWindow::OnEnable() {
    if (engine::Button* b = _claimButton.TryGet()) b->onClick().AddListener(this, &LevelUpWindow::OnClaimClick);
}

void LevelUpWindow::OnDisable() {
    if (engine::Button* b = _claimButton.TryGet()) b->onClick().RemoveListener(this, &LevelUpWindow::OnClaimClick);
}

void LevelUpWindow::Open(const PlayerLevelReward& reward, int level) {
    _reward = reward;
    _level = level;
    _isOpen = true;
    // Must come before OfferDoubling, which copies the number into its callback: a callback made
    // at opening 1 still carries 1 when `_offer` is 2, and OnDoubled turns it down.
    ++_offer;
    // Levels count from 0, so level 4 reads as 5. Widening before the addition keeps the largest
    // int from overflowing.
    SetText(_levelUpText, engine::FormatComposite(engine::Culture::Invariant(), "{0} {1} {2}",
                                                  engine::Localization::Get("LevelUp_YouGot"),
                                                  static_cast<long long>(level) + 1, engine::Localization::Get("LevelUp_Level")));
    SetText(_rewardHeaderText, engine::Localization::Get("LevelUp_RewardHeader"));
    SetText(_skillPointText, engine::Localization::Get("LevelUp_SkillPoint"));
    SetText(_claimButtonText, engine::Localization::Get("LevelUp_Claim"));
    const bool isRestore = reward.Type == PlayerLevelRewardTypes::RestoreEnergy;
    if (engine::Image* icon = _rewardIcon.TryGet()) {
        icon->gameObject()->SetActive(!isRestore);
        if (IsItem(reward.Type)) {
            const engine::SpriteAsset* sprite = reward.Good ? reward.Good->Icon.TryGet() : nullptr;
            icon->SetSprite(sprite ? sprite->name() : std::string());
        } else {
            icon->SetSprite(_rewardIcons ? _rewardIcons->GetIcon(reward.Type) : std::string());
        }
    }
    UpdateRewardText();
    OfferDoubling();
    ShowWindow(true);
}

void LevelUpWindow::OfferDoubling() {
    RewardedButtonPanel* x2 = _x2Reward.TryGet();
    if (!x2) return;
    // An offer left standing by the last opening would pay that opening: withdraw it first.
    x2->Deactivate();
    // A full restore and a reward of nothing have no amount to double.
    if (_reward.Type == PlayerLevelRewardTypes::RestoreEnergy || _reward.Amount < 1) return;
    // The callback holds a Ref and not a bare `this`, because the ad may end after the window is
    // destroyed; TryGet then gives null and the reward is dropped with a warning.
    x2->TryToActivate(engine::Action([window = engine::Ref<LevelUpWindow>(this), offer = _offer] {
                          if (LevelUpWindow* w = window.TryGet()) {
                              w->OnDoubled(offer);
                              return;
                          }
                          engine::Log::Warning("LevelUpWindow: the doubled reward came after the window was gone; nothing is paid");
                      }),
                      std::string(), std::string());
}

void LevelUpWindow::OnDoubled(int offer) {
    // Claimed already, reported twice, or meant for an earlier opening: one grant per opening.
    if (!_isOpen || offer != _offer) {
        engine::Log::Warning("LevelUpWindow: a doubled reward for a level-up already claimed; nothing more is paid");
        return;
    }
    // Double first, claim after: Claim sends `_reward` as it stands. An amount of 3 goes out as 6,
    // and the sum saturates where it would overflow.
    _reward.Amount = SaturatingAdd(_reward.Amount, _reward.Amount);
    UpdateRewardText();
    Claim();
}

void LevelUpWindow::UpdateRewardText() {
    if (_reward.Type == PlayerLevelRewardTypes::RestoreEnergy) SetText(_rewardText, engine::Localization::Get("LevelUp_Reward_FullRecovery"));
    else SetText(_rewardText, "x" + std::to_string(_reward.Amount));
}

void LevelUpWindow::OnClaimClick() { Claim(); }

void LevelUpWindow::Claim() {
    if (!_isOpen) return;
    // Cleared before the event is raised, so a listener or a second press that gets back into
    // Claim returns at the check above.
    _isOpen = false;
    if (RewardedButtonPanel* x2 = _x2Reward.TryGet()) x2->Deactivate();
    OnClaimButtonClick.Invoke(_reward);
    ClickFeedback();
    ShowWindow(false);
}

void LevelUpWindow::ShowWindow(bool shown) {
    // The cursor is enabled on opening only; closing leaves its state as it is.
    if (shown) GameController::EnableCursor();
    levels::FadeWindow(_canvasGroup, shown, FadeDuration);
}

}  // namespace game
