/*
 * Only registers the component, which adds no logic of its own.
 */
#include "game/battle/conditions/KillEnemyTypeCondition.h"

#include "engine/core/Registry.h"

namespace game {

ENGINE_COMPONENT(KillEnemyTypeCondition);

}  // namespace game
