/*
 * Registers the component with the engine and adds no logic.
 */
#include "game/interface/leaderboard/PlayStoreServicesHandler.h"

#include "engine/core/Registry.h"

namespace game {

ENGINE_COMPONENT(PlayStoreServicesHandler);

}  // namespace game
