/*
 * Registers HelicopterMovementSettings with the engine as a data asset type.
 */
#include "engine/core/Registry.h"
#include "game/combat/movement/HelicopterMovementSettings.h"

namespace game {

ENGINE_ASSET(HelicopterMovementSettings);

}  // namespace game
