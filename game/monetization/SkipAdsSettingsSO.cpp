/*
 * Registers SkipAdsSettingsSO as an engine asset; its values need no checks.
 */
#include "game/monetization/SkipAdsSettingsSO.h"

#include "engine/core/Registry.h"

namespace game {

ENGINE_ASSET(SkipAdsSettingsSO);

}  // namespace game
