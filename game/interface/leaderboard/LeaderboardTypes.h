/*
 * Defines the leaderboard identifiers as an int-based enum, currently holding Collectors.
 */
#pragma once
#include "engine/core/Enum.h"

namespace game {

ENGINE_ENUM(LeaderboardTypes, int, Collectors = 0);

}  // namespace game
