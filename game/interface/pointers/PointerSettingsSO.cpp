/*
 * Registers the table of pointer icons as an engine asset.
 */
#include "game/interface/pointers/PointerSettingsSO.h"

#include "engine/core/Registry.h"

namespace game {

ENGINE_ASSET(PointerSettingsSO);

}  // namespace game
