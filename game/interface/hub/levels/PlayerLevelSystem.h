#pragma once
// The player's level track. Actions earn experience; a full bar offers a level-up with the
// level's reward; claiming it grants the reward, raises the level and adds a skill point. The
// level record is kept here, not in the save record, so the save record's writes do not store
// it. Nothing in this game places the component: it works where a scene puts it.
#include "engine/core/AssetRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "game/foundation/RewardedPlacementTypes.h"
#include "game/foundation/save/PlayerLevelSaveData.h"
#include "game/interface/hub/levels/PlayerLevelActionListSO.h"
#include "game/interface/hub/levels/PlayerLevelConfigSO.h"
#include "game/interface/hub/levels/PlayerLevelReward.h"
#include "game/interface/hub/levels/PlayerLevelRewardConfigSO.h"
#include "game/interface/hub/levels/PlayerSkillListSO.h"

namespace game {

struct SaveData;
class GoodData;

class PlayerLevelSystem : public engine::Behaviour {
public:
    // Never raised in this game.
    static inline engine::Event<PlayerSkillTypes, float> OnUpdateSkillValue;
    // A level-up is due: its reward and the level it leaves.
    static inline engine::Event<const PlayerLevelReward&, int> OnLevelUp;
    static inline engine::Event<int> OnUpdateLevel;
    // (experience, the current level's requirement)
    static inline engine::Event<float, int> OnUpdateExp;
    // Item grants of a claimed reward, with its amount; nothing in this game hears them.
    static inline engine::Event<int> OnAddLamps;
    static inline engine::Event<int> OnAddBombs;
    static inline engine::Event<int> OnAddSoda;
    static inline engine::Event<> OnFullRestore;
    // A claimed level-up added a skill point: the record after it.
    static inline engine::Event<const PlayerLevelSaveData&> OnAddSkillPoint;
    static inline engine::Event<> OnReachMaxLevel;
    static inline engine::Event<> OnFinishLevelUpProccess;

    // Adds the action's experience (none at the maximum level), then checks for a level-up.
    void AddAction(PlayerActionTypes action);
    // A bought good of the upgradable categories counts as BuyTool (nothing calls it).
    void OnBuyGood(const GoodData& good);
    // An upgrade counts as UpgradeTool (nothing calls it).
    void OnUpgradeGood();
    // A claimed daily reward fills the bar to the current requirement (nothing calls it).
    void OnClaimDailyReward();

    PlayerLevelSaveData& Data() { return _data; }
    const PlayerLevelSaveData& Data() const { return _data; }
    bool IsLevelUpProccessActive() const { return _isLevelUpProccessActive; }
    // The requirement of the current level.
    int RequiredExp() const;

    void Fields(engine::FieldVisitor& v) override {
        v("_levelsConfig", _levelsConfig);
        v("_rewardsConfig", _rewardsConfig);
        v("_skillsConfig", _skillsConfig);
        v("_actionsConfig", _actionsConfig);
        v("_expTaskCoefficient", _expTaskCoefficient);
        v("_expPlantCoefficient", _expPlantCoefficient);
    }

protected:
    void Awake() override;

private:
    void OnLoadSave(SaveData& data);
    void OnShowRewarded(RewardedPlacementTypes type);
    void OnLevelUpClick(const PlayerLevelReward& reward, int level);
    void OnUpdateSkillLevel(PlayerSkillTypes skill, int level);
    void OnClaim(const PlayerLevelReward& reward);
    void Grant(const PlayerLevelReward& reward);
    void AddExp(float exp);
    // A record whose experience is not a number, or negative, counts from 0.
    void RepairExp();
    void CheckLevel();
    bool IsMaxLevel() const;

    engine::AssetRef<PlayerLevelConfigSO> _levelsConfig;
    engine::AssetRef<PlayerLevelRewardConfigSO> _rewardsConfig;
    engine::AssetRef<PlayerSkillListSO> _skillsConfig;
    engine::AssetRef<PlayerLevelActionListSO> _actionsConfig;
    PlayerLevelSaveData _data;
    float _expTaskCoefficient = 1.0f;
    float _expPlantCoefficient = 1.0f;
    bool _isLevelUpProccessActive = false;
    // A level-up was offered and not yet claimed: one claim per offer is granted.
    bool _isLevelUpOffered = false;
};

}  // namespace game
