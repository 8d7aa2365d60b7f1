/*
 * Registers the asset type whose ranges and scaling the header defines.
 */
#include "game/combat/stats/HelicopterGlobalParameters.h"

#include "engine/core/Registry.h"

namespace game {

ENGINE_ASSET(HelicopterGlobalParameters);

}  // namespace game
