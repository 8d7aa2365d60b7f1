/*
 * Ties the marker's place in RadarSystem's static list to its enabled state.
 */
#include "game/combat/radar/RadarMarker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "game/combat/radar/RadarSystem.h"

namespace game {

ENGINE_COMPONENT(RadarMarker);

void RadarMarker::OnEnable() {
    // Without a config there is no icon template to draw, so the marker stays unregistered.
    if (!_config) {
        engine::Log::Warning("RadarMarker on " + gameObject()->name() + " has no config assigned");
        return;
    }
    RadarSystem::RegisterMarker(this);
}

void RadarMarker::OnDisable() { RadarSystem::UnregisterMarker(this); }

}  // namespace game
