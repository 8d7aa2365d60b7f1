#pragma once
// The level bar: the level and the next one, a fast and a slow filler that follow the
// experience, and in place of the bar the level-up button while a level-up is due.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/save/PlayerLevelSaveData.h"
#include "game/interface/hub/levels/PlayerLevelReward.h"

namespace game {

struct SaveData;

class PlayerLevelPanel : public engine::Behaviour {
public:
    // The level-up button was pressed: the reward on offer and the level it leaves.
    static inline engine::Event<const PlayerLevelReward&, int> OnLevelUpClick;
    static constexpr float FastFillTime = 0.1f;
    static constexpr float SlowFillTime = 0.5f;

    // The bar's share of the requirement, 0..1 (a requirement of 0 or less is a full bar).
    static float FillRatio(float exp, int required);

    void Fields(engine::FieldVisitor& v) override {
        v("_canvasGroup", _canvasGroup);
        v("_fillerPanel", _fillerPanel);
        v("_fillerBackground", _fillerBackground);
        v("_fastFiller", _fastFiller);
        v("_slowFiller", _slowFiller);
        v("_levelHeader", _levelHeader);
        v("_currentLevel", _currentLevel);
        v("_nextLevelHeader", _nextLevelHeader);
        v("_nextLevel", _nextLevel);
        v("_levelUpButton", _levelUpButton);
        v("_levelUpButtonText", _levelUpButtonText);
        v("_taskBoostEffect", _taskBoostEffect);
    }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnLoadSave(SaveData& data);
    void OnUpdateLevel(int level);
    void OnUpdateExp(float exp, int required);
    void OnLevelUp(const PlayerLevelReward& reward, int level);
    void OnAddSkillPoint(const PlayerLevelSaveData& data);
    void OnReachMaxLevel();
    void OnLevelUpButton();
    void SetLevelUpShown(bool shown);

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::GameObject> _fillerPanel;
    engine::Ref<engine::GameObject> _fillerBackground;
    engine::Ref<engine::Image> _fastFiller;
    engine::Ref<engine::Image> _slowFiller;
    engine::Ref<engine::Text> _levelHeader;
    engine::Ref<engine::Text> _currentLevel;
    engine::Ref<engine::Text> _nextLevelHeader;
    engine::Ref<engine::Text> _nextLevel;
    engine::Ref<engine::Button> _levelUpButton;
    engine::Ref<engine::Text> _levelUpButtonText;
    engine::Ref<engine::GameObject> _taskBoostEffect;
    PlayerLevelReward _reward;
    int _level = 0;
    bool _isTutorial = false;
};

}  // namespace game
