#pragma once
// The lines of a mission's reward.
#include "engine/core/Enum.h"

namespace game {

ENGINE_ENUM(RewardTypes, int, Currency = 0, MissionCompletion = 1, EnemyKills = 2, TimeBonus = 3, HealthBonus = 4,
            DestructionBonus = 5, ProgressBonus = 6, TimeInSeconds = 7, Chest = 8);

}  // namespace game
