// Registration of the damage data assets.
#include "engine/core/Registry.h"
#include "game/battle/damage/BuildingConfig.h"
#include "game/battle/damage/DamageableWreckPushConfig.h"
#include "game/battle/damage/DestructionEffectsConfig.h"

namespace game {

ENGINE_ASSET(BuildingConfig);
ENGINE_ASSET(DestructionEffectsConfig);
ENGINE_ASSET(DamageableWreckPushConfig);

}  // namespace game
