#pragma once
// The play order of all missions, tutorials included, and the reward ranges of the
// designers' reward tool.
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/DataAsset.h"
#include "engine/core/FieldVisitor.h"
#include "game/battle/MissionConfig.h"
#include "game/battle/MissionData.h"

namespace game {

class MissionOrderConfig : public engine::DataAsset {
public:
    using MissionList = std::vector<engine::AssetRef<MissionConfig>>;

    MissionList OrderedMissions;
    float MinMissionReward = 0.0f, MaxMissionReward = 0.0f;
    float MinHealthReward = 0.0f, MaxHealthReward = 0.0f;
    float MinLowSpeedReward = 0.0f, MaxLowSpeedReward = 0.0f;
    float MinHighSpeedReward = 0.0f, MaxHighSpeedReward = 0.0f;

    // Derived from OrderedMissions, in its order; rebuilt whenever the asset loads.
    const MissionList& OrderedMissionsWithoutTutorial() const { return _withoutTutorial; }
    const MissionList& OrderedMissionsTutorial() const { return _tutorial; }
    void RebuildDerivedLists();

    // The regular mission that the win count `index` lands on, and its cycle: with T
    // tutorials and N regular missions, position (index - T) mod N in cycle (index - T) div N.
    // A count that lands before the regular missions (an edited or older save) gives the first
    // regular mission in cycle 0. An order without regular missions answers no mission.
    MissionData GetMissionByIndex(int index) const;
    // The first mission with that id (ordinal comparison), in cycle 0.
    std::optional<MissionData> GetMissionByID(std::string_view id) const;

    // Designer tool: spreads the reward ranges over the order, first to last.
    void RecalculateRewards();
    // floor(v / 100) x 100, never below 100.
    static int RoundReward(float value);

    void Fields(engine::FieldVisitor& v) override;

protected:
    // Rebuilds the derived lists; refuses gaps, repeated ids and an order without regular
    // missions (repeat cycles draw from them).
    void OnEnable() override;

private:
    MissionList _withoutTutorial;
    MissionList _tutorial;
};

}  // namespace game
