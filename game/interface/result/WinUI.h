#pragma once
// The win screen: the mission's name, its completion line (shown even at 0), the other reward
// lines and the total; one continue button, the tutorial one while a tutorial runs.
#include "engine/core/FieldVisitor.h"
#include "engine/core/PrefabRef.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/battle/BattleStats.h"
#include "game/interface/result/FinishUI.h"

namespace game {

class WinUI final : public FinishUI {
public:
    std::string_view ScreenName() const override { return "Win"; }

    void Fields(engine::FieldVisitor& v) override {
        FinishUI::Fields(v);
        v("_missionRewardLinePrefab", _missionRewardLinePrefab);
        v("_tutorialButton", _tutorialButton);
        v("_tutorialButtonText", _tutorialButtonText);
    }

protected:
    void Initialize(const RewardResult& result) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnMissionWin(const BattleStats& stats, const RewardResult& result);

    engine::PrefabRef _missionRewardLinePrefab;
    engine::Ref<engine::Button> _tutorialButton;
    engine::Ref<engine::Text> _tutorialButtonText;
};

}  // namespace game
