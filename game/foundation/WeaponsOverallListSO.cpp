/*
 * Registers the asset type that groups the weapon lists.
 */
#include "game/foundation/WeaponsOverallListSO.h"

#include "engine/core/Registry.h"

namespace game {

ENGINE_ASSET(WeaponsOverallListSO);

}  // namespace game
