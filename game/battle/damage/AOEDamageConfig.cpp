/*
 * Registers the area damage settings as an engine asset type.
 */
#include "game/battle/damage/AOEDamageConfig.h"

#include "engine/core/Registry.h"

namespace game {

ENGINE_ASSET(AOEDamageConfig);

}  // namespace game
