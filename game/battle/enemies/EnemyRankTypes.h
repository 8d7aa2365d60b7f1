#pragma once
// An enemy's rank, shown as one to three icons on its health bar.
#include "engine/core/Enum.h"

namespace game {

ENGINE_ENUM(EnemyRankTypes, int, Rank_1 = 0, Rank_2 = 1, Rank_3 = 2);

}  // namespace game
