/*
 * Converts minutes of earning into a currency price: GetPrice takes the speed from GetSpeed,
 * multiplies and rounds. A missing speed passes through as an empty optional, so callers must
 * check before using either result.
 */
#include "game/interface/shop/EarnSpeedSettings.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "game/foundation/GlobalFunctions.h"

namespace game {

ENGINE_ASSET(EarnSpeedSettings);

std::optional<float> EarnSpeedSettings::GetSpeed(EarnSpeedTypes earnType) const {
    const int index = static_cast<int>(earnType);
    // The position in Soft selects the entry and its Type field is not consulted, so the rows must
    // stay in enum order.
    if (index < 0 || static_cast<size_t>(index) >= Soft.size()) {
        engine::Log::Errorf("EarnSpeedSettings '{}': no earning speed for {} (entry {} of {})", name(),
                            engine::EnumName(earnType), index, Soft.size());
        return std::nullopt;
    }
    return Soft[static_cast<size_t>(index)].Speed;
}

std::optional<int> EarnSpeedSettings::GetPrice(EarnSpeedTypes earnType, CurrencyType /*resourceType*/, int minutes) const {
    const std::optional<float> speed = GetSpeed(earnType);
    if (!speed) return std::nullopt;
    // At a speed of 2.5, 30 minutes give 75 before rounding.
    const float price = *speed * static_cast<float>(minutes);
    // An infinite or NaN product has no integer value, so it ends as no price.
    if (!std::isfinite(price)) return std::nullopt;
    return GlobalFunctions::GetRoundedPrice10(price);
}

}  // namespace game
