#pragma once
// A goal with no behaviour of its own: it never settles by itself.
#include "game/battle/conditions/MissionCondition.h"

namespace game {

class KillEnemyTypeCondition : public MissionCondition {};

}  // namespace game
