/*
 * Registers the icon asset type with the engine; the choice of icon is inline in the header.
 */
#include "game/monetization/RewardedAdIcons.h"

#include "engine/core/Registry.h"

namespace game {

ENGINE_ASSET(RewardedAdIcons);

}  // namespace game
