#pragma once
// The lose screen: why the mission was lost (a look per reason), the readiness when the fuel
// ran out, the reward lines and total, continue, restart for the first consecutive losses, and
// a rewarded ad that pays the reward a second time.
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/BattleStats.h"
#include "game/battle/conditions/LoseReasonTypes.h"
#include "game/interface/result/FinishUI.h"
#include "game/interface/result/LoseUIData.h"
#include "game/monetization/RewardedButtonPanel.h"

namespace game {

class LoseUI final : public FinishUI {
public:
    std::string_view ScreenName() const override { return "Lose"; }

    // The look of the reason: its own entry, else the first; nullptr without entries.
    static const LoseUIData* LookFor(const std::vector<LoseUIData>& settings, LoseReasonTypes reason);
    // Whether the restart is offered after `loseCounter` consecutive losses (this one counted).
    static bool OffersRestart(int loseCounter);

    int Reward() const { return _reward; }
    // The rewarded ad's grant: the total doubles on screen, the reward is paid once more and
    // saved, then the screen continues. A grant reported again pays nothing more.
    void OnDoubleReward();

    void Fields(engine::FieldVisitor& v) override {
        FinishUI::Fields(v);
        v("_frame", _frame);
        v("_fxGlow", _fxGlow);
        v("_background", _background);
        v("_reasonIcon", _reasonIcon);
        v("_readinessPanel", _readinessPanel);
        v("_readinessText", _readinessText);
        v("_settings", _settings);
        v("_x2Button", _x2Button);
    }

protected:
    void Initialize(const RewardResult& result) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnMissionLose(const BattleStats& stats, LoseReasonTypes reason, const RewardResult& result);
    void OnFuelDifficultyInitialized(int readinessScore);
    void ShowReason(LoseReasonTypes reason);

    engine::Ref<engine::Image> _frame;
    engine::Ref<engine::Image> _fxGlow;
    engine::Ref<engine::Image> _background;
    engine::Ref<engine::Image> _reasonIcon;
    engine::Ref<engine::GameObject> _readinessPanel;
    engine::Ref<engine::Text> _readinessText;
    std::vector<LoseUIData> _settings;
    engine::Ref<RewardedButtonPanel> _x2Button;
    int _reward = 0;
    bool _isRewardDoubled = false;
    bool _reportedNoSettings = false;
};

}  // namespace game
