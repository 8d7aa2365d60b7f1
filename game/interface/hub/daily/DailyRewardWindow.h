/*
 * Declares the window's scene references, its claim event and the little state it keeps between
 * calls. Open must run first, as it sets the active day and hands the cells the rewards that a
 * later tap reads back. The claim event is static, so the system can listen without holding a
 * reference to the window.
 */
#pragma once
// The daily-reward window: a cell per day of the calendar (days past the configured table
// hide), today's reward, an info panel for a tapped cell and the claim button. Nothing in
// this game opens it; a claim only asks the system to write the save record.
#include <string>
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/save/DailyRewardSaveData.h"
#include "game/interface/hub/daily/DailyRewardCell.h"
#include "game/interface/hub/daily/DailyRewardConfigSO.h"
#include "game/interface/hub/daily/DailyRewardIconsConfigSO.h"

namespace game {

class DailyRewardWindow : public engine::Behaviour {
public:
    static inline engine::Event<> OnClaimDailyRewardClick;
    // Seconds for the window's and the info panel's fades. ShowInfoPanel also adds it to its wait,
    // so a change here keeps the two in step.
    static constexpr float FadeDuration = 0.2f;

    // Can be called again with a newer record; cells, texts and button are all set afresh. The
    // record is only read, and just its active day is kept.
    void Open(const DailyRewardSaveData& record);
    int ActiveDayNumber() const { return _activeDayNumber; }

    void Fields(engine::FieldVisitor& v) override {
        v("_canvasGroup", _canvasGroup);
        v("_cellsPanelCanvasGroup", _cellsPanelCanvasGroup);
        v("_header", _header);
        v("_cells", _cells);
        v("_dailyRewardConfig", _dailyRewardConfig);
        v("_dailyRewardIconsConfig", _dailyRewardIconsConfig);
        v("_claimButton", _claimButton);
        v("_claimButtonText", _claimButtonText);
        v("_infoPanelCanvasGroup", _infoPanelCanvasGroup);
        v("_infoPanelText", _infoPanelText);
        v("_infoPanelShowDuration", _infoPanelShowDuration);
        v("_positionOffset", _positionOffset);
        v("_claimHeader", _claimHeader);
        v("_claimIcon", _claimIcon);
        v("_claimName", _claimName);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnCellClick(int day);
    void OnClaimClick();
    void ShowWindow(bool shown);
    engine::Routine ShowInfoPanel();
    std::string RewardName(const DailyReward& reward) const;
    std::string RewardInfo(const DailyReward& reward) const;

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::CanvasGroup> _cellsPanelCanvasGroup;
    engine::Ref<engine::Text> _header;
    // The position in the list is the day number: cell 0 shows day 0. Reordering the list moves
    // rewards to other cells, and empty entries are allowed.
    std::vector<engine::Ref<DailyRewardCell>> _cells;
    engine::AssetRef<DailyRewardConfigSO> _dailyRewardConfig;
    engine::AssetRef<DailyRewardIconsConfigSO> _dailyRewardIconsConfig;
    engine::Ref<engine::Button> _claimButton;
    engine::Ref<engine::Text> _claimButtonText;
    engine::Ref<engine::CanvasGroup> _infoPanelCanvasGroup;
    engine::Ref<engine::Text> _infoPanelText;
    // Seconds the info panel stays up between its fade-in and fade-out.
    float _infoPanelShowDuration = 2.0f;
    float _positionOffset = 150.0f;
    engine::Ref<engine::Text> _claimHeader;
    engine::Ref<engine::Image> _claimIcon;
    engine::Ref<engine::Text> _claimName;
    // The info panel's latest routine, kept so that the next tap can stop it.
    engine::RoutineHandle _infoPanelSequence;
    // Counted from 0 and copied from the record unchecked, so it may lie past the table; every
    // shown cell is then claimed.
    int _activeDayNumber = 0;
};

}  // namespace game
