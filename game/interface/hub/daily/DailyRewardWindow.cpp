/*
 * Runs the daily-reward window from opening to claim. Open takes the active day from the save
 * record, gives each cell its reward and status, fills in today's reward and fades the window in.
 * A cell tap arrives as a day number and moves the info panel to that cell, where a routine shows
 * it and hides it again. A claim hides the window and raises the event that DailyRewardSystem
 * answers with a save.
 */
#include "game/interface/hub/daily/DailyRewardWindow.h"

#include "engine/core/Enum.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/data/Localization.h"
#include "engine/device/Device.h"
#include "engine/math/Types.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "game/foundation/scenes/GameController.h"
#include "game/interface/PressFeedback.h"
#include "game/interface/hub/daily/DailyRewardSystem.h"

namespace game {

ENGINE_COMPONENT(DailyRewardWindow);

namespace {

// Builds a localisation key from the enum's name: Spray with "_Name" gives
// "DailyReward_Type_Spray_Name". Renaming an enum value therefore changes the key that is looked
// up.
std::string TypeKey(DailyRewardTypes type, const char* suffix) {
    return "DailyReward_Type_" + std::string(engine::EnumName(type)) + suffix;
}

// A reward without a good yields an empty name instead of a null access.
std::string GoodName(const DailyReward& reward) { return reward.Good ? reward.Good->GetName() : std::string(); }

// Completes the group's running fade first, so two fades never pull on the same alpha.
// SetUpdate(true) keeps the fade going by unscaled time, even when the game's time is stopped.
void Fade(engine::CanvasGroup* group, float alpha, float duration) {
    engine::Tweens::CompleteTarget(group);
    engine::DOFade(group, alpha, duration).SetUpdate(true);
}

}  // namespace

void DailyRewardWindow::Awake() {
    ListenWhileEnabled(DailyRewardCell::OnClickDailyRewardCell, &DailyRewardWindow::OnCellClick);
    ListenWhileEnabled(DailyRewardSystem::OnCallToOpenDailyRewardWindow, &DailyRewardWindow::Open);
}

void DailyRewardWindow::OnEnable() {
    if (engine::Button* b = _claimButton.TryGet()) b->onClick().AddListener(this, &DailyRewardWindow::OnClaimClick);
}

void DailyRewardWindow::OnDisable() {
    if (engine::Button* b = _claimButton.TryGet()) b->onClick().RemoveListener(this, &DailyRewardWindow::OnClaimClick);
}

void DailyRewardWindow::Open(const DailyRewardSaveData& record) {
    _activeDayNumber = record.ActiveDayNumber;
    for (size_t i = 0; i < _cells.size(); ++i) {
        DailyRewardCell* cell = _cells[i].TryGet();
        // An empty slot is skipped but still uses up its index, so the cells after it keep their
        // days.
        if (!cell) continue;
        const int day = static_cast<int>(i);
        const DailyReward* reward = _dailyRewardConfig ? _dailyRewardConfig->GetReward(day) : nullptr;
        // A day past the configured table has nothing to show.
        cell->gameObject()->SetActive(reward != nullptr);
        if (!reward) continue;
        // With active day 2, days 0 and 1 are claimed, day 2 is active and day 3 onwards is
        // future.
        const DailyRewardStatus status = day < _activeDayNumber    ? DailyRewardStatus::Claimed
                                         : day == _activeDayNumber ? DailyRewardStatus::Active
                                                                   : DailyRewardStatus::Future;
        cell->Init(*reward, day, status);
    }
    if (engine::Text* t = _header.TryGet()) t->SetText(engine::Localization::Get("DailyReward_Header"));
    if (engine::Text* t = _claimHeader.TryGet()) t->SetText(engine::Localization::Get("DailyReward_YouGet"));
    if (engine::Text* t = _claimButtonText.TryGet()) t->SetText(engine::Localization::Get("DailyReward_Get"));
    // OnClaimClick hides the button, so each opening has to bring it back.
    if (engine::Button* b = _claimButton.TryGet()) b->gameObject()->SetActive(true);
    // Null when the active day lies outside the table; the reward name is then blanked.
    const DailyReward* today = _dailyRewardConfig ? _dailyRewardConfig->GetReward(_activeDayNumber) : nullptr;
    if (engine::Image* icon = _claimIcon.TryGet(); icon && today && _dailyRewardIconsConfig)
        icon->SetSprite(_dailyRewardIconsConfig->GetIcon(today->Type));
    if (engine::Text* t = _claimName.TryGet()) t->SetText(today ? RewardName(*today) : std::string());
    ShowWindow(true);
}

// Sprays and syringes read as the good's name with a count, such as "name x3", while the two
// weapons show the name alone. Soft currency has no good to ask, so its name comes from
// localisation.
std::string DailyRewardWindow::RewardName(const DailyReward& reward) const {
    switch (reward.Type) {
        case DailyRewardTypes::Spray:
        case DailyRewardTypes::Syringe: return GoodName(reward) + " x" + std::to_string(reward.Count);
        case DailyRewardTypes::Katana:
        case DailyRewardTypes::Flamethrower: return GoodName(reward);
        case DailyRewardTypes::SoftCurrency:
            return engine::Localization::Get(TypeKey(reward.Type, "_Name")) + " x" + std::to_string(reward.Count);
    }
    // Reached only by a type value without a case above.
    return engine::Localization::Get(TypeKey(reward.Type, "_Name"));
}

std::string DailyRewardWindow::RewardInfo(const DailyReward& reward) const {
    const std::string desc = engine::Localization::Get(TypeKey(reward.Type, "_Desc"));
    return reward.IsGood() ? GoodName(reward) + "\n" + desc : desc;
}

// The cursor is switched before the group is checked, so it changes even when no group is set.
// Input is switched at once while the alpha still fades, so a closing window takes no more taps.
void DailyRewardWindow::ShowWindow(bool shown) {
    if (shown) GameController::EnableCursor();
    else GameController::DisableCursor();
    engine::CanvasGroup* group = _canvasGroup.TryGet();
    if (!group) return;
    Fade(group, shown ? 1.0f : 0.0f, FadeDuration);
    group->SetInteractable(shown);
    group->SetBlocksRaycasts(shown);
}

// The day comes from a static event and is used as an index into this window's cells, hence the
// range check before the lookup.
void DailyRewardWindow::OnCellClick(int day) {
    if (day < 0 || static_cast<size_t>(day) >= _cells.size()) return;
    DailyRewardCell* cell = _cells[static_cast<size_t>(day)].TryGet();
    engine::CanvasGroup* panel = _infoPanelCanvasGroup.TryGet();
    if (!cell || !panel) return;
    engine::Transform* t = panel->transform();
    const engine::Vector3 at = cell->transform()->position();
    // The panel is placed first because the check below reads the result back in local units. At a
    // screen height of 1000 the limit is -250.
    t->SetPosition(at + engine::Vector3(0.0f, _positionOffset, 0.0f));
    // Too low on the screen: below the cell instead.
    if (t->localPosition().y < -0.25f * static_cast<float>(engine::Device::Screen().height))
        t->SetPosition(at - engine::Vector3(0.0f, _positionOffset, 0.0f));
    if (engine::Text* text = _infoPanelText.TryGet()) text->SetText(RewardInfo(cell->Reward()));
    // Stops the routine of an earlier tap, whose pending fade-out would otherwise hide the panel
    // too soon for this one.
    StopRoutine(_infoPanelSequence);
    _infoPanelSequence = StartRoutine(ShowInfoPanel());
}

engine::Routine DailyRewardWindow::ShowInfoPanel() {
    engine::CanvasGroup* panel = _infoPanelCanvasGroup.TryGet();
    if (!panel) co_return;
    Fade(panel, 1.0f, FadeDuration);
    // The wait covers the fade-in too: 0.2 + 2.0 = 2.2 seconds by default, which leaves the panel
    // fully visible for 2.
    co_await engine::WaitForSeconds(FadeDuration + _infoPanelShowDuration);
    // Looked up again because the panel may have been destroyed during the wait.
    if (engine::CanvasGroup* still = _infoPanelCanvasGroup.TryGet()) Fade(still, 0.0f, FadeDuration);
}

// The button goes first, so one opening can't be claimed twice while the window fades. Listeners
// run after the window has begun to close.
void DailyRewardWindow::OnClaimClick() {
    if (engine::Button* b = _claimButton.TryGet()) b->gameObject()->SetActive(false);
    ShowWindow(false);
    OnClaimDailyRewardClick.Invoke();
    PressFeedback();
}

}  // namespace game
