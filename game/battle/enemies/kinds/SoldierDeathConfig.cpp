/*
 * Varies the configured fall values a little on each call, so that soldiers sharing one asset need
 * not fall alike. The asset's own values are never changed.
 */
#include "game/battle/enemies/kinds/SoldierDeathConfig.h"

#include "engine/core/Random.h"
#include "engine/core/Registry.h"

namespace game {

ENGINE_ASSET(SoldierDeathConfig);

// Within 10% either way: the default 0.6 s gives 0.54 to 0.66 s.
float SoldierDeathConfig::GetRandomFlightTime() const { return FlightTime * engine::Random::Range(0.9f, 1.1f); }

float SoldierDeathConfig::GetRandomHorizontalDistance() const {
    return HorizontalDistance * engine::Random::Range(0.9f, 1.1f);
}

float SoldierDeathConfig::GetRandomVerticalDistance() const { return VerticalHeight * engine::Random::Range(0.9f, 1.1f); }

engine::Vector3 SoldierDeathConfig::GetRandomRotationSpeed() const {
    auto component = [](float speed) {
        const float scaled = speed * engine::Random::Range(0.8f, 1.2f);
        // The sign is a separate draw, so a speed of 100 gives 80 to 120 in either direction.
        return engine::Random::Range(-1.0f, 1.0f) >= 0.0f ? scaled : -scaled;
    };
    // Each axis makes its own two draws, so the axes vary independently; an axis set to 0 stays at
    // 0.
    const float x = component(RandomRotationSpeed.x);
    const float y = component(RandomRotationSpeed.y);
    const float z = component(RandomRotationSpeed.z);
    return {x, y, z};
}

}  // namespace game
