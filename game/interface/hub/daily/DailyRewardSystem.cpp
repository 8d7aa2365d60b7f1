/*
 * Turns a claim in the daily-reward window into a write of the save record. Nothing is granted or
 * advanced on the way.
 */
#include "game/interface/hub/daily/DailyRewardSystem.h"

#include "engine/core/Registry.h"
#include "game/foundation/save/SaveSystem.h"
#include "game/interface/hub/daily/DailyRewardIconsConfigSO.h"
#include "game/interface/hub/daily/DailyRewardWindow.h"

namespace game {

ENGINE_COMPONENT(DailyRewardSystem);
ENGINE_ASSET(DailyRewardConfigSO);
ENGINE_ASSET(DailyRewardIconsConfigSO);

void DailyRewardSystem::Awake() {
    ListenWhileEnabled(SaveSystem::OnLoadSave, &DailyRewardSystem::OnLoadSave);
    ListenWhileEnabled(DailyRewardWindow::OnClaimDailyRewardClick, &DailyRewardSystem::OnClaimDailyRewardClick);
}

void DailyRewardSystem::OnLoadSave(SaveData& /*data*/) {}

void DailyRewardSystem::OnClaimDailyRewardClick() {
    // Without a live save system the claim passes silently and nothing is written.
    if (SaveSystem* save = SaveSystem::Instance()) save->Save();
}

}  // namespace game
