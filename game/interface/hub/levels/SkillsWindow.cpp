/*
 * Lets the player spread skill points over the panels before applying them. OnAddSkillPoint copies
 * the level record and starts a new placement, the panels' plus and minus events change it, and
 * Refresh redraws everything from the counts. _skillPointsCounter must stay the sum of
 * _usedSkillPoints, so the two change together.
 */
#include "game/interface/hub/levels/SkillsWindow.h"

#include <algorithm>

#include "engine/core/Registry.h"
#include "engine/data/Localization.h"
#include "game/foundation/Saturating.h"
#include "game/foundation/save/SaveSystem.h"
#include "game/foundation/scenes/GameController.h"
#include "game/interface/PressFeedback.h"
#include "game/interface/hub/levels/LevelWidgets.h"
#include "game/interface/hub/levels/PlayerLevelSystem.h"

namespace game {

ENGINE_COMPONENT(SkillsWindow);

void SkillsWindow::Awake() {
    ListenWhileEnabled(PlayerLevelSystem::OnAddSkillPoint, &SkillsWindow::OnAddSkillPoint);
    ListenWhileEnabled(SkillPanel::OnPlusButton, &SkillsWindow::OnPlus);
    ListenWhileEnabled(SkillPanel::OnMinusButton, &SkillsWindow::OnMinus);
    // One count per panel under the same index. Refresh, OnPlus and OnMinus index it without a
    // bounds check, so it must be as long as _skillPanels.
    _usedSkillPoints.assign(_skillPanels.size(), 0);
}

// The prefix and the panel types are set before Refresh, which reads both. Panel i takes the skill
// of list entry i.
void SkillsWindow::Start() {
    levels::SetText(_header, engine::Localization::Get("Skill_Window_Header"));
    levels::SetText(_claimButtonText, engine::Localization::Get("Skill_Window_ApplyButton"));
    _freePointsPrefix = engine::Localization::Get("Skill_Window_FreePoints");
    for (size_t i = 0; i < _skillPanels.size(); ++i)
        if (SkillPanel* panel = _skillPanels[i].TryGet())
            panel->Init(_skills ? _skills->GetSkillType(static_cast<int>(i)) : PlayerSkillTypes::Strength);
    Refresh();
}

void SkillsWindow::OnEnable() {
    if (engine::Button* b = _claimButton.TryGet()) b->onClick().AddListener(this, &SkillsWindow::OnClaimClick);
}

void SkillsWindow::OnDisable() {
    if (engine::Button* b = _claimButton.TryGet()) b->onClick().RemoveListener(this, &SkillsWindow::OnClaimClick);
}

// With 3 points held and 2 placed, 1 is free. The result never drops below 0, even if more are
// placed than held.
int SkillsWindow::FreePoints() const { return std::max(0, SaturatingSub(_record.SkillPoints, _skillPointsCounter)); }

// Drops any placement left from an earlier opening, then redraws before the fade, so the window
// appears with the new numbers.
void SkillsWindow::OnAddSkillPoint(const PlayerLevelSaveData& data) {
    _record = data;
    std::fill(_usedSkillPoints.begin(), _usedSkillPoints.end(), 0);
    _skillPointsCounter = 0;
    Refresh();
    GameController::EnableCursor();
    levels::FadeWindow(_canvasGroup, true, FadeDuration);
}

// The button events are shared by all panels and carry only a type, so the type has to lead back
// to an index. If two panels have the same type, the first takes the points.
int SkillsWindow::PanelOf(PlayerSkillTypes skill) const {
    for (size_t i = 0; i < _skillPanels.size(); ++i)
        if (const SkillPanel* panel = _skillPanels[i].TryGet(); panel && panel->Type() == skill) return static_cast<int>(i);
    return -1;
}

void SkillsWindow::OnPlus(PlayerSkillTypes skill) {
    const int panel = PanelOf(skill);
    // Only the points held can be placed.
    if (panel < 0 || FreePoints() <= 0) return;
    ++_usedSkillPoints[static_cast<size_t>(panel)];
    ++_skillPointsCounter;
    Refresh();
}

void SkillsWindow::OnMinus(PlayerSkillTypes skill) {
    const int panel = PanelOf(skill);
    // Only the points placed in this opening can be taken back.
    if (panel < 0 || _usedSkillPoints[static_cast<size_t>(panel)] <= 0) return;
    --_usedSkillPoints[static_cast<size_t>(panel)];
    --_skillPointsCounter;
    Refresh();
}

void SkillsWindow::Refresh() {
    for (size_t i = 0; i < _skillPanels.size(); ++i) {
        SkillPanel* panel = _skillPanels[i].TryGet();
        if (!panel) continue;
        panel->ShowUsed(_usedSkillPoints[i] > 0);
        // The placed points go in beside the recorded level, so the fill previews them while
        // _record stays unchanged.
        panel->SetFill(_record.GetSkillNormalizedValue(panel->Type(), _usedSkillPoints[i]));
    }
    if (engine::Button* b = _claimButton.TryGet()) b->SetInteractable(_skillPointsCounter > 0);
    levels::SetText(_freePointsText, _freePointsPrefix + " " + std::to_string(FreePoints()));
}

// There is no Refresh here, so the fills and the free points text stay as they were while the
// window fades out. The next OnAddSkillPoint redraws them.
void SkillsWindow::OnClaimClick() {
    std::fill(_usedSkillPoints.begin(), _usedSkillPoints.end(), 0);
    _skillPointsCounter = 0;
    if (engine::Button* b = _claimButton.TryGet()) levels::Punch(b->transform());
    PressFeedback();
    GameController::DisableCursor();
    levels::FadeWindow(_canvasGroup, false, FadeDuration);
    if (SaveSystem* save = SaveSystem::Instance()) save->Save();
}

}  // namespace game
