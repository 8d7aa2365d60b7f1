/*
 * Draws the player's level and experience from the events of PlayerLevelSystem and keeps no
 * experience of its own. A level-up swaps the filler panel for a button and stores the reward and
 * level; the click passes both on through OnLevelUpClick, and the filler panel returns when a
 * skill point is added. At the last level the bars are emptied and the next level gives way to a
 * maximum label.
 */
#include "game/interface/hub/levels/PlayerLevelPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Registry.h"
#include "engine/data/Localization.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "game/foundation/GlobalConstants.h"
#include "game/foundation/save/SaveSystem.h"
#include "game/interface/PressFeedback.h"
#include "game/interface/hub/levels/LevelWidgets.h"
#include "game/interface/hub/levels/PlayerLevelSystem.h"

namespace game {

using levels::SetShown;
using levels::SetText;

ENGINE_COMPONENT(PlayerLevelPanel);

namespace {

// The running tween is killed first, or an older fill would go on writing over the new ratio. A
// time of 0 sets the bar at once.
void Fill(const engine::Ref<engine::Image>& filler, float ratio, float time) {
    engine::Image* image = filler.TryGet();
    if (!image) return;
    engine::Tweens::KillTarget(image);
    if (time <= 0.0f) image->SetFillAmount(ratio);
    else engine::DOFillAmount(image, ratio, time);
}

}  // namespace

void PlayerLevelPanel::Awake() {
    ListenWhileEnabled(SaveSystem::OnLoadSave, &PlayerLevelPanel::OnLoadSave);
    ListenWhileEnabled(PlayerLevelSystem::OnUpdateLevel, &PlayerLevelPanel::OnUpdateLevel);
    ListenWhileEnabled(PlayerLevelSystem::OnUpdateExp, &PlayerLevelPanel::OnUpdateExp);
    ListenWhileEnabled(PlayerLevelSystem::OnLevelUp, &PlayerLevelPanel::OnLevelUp);
    ListenWhileEnabled(PlayerLevelSystem::OnAddSkillPoint, &PlayerLevelPanel::OnAddSkillPoint);
    ListenWhileEnabled(PlayerLevelSystem::OnReachMaxLevel, &PlayerLevelPanel::OnReachMaxLevel);
    SetLevelUpShown(false);
}

void PlayerLevelPanel::Start() {
    SetText(_levelUpButtonText, engine::Localization::Get("Rewarded_CollectionExtraReward"));
    SetText(_levelHeader, engine::Localization::Get("LevelSystem_Level"));
    SetText(_nextLevelHeader, engine::Localization::Get("LevelSystem_Level"));
}

void PlayerLevelPanel::OnEnable() {
    if (engine::Button* b = _levelUpButton.TryGet()) b->onClick().AddListener(this, &PlayerLevelPanel::OnLevelUpButton);
}

void PlayerLevelPanel::OnDisable() {
    if (engine::Button* b = _levelUpButton.TryGet()) b->onClick().RemoveListener(this, &PlayerLevelPanel::OnLevelUpButton);
}

// The checks come before the division: a NaN would pass through the clamp, and a requirement of 0
// cannot divide. 30 of 120 gives 0.25, 150 of 120 gives 1.
float PlayerLevelPanel::FillRatio(float exp, int required) {
    if (!std::isfinite(exp)) return 0.0f;
    if (required <= 0) return 1.0f;
    return std::clamp(exp / static_cast<float>(required), 0.0f, 1.0f);
}

void PlayerLevelPanel::OnLoadSave(SaveData& /*data*/) {
    if (engine::CanvasGroup* group = _canvasGroup.TryGet()) {
        group->SetAlpha(1.0f);
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
    }
}

void PlayerLevelPanel::OnUpdateLevel(int level) {
    // The last level has no next one (its update comes after the max-level look is set).
    if (level >= GlobalConstants::MaxPlayerLevel) {
        SetText(_currentLevel, std::to_string(GlobalConstants::MaxPlayerLevel));
        SetText(_nextLevel, std::string());
        return;
    }
    // Level 0 shows 1 with 2 as the next; the sums are widened so that they cannot overflow.
    SetText(_currentLevel, std::to_string(static_cast<long long>(level) + 1));
    SetText(_nextLevel, std::to_string(static_cast<long long>(level) + 2));
}

void PlayerLevelPanel::OnUpdateExp(float exp, int required) {
    const SaveSystem* save = SaveSystem::Instance();
    // Without a save system this counts as no tutorial, so the bars animate; during the tutorial
    // they jump to the ratio.
    _isTutorial = save && save->IsTutorial();
    const float ratio = FillRatio(exp, required);
    Fill(_fastFiller, ratio, _isTutorial ? 0.0f : FastFillTime);
    Fill(_slowFiller, ratio, _isTutorial ? 0.0f : SlowFillTime);
}

void PlayerLevelPanel::OnLevelUp(const PlayerLevelReward& reward, int level) {
    // Kept until the button is pressed, which may be long after this event.
    _reward = reward;
    _level = level;
    SetShown(_fillerPanel, false);
    SetLevelUpShown(true);
}

void PlayerLevelPanel::OnLevelUpButton() {
    // Hidden before the event goes out, so listeners already find the button gone.
    SetLevelUpShown(false);
    OnLevelUpClick.Invoke(_reward, _level);
    ClickFeedback();
}

void PlayerLevelPanel::OnAddSkillPoint(const PlayerLevelSaveData& /*data*/) { SetShown(_fillerPanel, true); }

void PlayerLevelPanel::OnReachMaxLevel() {
    // A time of 0 also stops a fill still running from the last experience update.
    Fill(_fastFiller, 0.0f, 0.0f);
    Fill(_slowFiller, 0.0f, 0.0f);
    // No handler here shows the background again, unlike the filler panel, which the next skill
    // point brings back.
    SetShown(_fillerBackground, false);
    SetLevelUpShown(false);
    SetText(_currentLevel, std::to_string(GlobalConstants::MaxPlayerLevel));
    SetText(_nextLevelHeader, engine::Localization::Get("LevelSystem_LevelMax"));
    SetText(_nextLevel, std::string());
}

void PlayerLevelPanel::SetLevelUpShown(bool shown) { SetShown(_levelUpButton, shown); }

}  // namespace game
