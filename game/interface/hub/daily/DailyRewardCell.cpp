/*
 * Fills one day's cell and reports taps on it. Init copies the reward and day number, then picks
 * the outline, backgrounds and scale from the status. A tap sends the stored number through a
 * static event, which the window turns back into a cell. The button listener lives only while the
 * cell is enabled.
 */
#include "game/interface/hub/daily/DailyRewardCell.h"

#include "engine/core/Registry.h"
#include "engine/math/Types.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/interface/PressFeedback.h"

namespace game {

ENGINE_COMPONENT(DailyRewardCell);

void DailyRewardCell::OnEnable() {
    if (engine::Button* b = _button.TryGet()) b->onClick().AddListener(this, &DailyRewardCell::OnClick);
}

void DailyRewardCell::OnDisable() {
    if (engine::Button* b = _button.TryGet()) b->onClick().RemoveListener(this, &DailyRewardCell::OnClick);
}

// The status is not stored, so any change of it needs another Init. Every reference is optional: a
// missing one only leaves its part of the cell unchanged.
void DailyRewardCell::Init(const DailyReward& reward, int number, DailyRewardStatus status) {
    _reward = reward;
    _number = number;
    if (engine::Image* icon = _icon.TryGet(); icon && _dailyRewardIconsConfig)
        icon->SetSprite(_dailyRewardIconsConfig->GetIcon(reward.Type));
    if (engine::Image* outline = _outline.TryGet()) outline->SetEnabled(status == DailyRewardStatus::Active);
    if (engine::Text* amount = _amount.TryGet()) {
        amount->gameObject()->SetActive(reward.HasCount());
        amount->SetText(std::to_string(reward.Count));
    }
    // Days count from 0 inside and from 1 on screen, so number 0 reads "1".
    if (engine::Text* day = _day.TryGet()) day->SetText(std::to_string(number + 1));
    if (engine::GameObject* past = _pastState.TryGet()) past->SetActive(status == DailyRewardStatus::Claimed);
    if (engine::Image* back = _background.TryGet()) {
        back->SetSprite(status == DailyRewardStatus::Active    ? _presentBackground
                        : status == DailyRewardStatus::Claimed ? _pastBackground
                                                               : _futureBackground);
    }
    transform()->SetLocalScale(engine::Vec3::one * (status == DailyRewardStatus::Active ? _activeScale : 1.0f));
}

void DailyRewardCell::OnClick() {
    OnClickDailyRewardCell.Invoke(_number);
    PressFeedback();
    // Finishes a punch still running from an earlier tap, so the new one starts from the resting
    // scale and quick taps can't leave the cell at a wrong size.
    engine::Tweens::CompleteTarget(transform());
    engine::DOPunchScale(transform(), engine::Vector3(0.05f, 0.05f, 0.05f), 0.2f, 10, 1.0f);
}

}  // namespace game
