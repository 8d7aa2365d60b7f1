#pragma once
// A mission and its repeat cycle (0 on the first pass through the mission order).
#include "engine/core/AssetRef.h"
#include "game/battle/MissionConfig.h"

namespace game {

struct MissionData {
    engine::AssetRef<MissionConfig> Mission;
    int Cycle = 0;

    MissionData() = default;
    explicit MissionData(engine::AssetRef<MissionConfig> mission, int cycle = 0)
        : Mission(std::move(mission)), Cycle(cycle) {}
};

}  // namespace game
