/*
 * Holds the scene references and looks of one day's cell, plus the reward last given to it. Init
 * must run before Number and Reward mean anything, as until then they return defaults. Taps leave
 * through one static event shared by all cells, so a listener tells cells apart by the number
 * sent.
 */
#pragma once
// One day of the daily-reward window: its icon, amount and day number, marked as claimed,
// today's (enlarged) or to come.
#include <string>

#include "engine/core/AssetRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/interface/hub/daily/DailyReward.h"
#include "game/interface/hub/daily/DailyRewardIconsConfigSO.h"

namespace game {

class DailyRewardCell : public engine::Behaviour {
public:
    // The day number (from 0) of the tapped cell.
    static inline engine::Event<int> OnClickDailyRewardCell;

    void Init(const DailyReward& reward, int number, DailyRewardStatus status);
    int Number() const { return _number; }
    // Refers to the cell's own copy, which the next Init overwrites.
    const DailyReward& Reward() const { return _reward; }

    // Lists the fields set up in the scene. The reward and number are left out because Init
    // supplies them at run time.
    void Fields(engine::FieldVisitor& v) override {
        v("_dailyRewardIconsConfig", _dailyRewardIconsConfig);
        v("_button", _button);
        v("_background", _background);
        v("_activeScale", _activeScale);
        v("_pastBackground", _pastBackground);
        v("_presentBackground", _presentBackground);
        v("_futureBackground", _futureBackground);
        v("_outline", _outline);
        v("_pastState", _pastState);
        v("_icon", _icon);
        v("_amount", _amount);
        v("_day", _day);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnClick();

    engine::AssetRef<DailyRewardIconsConfigSO> _dailyRewardIconsConfig;
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Image> _background;
    // Scale of the active day's cell, with 1.15 making it 15% larger; the other states use 1.
    float _activeScale = 1.15f;
    std::string _pastBackground;
    std::string _presentBackground;
    std::string _futureBackground;
    engine::Ref<engine::Image> _outline;
    engine::Ref<engine::GameObject> _pastState;
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::Text> _amount;
    engine::Ref<engine::Text> _day;
    DailyReward _reward;
    int _number = 0;
};

}  // namespace game
