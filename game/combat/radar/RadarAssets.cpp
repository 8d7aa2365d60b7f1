// Registration of the radar's data assets.
#include "engine/core/Registry.h"
#include "game/combat/radar/RadarMarkerConfig.h"

namespace game {

ENGINE_ASSET(RadarMarkerConfig);

}  // namespace game
