#pragma once
// A helicopter model's stats by upgrade level, whether it is owned from the first start, and
// its upgrade prices.
#include <optional>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/math/AnimationCurve.h"
#include "game/battle/SheetConfig.h"
#include "game/combat/IUpgradeablePriceConfig.h"
#include "game/combat/UpgradePricing.h"
#include "game/foundation/payments/Price.h"
#include "game/foundation/UpgradeableFloat.h"

namespace game {

class HelicopterUpgradeConfig : public SheetConfig, public IUpgradeablePriceConfig {
public:
    bool IsOpenFromStart = false;
    Price PurchasePrice;
    UpgradeableFloat Speed;
    UpgradeableFloat Maneuverability;
    UpgradeableFloat Armor;
    UpgradeableFloat Fuel;
    // Planar speed while a tutorial is running.
    float TutorialSpeed = 18.0f;
    int MinUpgradePrice = 0;
    int MaxUpgradePrice = 0;
    // Number of upgrades: the maximum level and the divisor of every stat curve; at least 1.
    int UpgradesCount = 10;
    engine::AnimationCurve UpgradePriceCurve = UpgradePricing::DefaultCurve();
    // Entry i: the price of going from level i to i + 1 (built by RecalculatePrices).
    std::vector<Price> UpgradePrices;
    int TotalCost = 0;
    float Speed_Min = 0.0f, Speed_Max = 0.0f;
    float Maneuverability_Min = 0.0f, Maneuverability_Max = 0.0f;
    float Armor_Min = 0.0f, Armor_Max = 0.0f;
    float Fuel_Min = 0.0f, Fuel_Max = 0.0f;

    bool IsNotOpenFromStart() const { return !IsOpenFromStart; }
    float GetSpeed(int level) const { return Speed.Evaluate(level, UpgradesCount); }
    float GetManeuverability(int level) const { return Maneuverability.Evaluate(level, UpgradesCount); }
    float GetArmor(int level) const { return Armor.Evaluate(level, UpgradesCount); }
    float GetFuel(int level) const { return Fuel.Evaluate(level, UpgradesCount); }

    bool CanUpgrade(int level) const { return UpgradePricing::CanUpgrade(UpgradePrices, level); }
    std::optional<Price> GetUpgradePrice(int level) const { return UpgradePricing::PriceAt(UpgradePrices, level); }

    // max(floor(value / 100) x 100 - 10, 90): every upgrade price ends in 90.
    static int RoundPrice(float value);

    // Designer tools (the running game never calls them).
    void Arrange() override;
    // Min and max upgrade prices times the multiplier, to the nearest (halves to even).
    void ScalePrices(float multiplier) override;
    // For at least one upgrade, rebuilds UpgradePrices along the curve and their TotalCost.
    void RecalculatePrices() override;

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
};

}  // namespace game
