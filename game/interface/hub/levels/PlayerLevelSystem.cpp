/*
 * Turns player actions into experience and full bars into level-ups, and reports each outcome
 * through static events. AddAction feeds AddExp and then CheckLevel, which announces the maximum
 * level, an offered reward or the current bar. CheckLevel sets _isLevelUpOffered and OnClaim
 * clears it, so a claim counts only after an offer. _isLevelUpProccessActive runs from the
 * level-up click to the next skill level update and holds back new offers meanwhile.
 */
#include "game/interface/hub/levels/PlayerLevelSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "game/foundation/CurrencyType.h"
#include "game/foundation/GlobalConstants.h"
#include "game/foundation/save/SaveSystem.h"
#include "game/interface/hub/levels/LevelUpWindow.h"
#include "game/interface/hub/levels/PlayerLevelPanel.h"
#include "game/interface/shop/GoodData.h"
#include "game/monetization/AdsSystem.h"

namespace game {

ENGINE_COMPONENT(PlayerLevelSystem);

void PlayerLevelSystem::Awake() {
    ListenWhileEnabled(SaveSystem::OnLoadSave, &PlayerLevelSystem::OnLoadSave);
    ListenWhileEnabled(AdsSystem::OnShowRewarded, &PlayerLevelSystem::OnShowRewarded);
    ListenWhileEnabled(PlayerLevelPanel::OnLevelUpClick, &PlayerLevelSystem::OnLevelUpClick);
    ListenWhileEnabled(PlayerLevelSaveData::OnUpdateSkillLevel, &PlayerLevelSystem::OnUpdateSkillLevel);
    ListenWhileEnabled(LevelUpWindow::OnClaimButtonClick, &PlayerLevelSystem::OnClaim);
}

// The level goes out before CheckLevel, so listeners know it when the experience or the offer for
// that level arrives. Both come from _data, not from the loaded record.
void PlayerLevelSystem::OnLoadSave(SaveData& /*data*/) {
    OnUpdateLevel.Invoke(_data.Level);
    CheckLevel();
}

bool PlayerLevelSystem::IsMaxLevel() const { return _data.Level >= GlobalConstants::MaxPlayerLevel; }

// Without a config this is the NoRequirement marker, which callers compare against before they
// treat the result as an amount. A table value of -5 becomes 0, which an experience of 0 already
// meets.
int PlayerLevelSystem::RequiredExp() const {
    // A negative requirement asks for nothing: the experience never has to go below 0.
    return _levelsConfig ? std::max(0, _levelsConfig->GetRequiredExp(_data.Level)) : PlayerLevelConfigSO::NoRequirement;
}

void PlayerLevelSystem::OnShowRewarded(RewardedPlacementTypes /*type*/) { AddAction(PlayerActionTypes::Rewarded); }

// With 10 per action and coefficients 1.5 and 2, the action adds 30. Without an actions config it
// adds 0, but CheckLevel still runs and raises its event.
void PlayerLevelSystem::AddAction(PlayerActionTypes action) {
    if (IsMaxLevel()) return;
    const float perAction = _actionsConfig ? _actionsConfig->GetExpPerAction(action) : 0.0f;
    AddExp(perAction * _expTaskCoefficient * _expPlantCoefficient);
    CheckLevel();
}

void PlayerLevelSystem::OnBuyGood(const GoodData& good) {
    if (good.IsUpgradable()) AddAction(PlayerActionTypes::BuyTool);
}

void PlayerLevelSystem::OnUpgradeGood() { AddAction(PlayerActionTypes::UpgradeTool); }

void PlayerLevelSystem::OnClaimDailyReward() {
    const int required = RequiredExp();
    // With a requirement of 100 and an experience of 70, 30 is added and CheckLevel finds the bar
    // full. The two coefficients play no part here.
    if (IsMaxLevel() || required == PlayerLevelConfigSO::NoRequirement) return;
    // Only what is missing: a bar already full gets nothing more.
    AddExp(std::max(0.0f, static_cast<float>(required) - _data.Exp));
    CheckLevel();
}

// Must run before experience is compared or added to: a NaN fails every >= test, so no level-up
// would come due, and any sum with it stays NaN.
void PlayerLevelSystem::RepairExp() {
    if (std::isfinite(_data.Exp) && _data.Exp >= 0.0f) return;
    engine::Log::Errorf("PlayerLevelSystem: experience {} read as 0", _data.Exp);
    _data.Exp = 0.0f;
}

void PlayerLevelSystem::AddExp(float exp) {
    RepairExp();
    // Experience only grows, and stays a number.
    if (!std::isfinite(exp) || exp < 0.0f || !std::isfinite(_data.Exp + exp)) {
        // The repair has already run, so a refusal here is about the amount or an overflowing sum.
        // The record stays as it was.
        engine::Log::Errorf("PlayerLevelSystem: experience {} not added to {}", exp, _data.Exp);
        return;
    }
    if (exp > 0.0f) _data.AddExp(exp);
}

void PlayerLevelSystem::CheckLevel() {
    RepairExp();
    if (IsMaxLevel()) {
        OnReachMaxLevel.Invoke();
        return;
    }
    const int required = RequiredExp();
    // While a level-up is in process, even a full bar falls through to OnUpdateExp.
    if (required != PlayerLevelConfigSO::NoRequirement && _data.Exp >= static_cast<float>(required) &&
        !_isLevelUpProccessActive) {
        // Set before the event, so a listener that claims at once is accepted. Repeated offers
        // before a claim still allow only one.
        _isLevelUpOffered = true;
        const PlayerLevelReward reward = _rewardsConfig ? _rewardsConfig->GetReward(_data.Level) : PlayerLevelReward{};
        OnLevelUp.Invoke(reward, _data.Level);
        return;
    }
    OnUpdateExp.Invoke(_data.Exp, required);
}

void PlayerLevelSystem::OnLevelUpClick(const PlayerLevelReward& /*reward*/, int /*level*/) { _isLevelUpProccessActive = true; }

void PlayerLevelSystem::OnUpdateSkillLevel(PlayerSkillTypes /*skill*/, int /*level*/) {
    if (!_isLevelUpProccessActive) return;
    _isLevelUpProccessActive = false;
    OnFinishLevelUpProccess.Invoke();
}

void PlayerLevelSystem::OnClaim(const PlayerLevelReward& reward) {
    // A second claim of one level-up (an ad's reward after the plain claim, say) grants nothing.
    if (!_isLevelUpOffered) {
        engine::Log::Warning("PlayerLevelSystem: no level-up to claim");
        return;
    }
    // Cleared before Grant raises its events, so a claim made from inside one of them is turned
    // away.
    _isLevelUpOffered = false;
    Grant(reward);
    // Read before IncreaseLevel, because RequiredExp looks up the current level. With experience
    // 130 and a requirement of 100, 100 is passed on; with experience 80, 80 is.
    const int required = RequiredExp();
    _data.IncreaseLevel(std::min(_data.Exp, static_cast<float>(required)));
    _data.AddSkillPoint(1);
    if (IsMaxLevel()) OnReachMaxLevel.Invoke();
    else OnUpdateExp.Invoke(_data.Exp, RequiredExp());
    OnUpdateLevel.Invoke(_data.Level);
    OnAddSkillPoint.Invoke(_data);
}

// Currencies go straight into the save's resources, while items leave as events for listeners to
// act on. A full restore carries no amount, and a chest key grants nothing here.
void PlayerLevelSystem::Grant(const PlayerLevelReward& reward) {
    switch (reward.Type) {
        case PlayerLevelRewardTypes::SoftCurrency:
        case PlayerLevelRewardTypes::HardCurrency:
            if (SaveSystem* save = SaveSystem::Instance())
                save->Resources().Add(
                    reward.Type == PlayerLevelRewardTypes::SoftCurrency ? CurrencyType::Soft : CurrencyType::Hard,
                    reward.Amount);
            return;
        case PlayerLevelRewardTypes::Lamp: OnAddLamps.Invoke(reward.Amount); return;
        case PlayerLevelRewardTypes::Bomb: OnAddBombs.Invoke(reward.Amount); return;
        case PlayerLevelRewardTypes::Soda: OnAddSoda.Invoke(reward.Amount); return;
        case PlayerLevelRewardTypes::RestoreEnergy: OnFullRestore.Invoke(); return;
        case PlayerLevelRewardTypes::ChestKey: return;
    }
}

}  // namespace game
