#pragma once
// A helicopter's stats at one level as the hub's panel shows them.
#include <optional>
#include <string>

#include "game/foundation/payments/Price.h"

namespace game {

struct HelicopterStatsViewData {
    std::string Name;
    int Level = 0;
    int MaxLevel = 0;
    float Speed = 0.0f;
    float Speed01 = 0.0f;
    float Maneuverability = 0.0f;
    float Maneuverability01 = 0.0f;
    float Armor = 0.0f;
    float Armor01 = 0.0f;
    float Fuel = 0.0f;
    float Fuel01 = 0.0f;
    // Bars at the next level; only when asked for and an upgrade is possible.
    std::optional<float> SpeedPreview01;
    std::optional<float> ManeuverabilityPreview01;
    std::optional<float> ArmorPreview01;
    std::optional<float> FuelPreview01;
    bool CanUpgrade = false;
    std::optional<Price> UpgradePrice;
};

}  // namespace game
