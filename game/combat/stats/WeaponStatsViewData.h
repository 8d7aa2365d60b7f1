#pragma once
// A weapon model's stats at one level as the hub's panel shows them.
#include <optional>
#include <string>

#include "game/foundation/payments/Price.h"

namespace game {

struct WeaponStatsViewData {
    std::string Name;
    int Level = 0;
    int MaxLevel = 0;
    // Not filled in: the panel does not read them.
    bool IsOpen = false;
    bool IsSelected = false;
    float Damage = 0.0f;
    float FireRate = 0.0f;  // shots per second
    float Magazine = 0.0f;
    float Reload = 0.0f;  // seconds
    float Spread = 0.0f;  // degrees after full fire time, at rest
    float Damage01 = 0.0f;
    float FireRate01 = 0.0f;
    float Magazine01 = 0.0f;
    float Reload01 = 0.0f;
    float Spread01 = 0.0f;
    // Bars at the next level; only when asked for and an upgrade is possible.
    std::optional<float> DamagePreview01;
    std::optional<float> FireRatePreview01;
    std::optional<float> MagazinePreview01;
    std::optional<float> ReloadPreview01;
    std::optional<float> SpreadPreview01;
    bool CanUpgrade = false;
    std::optional<Price> UpgradePrice;
};

}  // namespace game
