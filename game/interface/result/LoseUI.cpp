/*
 * Fills the lose screen from two static events it listens to while enabled. A lost mission
 * schedules, after the screen's delay, the reason's header and look and then the reward; the
 * readiness score arrives by its own event. The ad's grant comes back through OnDoubleReward,
 * which pays from the reward that the last Initialize kept.
 */
#include "game/interface/result/LoseUI.h"

#include <fmt/format.h>

#include "engine/core/Enum.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/data/Localization.h"
#include "engine/text/CompositeFormat.h"
#include "engine/text/Culture.h"
#include "game/battle/rewards/MissionEndController.h"
#include "game/combat/fuel/HelicopterFuel.h"
#include "game/foundation/CurrencyType.h"
#include "game/foundation/GlobalConstants.h"
#include "game/foundation/save/SaveSystem.h"

namespace game {

ENGINE_COMPONENT(LoseUI);

void LoseUI::OnEnable() {
    FinishUI::OnEnable();
    MissionEndController::OnMissionLose.Add(this, &LoseUI::OnMissionLose);
    HelicopterFuel::OnFuelDifficultyInitialized.Add(this, &LoseUI::OnFuelDifficultyInitialized);
}

void LoseUI::OnDisable() {
    FinishUI::OnDisable();
    MissionEndController::OnMissionLose.Remove(this, &LoseUI::OnMissionLose);
    HelicopterFuel::OnFuelDifficultyInitialized.Remove(this, &LoseUI::OnFuelDifficultyInitialized);
}

// The first match wins when a reason is listed twice. The pointer leads into the vector passed in,
// so it holds only until that vector changes.
const LoseUIData* LoseUI::LookFor(const std::vector<LoseUIData>& settings, LoseReasonTypes reason) {
    for (const LoseUIData& look : settings)
        if (look.Reason == reason) return &look;
    return settings.empty() ? nullptr : &settings.front();
}

// The limit itself still counts: were it 3, a counter of 3 would offer the restart and 4 would
// not.
bool LoseUI::OffersRestart(int loseCounter) { return loseCounter <= GlobalConstants::MaxLoseCounterToRestart; }

void LoseUI::OnMissionLose(const BattleStats&, LoseReasonTypes reason, const RewardResult& result) {
    // Reason and result are captured by value, since the event's references need not outlive the
    // delay.
    ShowLater(engine::Action([this, reason, result] {
        ShowReason(reason);
        Show(result);
    }));
}

void LoseUI::ShowReason(LoseReasonTypes reason) {
    SetText(_header, engine::Localization::Get(fmt::format("FinishUI_MissionFailed_{}", engine::EnumName(reason))));
    // Set on every loss, so a panel shown for an earlier empty tank is hidden for other reasons.
    // It stands before the early return below, so it works without any look too.
    if (engine::GameObject* panel = _readinessPanel.TryGet()) panel->SetActive(reason == LoseReasonTypes::EmptyFuel);
    const LoseUIData* look = LookFor(_settings, reason);
    if (!look) {
        if (!_reportedNoSettings) {
            _reportedNoSettings = true;
            engine::Log::Error(fmt::format("LoseUI '{}': no looks in _settings, the screen keeps its own", name()));
        }
        return;
    }
    if (engine::Image* i = _frame.TryGet()) i->SetColor(look->FrameColor);
    if (engine::Image* i = _fxGlow.TryGet()) i->SetColor(look->FXGlowColor);
    if (engine::Image* i = _background.TryGet()) i->SetSprite(look->BackgroundSprite);
    if (engine::Image* i = _reasonIcon.TryGet()) i->SetSprite(look->ReasonSprite);
}

void LoseUI::Initialize(const RewardResult& result) {
    AddRewardLines(result);
    // Only the Currency item is kept: it is both the total shown and the sum the ad pays again.
    _reward = result.Get(RewardTypes::Currency);
    _isRewardDoubled = false;
    if (RewardedButtonPanel* x2 = _x2Button.TryGet()) {
        if (_reward < 1) {
            x2->Deactivate();
        } else {
            // Through a handle: the grant may come after the screen is gone.
            x2->TryToActivate(engine::Action([screen = engine::Ref<LoseUI>(this)] {
                                  if (LoseUI* ui = screen.TryGet()) {
                                      ui->OnDoubleReward();
                                      return;
                                  }
                                  engine::Log::Warning("LoseUI: the doubled reward came after the screen was gone; nothing is paid");
                              }),
                              std::string(), std::string());
        }
    }
    SetTotal(_reward);
    const SaveSystem* save = SaveSystem::Instance();
    SetShown(_restartButton, OffersRestart(save ? save->Data().Missions.LoseCounter : 0));
}

void LoseUI::OnDoubleReward() {
    if (_isRewardDoubled) return;
    // Set before anything is paid, so a repeated grant stops at the check above.
    _isRewardDoubled = true;
    // A reward of 150 shows 300, yet only 150 is credited below. The sum saturates because
    // doubling a huge reward would overflow int.
    SetTotal(SaturatingAdd(_reward, _reward));
    if (SaveSystem* save = SaveSystem::Instance()) {
        save->Resources().Add(CurrencyType::Soft, _reward);
        save->Save();
    }
    // Comes after the save, so the credit is stored before the choice to continue is raised.
    OnHubButtonClicked();
}

void LoseUI::OnFuelDifficultyInitialized(int readinessScore) {
    SetText(_readinessText, engine::FormatComposite(engine::Culture::Invariant(), "{0}: {1}%",
                                                    engine::Localization::Get("FinishUI_MissionFailed_Readiness"),
                                                    readinessScore));
}

}  // namespace game
