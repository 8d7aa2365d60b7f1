#pragma once
// The end of a mission: turns the battle's statistics into a reward, records the result,
// credits the reward, saves, and tells the result screens.
#include <optional>

#include "engine/core/AssetRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/battle/BattleStats.h"
#include "game/battle/RewardResult.h"
#include "game/battle/conditions/LoseReasonTypes.h"
#include "game/battle/rewards/RewardDatabase.h"

namespace game {

class MissionEndController final : public engine::Behaviour {
public:
    static inline engine::Event<const BattleStats&, const RewardResult&> OnMissionWin;
    static inline engine::Event<const BattleStats&, LoseReasonTypes, const RewardResult&> OnMissionLose;

    // The live controller of the scene, or nullptr.
    static MissionEndController* Instance() { return s_instance.TryGet(); }
    // Runs the end sequence on the live controller; logs an error and does nothing without one.
    static void ReportBattleStats(const BattleStats& stats);

    // The last battle reported, if any.
    const std::optional<BattleStats>& LastBattleStats() const { return _lastBattleStats; }
    const RewardResult& LastRewardResult() const { return _lastRewardResult; }
    void SetRewardDatabase(engine::AssetRef<RewardDatabase> database) { _rewardDatabase = std::move(database); }

    void Fields(engine::FieldVisitor& v) override { v("_rewardDatabase", _rewardDatabase); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void HandleBattleEnd(const BattleStats& stats);

    engine::AssetRef<RewardDatabase> _rewardDatabase;
    std::optional<BattleStats> _lastBattleStats;
    RewardResult _lastRewardResult;

    static inline engine::Ref<MissionEndController> s_instance;
};

}  // namespace game
