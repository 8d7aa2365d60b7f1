/*
 * Registers the targeting config and the score weights as data assets with the engine.
 */
#include "engine/core/Registry.h"
#include "game/combat/targeting/TargetScoreWeightsSettings.h"
#include "game/combat/targeting/TargetingControllerConfig.h"

namespace game {

ENGINE_ASSET(TargetingControllerConfig);
ENGINE_ASSET(TargetScoreWeightsSettings);

}  // namespace game
