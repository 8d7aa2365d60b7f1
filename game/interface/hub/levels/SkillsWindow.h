#pragma once
// The skills window: opens when a level-up adds a skill point, lists the skills with the
// points placed on each in this opening, and closes on apply, which writes the save record.
// Placing points never changes a skill level: how points become levels is not this game's.
#include <string>
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/foundation/save/PlayerLevelSaveData.h"
#include "game/interface/hub/levels/PlayerSkillListSO.h"
#include "game/interface/hub/levels/SkillPanel.h"

namespace game {

class SkillsWindow : public engine::Behaviour {
public:
    static constexpr float FadeDuration = 0.2f;

    // Points placed in this opening, per panel, and in all.
    const std::vector<int>& UsedSkillPoints() const { return _usedSkillPoints; }
    int SkillPointsCounter() const { return _skillPointsCounter; }
    // Points held and not placed.
    int FreePoints() const;

    void Fields(engine::FieldVisitor& v) override {
        v("_canvasGroup", _canvasGroup);
        v("_header", _header);
        v("_skillPanels", _skillPanels);
        v("_skills", _skills);
        v("_claimButton", _claimButton);
        v("_claimButtonText", _claimButtonText);
        v("_freePointsText", _freePointsText);
    }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnAddSkillPoint(const PlayerLevelSaveData& data);
    void OnPlus(PlayerSkillTypes skill);
    void OnMinus(PlayerSkillTypes skill);
    void OnClaimClick();
    // The first panel of the skill, or -1.
    int PanelOf(PlayerSkillTypes skill) const;
    void Refresh();

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::Text> _header;
    std::vector<engine::Ref<SkillPanel>> _skillPanels;
    engine::AssetRef<PlayerSkillListSO> _skills;
    engine::Ref<engine::Button> _claimButton;
    engine::Ref<engine::Text> _claimButtonText;
    engine::Ref<engine::Text> _freePointsText;
    std::string _freePointsPrefix;
    std::vector<int> _usedSkillPoints;
    int _skillPointsCounter = 0;
    // The level record as the last skill point left it.
    PlayerLevelSaveData _record;
};

}  // namespace game
