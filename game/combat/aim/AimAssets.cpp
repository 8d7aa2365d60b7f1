/*
 * Registers the two aim configuration asset types with the engine.
 */
#include "engine/core/Registry.h"
#include "game/combat/aim/AimWorldTargetConfig.h"
#include "game/combat/aim/CursorSettingsSO.h"

namespace game {

ENGINE_ASSET(AimWorldTargetConfig);
ENGINE_ASSET(CursorSettingsSO);

}  // namespace game
