/*
 * Registers the two camera tuning asset types with the engine's registry.
 */
#include "engine/core/Registry.h"
#include "game/combat/camera/CameraFollowSettings.h"
#include "game/combat/camera/CameraSettings.h"

namespace game {

ENGINE_ASSET(CameraFollowSettings);
ENGINE_ASSET(CameraSettings);

}  // namespace game
