/*
 * Prepares a weapon's settings from flat sheet values and derives its prices. Arrange copies the
 * flat minimum, maximum and price fields into the structured ones, then RecalculatePrices rounds
 * the open price and rebuilds the upgrade list and its total. ScalePrices touches only the upgrade
 * price bounds, so the list follows them only after another RecalculatePrices. OnEnable checks the
 * values that other calculations depend on.
 */
#include "game/combat/WeaponSettings.h"

#include <cmath>

#include "engine/core/Registry.h"
#include "game/foundation/GlobalFunctions.h"
#include "game/foundation/Saturating.h"

namespace game {

// Drops to the hundred below and subtracts 10, with a floor of 90: 1550 becomes 1490, and 150
// becomes 90.
int WeaponSettings::RoundPrice(float value) {
    const float stepped = std::floor(value / 100.0f) * 100.0f - 10.0f;
    if (!(stepped > 90.0f)) return 90;  // NaN too
    // Casting a float this large to int would be undefined, so the result is capped at the largest
    // int that still ends in 90.
    if (stepped >= 2147483648.0f) return 2147483590;
    return static_cast<int>(stepped);
}

// Overwrites the structured ranges, so edits made directly to them are lost here; the flat fields
// are the source.
void WeaponSettings::Arrange() {
    ShotCooldown.Min = ShotCooldown_Min;
    ShotCooldown.Max = ShotCooldown_Max;
    MagazineCapacity.Min = MagazineCapacity_Min;
    MagazineCapacity.Max = MagazineCapacity_Max;
    ReloadCooldown.Min = ReloadCooldown_Min;
    ReloadCooldown.Max = ReloadCooldown_Max;
    ShootRange.Min = ShootRange_Min;
    ShootRange.Max = ShootRange_Max;
    Damage.Min = Damage_Min;
    Damage.Max = Damage_Max;
    // Must come before RecalculatePrices, which reads this amount and may round it in place.
    OpenPrice.Amount = Price;
    RecalculatePrices();
}

void WeaponSettings::RecalculatePrices() {
    // Only a soft currency price is rounded; an open price of another type keeps its exact amount.
    if (OpenPrice.Type == PriceType::SoftCurrency) OpenPrice.Amount = RoundPrice(static_cast<float>(OpenPrice.Amount));
    const int n = UpgradesCount;
    // With no upgrades the existing list and total stay untouched, though the open price has
    // already been handled.
    if (n < 1) return;
    // The namespace is spelled out because the member named Price hides the type inside this
    // class.
    UpgradePrices.assign(static_cast<size_t>(n), game::Price());
    TotalCost = 0;
    const float min = static_cast<float>(MinUpgradePrice);
    const float max = static_cast<float>(MaxUpgradePrice);
    for (int i = 0; i < n; ++i) {
        // Spreads the upgrades evenly over 0..1: with 5 of them, index 1 samples the curve at
        // 0.25. A lone upgrade samples the end, avoiding 0 / 0.
        const float t = n == 1 ? 1.0f : static_cast<float>(i) / static_cast<float>(n - 1);
        float x = UpgradePriceCurve.Evaluate(t);
        // Keeps amounts between the two bounds before rounding even if the curve overshoots; NaN
        // fails the comparison and becomes 0.
        if (!(x > 0.0f)) x = 0.0f;
        if (x > 1.0f) x = 1.0f;
        const int amount = RoundPrice(min + (max - min) * x);
        UpgradePrices[static_cast<size_t>(i)] = game::Price(amount);
        // Sums the rounded amounts, so the total matches the listed prices unless it saturates.
        TotalCost = SaturatingAdd(TotalCost, amount);
    }
}

void WeaponSettings::ScalePrices(float multiplier) {
    MinUpgradePrice = GlobalFunctions::GetRoundedPrice1(static_cast<float>(MinUpgradePrice) * multiplier);
    MaxUpgradePrice = GlobalFunctions::GetRoundedPrice1(static_cast<float>(MaxUpgradePrice) * multiplier);
}

void WeaponSettings::Fields(engine::FieldVisitor& v) {
    SheetConfig::Fields(v);
    v("Type", Type);
    v("Model", Model);
    v("NameCode", NameCode);
    v("InventoryIcon", InventoryIcon);
    v("ShopIcon", ShopIcon);
    v("OpenPrice", OpenPrice);
    v("MinUpgradePrice", MinUpgradePrice);
    v("MaxUpgradePrice", MaxUpgradePrice);
    v("UpgradesCount", UpgradesCount);
    v("UpgradePriceCurve", UpgradePriceCurve);
    v("UpgradePrices", UpgradePrices);
    v("TotalCost", TotalCost);
    v("ShotCooldown", ShotCooldown);
    v("MagazineCapacity", MagazineCapacity);
    v("ReloadCooldown", ReloadCooldown);
    v("ShootRange", ShootRange);
    v("AimAngle", AimAngle);
    v("SpreadCoefficient", SpreadCoefficient);
    v("MinSpreadAngle", MinSpreadAngle);
    v("MaxSpreadAngle", MaxSpreadAngle);
    v("TimeToMaxSpread", TimeToMaxSpread);
    v("SpreadCurve", SpreadCurve);
    v("SpeedSpreadInfluence", SpeedSpreadInfluence);
    v("SpreadRecoveryTime", SpreadRecoveryTime);
    v("FirstShotResetDelay", FirstShotResetDelay);
    v("Bullet", Bullet);
    v("Damage", Damage);
    v("Speed", Speed);
    v("Lifetime", Lifetime);
    v("DelayToDespawn", DelayToDespawn);
    v("Prefab", Prefab);
    v("ShotClips", ShotClips);
    v("ShotClipVolume", ShotClipVolume);
    v("MaxUpgradeLevel", MaxUpgradeLevel);
    v("ShotCooldown_Min", ShotCooldown_Min);
    v("ShotCooldown_Max", ShotCooldown_Max);
    v("MagazineCapacity_Min", MagazineCapacity_Min);
    v("MagazineCapacity_Max", MagazineCapacity_Max);
    v("ReloadCooldown_Min", ReloadCooldown_Min);
    v("ReloadCooldown_Max", ReloadCooldown_Max);
    v("ShootRange_Min", ShootRange_Min);
    v("ShootRange_Max", ShootRange_Max);
    v("Damage_Min", Damage_Min);
    v("Damage_Max", Damage_Max);
    v("Price", Price);
}

void WeaponSettings::OnEnable() {
    // Every stat curve divides by it.
    if (MaxUpgradeLevel < 1) Reject("MaxUpgradeLevel", "the maximum upgrade level must be at least 1");
    // Zero is a valid model number; only negatives are rejected.
    if (Model < 0) Reject("Model", "model numbers start at 0");
}

ENGINE_ASSET(WeaponSettings);

}  // namespace game
